// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/astro/ecliptic.h"

#include <cmath>

#include "vespra/astro/angles.h"
#include "vespra/astro/constants.h"
#include "vespra/astro/ltp.h"

namespace vespra {

// Takes the angle between the long-term poles as degrees, the unit in which the nutation
// correction is added before the sum becomes radians, then rotates a place through that angle in
// either direction.
float meanObliquity(double dayNumber) {
  return static_cast<float>(ltpMeanObliquity(julianEpochOfDay(dayNumber)) * (180.0 / 3.141592653589793));
}

Equatorial eclipticToEquatorial(float direction, double dayNumber, float obliquityCorrection,
                                float longitude, float latitude) {
  using D = double;
  const float eps =
      static_cast<float>((D(obliquityCorrection) + meanObliquity(dayNumber)) * kRadiansPerDegree);
  const float sinE = static_cast<float>(std::sin(D(eps)));
  const float cosE = static_cast<float>(std::cos(D(eps)));
  const float sinL = static_cast<float>(std::sin(D(longitude)));
  const float cosL = static_cast<float>(std::cos(D(longitude)));
  const float sinB = static_cast<float>(std::sin(D(latitude)));
  float cosB = static_cast<float>(std::cos(D(latitude)));
  // At a pole of the input frame the cosine vanishes; this floor keeps tanB finite.
  if (std::fabs(cosB) < kTiny) cosB = kTiny;
  const float tanB = sinB / cosB;
  Equatorial out;
  out.declination = arcsin(static_cast<float>(D(sinB) * cosE - D(direction) * cosB * sinE * sinL));
  // atan spans just half a turn, so a negative cosL adds the other half: longitude 180 degrees at
  // latitude 0 gives atan 0, then pi.
  float ra = static_cast<float>(std::atan((D(sinL) * cosE + D(direction) * tanB * sinE) / cosL));
  if (cosL < 0.0f) ra = ra + kPi;
  if (ra > kTwoPi) ra = ra - kTwoPi;
  if (ra < 0.0f) ra = ra + kTwoPi;
  out.rightAscension = ra;
  return out;
}

}  // namespace vespra
