// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Local sidereal time, hour angle, and altitude and azimuth.

namespace vespra {

struct SiderealAndHourAngle {
  float localSidereal = 0.0f;  // hours
  float hourAngle = 0.0f;      // hours, 0 <= H < 24
};

// Longitude in degrees WEST positive; sidereal time and right ascension in hours.
SiderealAndHourAngle localSiderealAndHourAngle(float westLongitude, float gst,
                                               float rightAscensionHours);

struct Horizontal {
  float azimuth = 0.0f;   // radians from north through east, 0 ... 2 pi
  float altitude = 0.0f;  // radians
};

// Latitude in degrees; hour angle and declination in radians.
Horizontal equatorialToHorizontal(float latitude, float hourAngle, float declination);

}  // namespace vespra
