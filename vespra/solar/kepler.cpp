#include "vespra/solar/kepler.h"

#include <cmath>

#include "vespra/astro/constants.h"

namespace vespra {

KeplerSolution solveKepler(float meanAnomaly, float eccentricity) {
  using D = double;
  const float e = eccentricity;
  const float m = static_cast<float>(meanAnomaly - std::floor(D(meanAnomaly) / kTwoPi) * kTwoPi);
  float ecc = m;
  float d = static_cast<float>(ecc - D(e) * std::sin(D(ecc)) - m);
  while (std::fabs(d) >= 1E-6f) {
    ecc = static_cast<float>(ecc - d / (1.0f - D(e) * std::cos(D(ecc))));
    d = static_cast<float>(ecc - D(e) * std::sin(D(ecc)) - m);
  }
  KeplerSolution out;
  out.eccentricAnomaly = ecc;
  out.trueAnomaly = static_cast<float>(
      2.0f * std::atan(std::sqrt((1.0f + D(e)) / (1.0f - D(e))) * std::tan(D(ecc) / 2.0f)));
  return out;
}

}  // namespace vespra
