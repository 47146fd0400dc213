// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The geometric place of the Sun: the Earth's heliocentric place from the VSOP87 series,
// seen from the Earth, on the mean ecliptic and equinox of date.
namespace vespra {

struct SunPosition {
  float meanAnomaly = 0.0f;  // radians
  float longitude = 0.0f;    // true geometric longitude, radians 0 ... 2 pi
  float distance = 0.0f;     // AU
};

// At a day number of Universal Time: the series run on Terrestrial Time, Delta T later.
SunPosition sunPosition(double dayNumber);

}  // namespace vespra
