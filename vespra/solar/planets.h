// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Heliocentric and geometric geocentric places of the eight planets, mean equinox of date.
//
// Mercury ... Neptune from the VSOP87 series, with the light time from the series' own
// rates; Pluto, which those series do not cover, from Moshier's periodic terms fitted to
// JPL's DE404 (pluto.h) from 3000 B.C. to A.D. 3000, and beyond them from the bare ellipse
// of its elements of date in the planet file, blended into over the span's last century.
#include "vespra/solar/elements.h"

namespace vespra {

enum Planet : int { kMercury = 1, kVenus, kMars, kJupiter, kSaturn, kUranus, kNeptune, kPluto };

struct PlanetPosition {
  // At the instant itself (no light time):
  float heliocentricLongitude = 0.0f;  // l, radians 0 ... 2 pi
  float radius = 0.0f;                 // r, AU
  float heliocentricLatitude = 0.0f;   // b, radians
  float earthDistance = 0.0f;          // delta, AU
  // Seen from the Earth, corrected for light time:
  float longitude = 0.0f;  // lambda, radians 0 ... 2 pi
  float latitude = 0.0f;   // beta, radians
};

// planet 1 ... 8; the Sun's mean anomaly, true longitude (radians) and distance (AU) from
// sunPosition for the same day number (UT); `orbit` from elementsOfDate for it.
PlanetPosition planetPosition(int planet, float sunMeanAnomaly, float sunLongitude,
                              float sunDistance, const OrbitElements& orbit, double dayNumber);

}  // namespace vespra
