// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Orbital elements of the planets for a date, from the mean-element polynomials of the
// planet file (PLANETS.DAT: 8 planets x 23 values, Mercury ... Pluto).
#include <array>
#include <span>

namespace vespra {

inline constexpr int kPlanetCount = 8;           // 1 Mercury ... 8 Pluto
inline constexpr int kPlanetElementValues = 23;  // values per planet in the file
inline constexpr int kPlanetFileValues = kPlanetCount * kPlanetElementValues;  // 184

// Value d (1 ... 23) of planet i (1 ... 8) is planetElements[(i - 1) * 23 + d - 1].
using PlanetElements = std::span<const float, kPlanetFileValues>;

// The working values of one planet for the date.
struct OrbitElementRow {
  float meanLongitude = 0.0f;  // L, degrees 0 ... 360
  float dailyMotion = 0.0f;    // degrees per day (light time)
  float perihelion = 0.0f;     // longitude of perihelion, degrees
  float eccentricity = 0.0f;
  float inclination = 0.0f;    // degrees
  float node = 0.0f;           // longitude of the ascending node, degrees
  float semiMajorAxis = 0.0f;  // AU
  float value22 = 0.0f;        // carried from the file, not used
  float magnitude = 0.0f;      // magnitude at unit distances and full phase
};

// Row planet - 1 holds planet 1 ... 8.
using OrbitElements = std::array<OrbitElementRow, kPlanetCount>;

OrbitElements elementsOfDate(double dayNumber, PlanetElements planetElements);

// Whether a planet file can describe orbits between two day numbers: every value finite,
// each eccentricity within 0 <= e < 1 and each semi-major axis positive over the span.
bool possibleElements(PlanetElements planetElements, double firstDay, double lastDay);

}  // namespace vespra
