// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/astro/precession.h"

#include "vespra/astro/constants.h"
#include "vespra/astro/ltp.h"

namespace vespra {

// Precesses a place by rotating its unit vector, then brings the longitude back to a single below
// kTwoPi, since rounding from double can land on or above it.
float storedLongitude(const Vector3& direction) {
  const float a = static_cast<float>(sphericalOf(direction).longitude);
  return a >= kTwoPi ? a - kTwoPi : a;
}

Equatorial precessEquatorial(double fromDay, double toDay, float rightAscension,
                             float declination) {
  // Skips the trip through a vector, whose rounding could alter the floats.
  if (fromDay == toDay) return Equatorial{rightAscension, declination};
  const Vector3 v = precessionBetween(fromDay, toDay).apply(directionOf(rightAscension, declination));
  return Equatorial{storedLongitude(v), static_cast<float>(sphericalOf(v).latitude)};
}

}  // namespace vespra
