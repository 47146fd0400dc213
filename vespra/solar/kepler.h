// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Kepler's equation M = E - e sin E.

namespace vespra {

struct KeplerSolution {
  float trueAnomaly = 0.0f;       // radians, between -pi and pi
  float eccentricAnomaly = 0.0f;  // radians, 0 ... 2 pi
};

// Mean anomaly in radians (any value), eccentricity 0 <= e < 1. Newton's method to 1E-6, bounded in steps.
KeplerSolution solveKepler(float meanAnomaly, float eccentricity);

}  // namespace vespra
