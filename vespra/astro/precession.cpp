// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/astro/precession.h"

#include <cmath>

#include "vespra/astro/angles.h"
#include "vespra/astro/constants.h"

namespace vespra {

Equatorial precessEquatorial(double fromDay, double toDay, float rightAscension,
                             float declination) {
  using D = double;
  const float t0 = static_cast<float>(fromDay / 36525.0);
  const float t1 = static_cast<float>(toDay / 36525.0);
  const float years = static_cast<float>((toDay - fromDay) / D(365.2425f));
  // Each rate is the mean of its values at the two epochs; the products are singles.
  const float p0 = 0.00186f * t0, p1 = 0.00186f * t1;
  const float m = static_cast<float>((D(p0) + p1) / 2.0f + 3.07234f);  // s of time per year
  const float q0 = -0.0085f * t0, q1 = -0.0085f * t1;
  const float n = static_cast<float>((D(q0) + q1) / 2.0f + 20.0468f);  // s of arc per year

  float tanDec;
  if (std::fabs(std::fabs(D(declination)) - kHalfPi) < 0.0002f) {
    // At the pole the tangent would explode; a large finite one keeps the step bounded.
    tanDec = declination > 0.0f ? 500000.0f : (declination < 0.0f ? -500000.0f : 0.0f);
  } else {
    tanDec = static_cast<float>(std::tan(D(declination)));
  }
  float ra = static_cast<float>(rightAscension +
                                (m + D(n) * std::sin(D(rightAscension)) * tanDec / 15.0f) * years *
                                    7.272205E-05f);
  float dec =
      static_cast<float>(declination + D(n) * std::cos(D(rightAscension)) * years * 4.8481368E-06);
  ra = reduceAngle(ra, kTwoPi);
  // Past a pole the declination is reflected; the right ascension is left as it is.
  if (dec > kHalfPi) dec = kPi - dec;
  if (dec < -kHalfPi) dec = -kPi - dec;
  return Equatorial{ra, dec};
}

}  // namespace vespra
