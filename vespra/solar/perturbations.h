// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Periodic perturbations of the outer planets Jupiter (4), Saturn (5), Uranus (6) and
// Neptune (7) for centuries T since 1900 January 0.5.

namespace vespra {

struct OuterPerturbations {
  float meanLongitude = 0.0f;  // A, radians
  float meanAnomaly = 0.0f;    // delta M, radians
  float eccentricity = 0.0f;   // delta e
  float semiMajorAxis = 0.0f;  // delta a, AU
  float latitude = 0.0f;       // delta b, radians
  float longitude = 0.0f;      // delta L, degrees
  float radius = 0.0f;         // delta r, AU
};

// `eccentricity` is the planet's unperturbed eccentricity of date. Other planet numbers
// give all zeros.
OuterPerturbations outerPerturbations(int planet, float t, float eccentricity);

}  // namespace vespra
