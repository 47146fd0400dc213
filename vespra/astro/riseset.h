// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Local sidereal times at which an object crosses a given altitude.

namespace vespra {

struct RiseSet {
  // Local sidereal hours; or the markers rising -1, setting 0 (always above the
  // altitude) and rising 0, setting -1 (never above it).
  float rising = 0.0f;
  float setting = 0.0f;
};

// Right ascension and declination in radians, latitude in degrees, the altitude of the
// event in radians (0 for stars).
RiseSet riseSetSiderealTimes(float rightAscension, float declination, float latitude,
                             float eventAltitude);

}  // namespace vespra
