// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Moon: an abridged lunar series (50 terms in longitude, 45 in latitude, 31 in
// parallax), and the parallax correction to the observer's place.

namespace vespra {

struct MoonPosition {
  float longitude = 0.0f;        // ecliptic, radians 0 ... 2 pi, mean equinox of date
  float latitude = 0.0f;         // radians
  float parallax = 0.0f;         // horizontal parallax, radians
  double moonMeanAnomaly = 0.0;  // M', radians
  double sunMeanAnomaly = 0.0;   // M, radians
};

MoonPosition moonPosition(double dayNumber);

struct TopocentricPlace {
  float rightAscension = 0.0f;  // radians, not normalised
  float declination = 0.0f;     // radians
};

// Latitude in degrees, horizontal parallax in radians, hour angle in hours, geocentric
// right ascension and declination in radians. Observer at sea level.
TopocentricPlace topocentricCorrection(float latitude, float parallax, float hourAngle,
                                       float rightAscension, float declination);

}  // namespace vespra
