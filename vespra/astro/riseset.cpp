// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/astro/riseset.h"

#include <cmath>

#include "vespra/astro/angles.h"
#include "vespra/astro/constants.h"

namespace vespra {

namespace {

// Solves the altitude equation for the hour angle at which an object crosses the event altitude,
// then counts that angle back and forward from its right ascension, or returns markers when there
// is no crossing.
float signOf(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

}  // namespace

RiseSet riseSetSiderealTimes(float rightAscension, float declination, float latitude,
                             float eventAltitude) {
  using D = double;
  const float raHours = rightAscension / kRadiansPerHour;
  const float decDegrees = declination / kRadiansPerDegree;
  const float phi = latitude * kRadiansPerDegree;
  // The product vanishes at a pole of the Earth or sky; the floor keeps the division finite.
  float q = static_cast<float>(std::cos(D(declination)) * std::cos(D(phi)));
  if (q < kSmall) q = kSmall;
  float x = static_cast<float>(
      (std::sin(D(eventAltitude)) - std::sin(D(declination)) * std::sin(D(phi))) / q);
  if (std::fabs(x) < kSmall) x = kSmall;
  RiseSet out;
  if (std::fabs(x) > 1.0f) {
    // At latitude 60, declination 50 and altitude 0, x is about -2.06; the signs agree, so rising
    // is -1.
    if (signOf(latitude) == signOf(decDegrees)) {
      out.rising = -1.0f;  // always above
      out.setting = 0.0f;
    } else {
      out.rising = 0.0f;  // never above
      out.setting = -1.0f;
    }
    return out;
  }
  const float h = arccos(x) / kRadiansPerHour;
  // With right ascension 2 h and h = 6, rising is 20 and setting 8.
  float rising = static_cast<float>(D(raHours) - h + 24.0f);
  if (rising > 24.0f) rising = rising - 24.0f;
  float setting = raHours + h;
  if (setting > 24.0f) setting = setting - 24.0f;
  out.rising = rising;
  out.setting = setting;
  return out;
}

}  // namespace vespra
