// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/solar/kepler.h"

#include <cmath>

#include "vespra/astro/constants.h"

namespace vespra {

namespace {
// Newton needs a handful of steps from either start; the bound only ends an orbit that is
// not one (an eccentricity of 1 or more, a non-finite anomaly) instead of looping on it.
constexpr int maxKeplerSteps = 50;
}  // namespace

KeplerSolution solveKepler(float meanAnomaly, float eccentricity) {
  using D = double;
  const float e = eccentricity;
  const float m = static_cast<float>(meanAnomaly - std::floor(D(meanAnomaly) / kTwoPi) * kTwoPi);
  // Beyond every planet's eccentricity the mean anomaly is a poor start (Newton can wander
  // for thousands of steps); from pi it converges for any orbit.
  float ecc = e > 0.8f ? kPi : m;
  float d = static_cast<float>(ecc - D(e) * std::sin(D(ecc)) - m);
  for (int step = 0; std::fabs(d) >= 1E-6f && step < maxKeplerSteps; ++step) {
    ecc = static_cast<float>(ecc - d / (1.0f - D(e) * std::cos(D(ecc))));
    d = static_cast<float>(ecc - D(e) * std::sin(D(ecc)) - m);
  }
  KeplerSolution out;
  out.eccentricAnomaly = ecc;
  out.trueAnomaly = static_cast<float>(
      2.0f * std::atan(std::sqrt((1.0f + D(e)) / (1.0f - D(e))) * std::tan(D(ecc) / 2.0)));
  return out;
}

}  // namespace vespra
