// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/solar/sun.h"

#include <cmath>

#include "vespra/astro/angles.h"
#include "vespra/astro/constants.h"
#include "vespra/astro/deltat.h"
#include "vespra/solar/vsop87.h"

namespace vespra {

namespace {
constexpr double kExactRadiansPerDegree = 3.141592653589793 / 180.0;
}  // namespace

SunPosition sunPosition(double dayNumber) {
  const double tt = terrestrialDayNumber(dayNumber);
  const Vector3 earth =
      eclipticOfDate(tt).apply(vsop87Heliocentric(VsopBody::kEarth, tt, false).position);
  SunPosition out;
  out.longitude = reduceAngle(static_cast<float>(std::atan2(-earth.y, -earth.x)), kTwoPi);
  out.distance = static_cast<float>(std::sqrt(dot(earth, earth)));
  // The mean anomaly (Simon et al. 1994), for the Moon's phase and the planets' callers.
  const double t = (tt - 36525.0) / 36525.0;
  const double m = std::fmod(357.52910918 + 35999.05029094 * t, 360.0);
  out.meanAnomaly = static_cast<float>((m < 0.0 ? m + 360.0 : m) * kExactRadiansPerDegree);
  return out;
}

}  // namespace vespra
