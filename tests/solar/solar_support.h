// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the solar-system tests: the planet file's values and the apparent places of
// date formed from the routines the way the solar-system computation forms them.
#include <array>
#include <vector>

#include "vespra/solar/elements.h"

namespace vespra::test {

// The 184 values of the planet file, from the published element table beside the tests.
const std::array<float, kPlanetFileValues>& planetElementValues();

struct Place {
  double rightAscension;  // radians
  double declination;
};

// Index 0 Sun, 1 Moon geocentric, 2 Moon topocentric, 3 ... 10 Mercury ... Pluto.
inline constexpr int kBodies = 11;
std::array<Place, kBodies> apparentPlaces(double dayNumber, float latitude, float westLongitude);

// The Universal Time day number whose Terrestrial Time is ttDay, by the program's Delta T.
double universalOf(double ttDay);

// Angle between two places, in seconds of arc.
double separationArcsec(const Place& a, const Place& b);

}  // namespace vespra::test
