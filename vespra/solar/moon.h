// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Moon: the ELP-2000/82 lunar theory as Meeus abridges it (60 terms in longitude and
// distance, 60 in latitude: lunar_terms.h), on the mean ecliptic and equinox of date, and
// the parallax correction to the observer's place.
namespace vespra {

struct MoonPosition {
  float longitude = 0.0f;        // ecliptic, radians 0 ... 2 pi, mean equinox of date
  float latitude = 0.0f;         // radians
  float parallax = 0.0f;         // horizontal parallax, radians
  double moonMeanAnomaly = 0.0;  // M', radians 0 ... 2 pi
  double sunMeanAnomaly = 0.0;   // M, radians 0 ... 2 pi
};

// At a day number of Universal Time: the theory runs on Terrestrial Time, Delta T later.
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
