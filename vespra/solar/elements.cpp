#include "vespra/solar/elements.h"

#include <cmath>

namespace vespra {

namespace {

using D = double;

float cubic(float c0, float c1, float c2, float c3, float t) {
  return static_cast<float>(c0 + D(t) * (c1 + D(t) * (c2 + D(t) * c3)));
}

}  // namespace

OrbitElements elementsOfDate(double dayNumber, PlanetElements planetElements) {
  const float t = static_cast<float>(dayNumber / 36525.0);
  OrbitElements out;
  for (int i = 0; i < kPlanetCount; ++i) {
    // p(1) ... p(23) as the file numbers them.
    auto p = [&](int d) { return planetElements[i * kPlanetElementValues + d - 1]; };
    const float revs = p(2) * t;  // whole revolutions drop out before the single meets 360
    float l = static_cast<float>(p(1) + 360.0f * (D(revs) - std::floor(revs)) +
                                 (D(p(4)) * t + p(3)) * t * t);
    while (l > 360.0f) l = l - 360.0f;
    while (l < 0.0f) l = l + 360.0f;
    OrbitElementRow& row = out[i];
    row.meanLongitude = l;
    row.dailyMotion = static_cast<float>(D(p(2)) * 0.009856263f + (D(p(3)) + p(4)) / 36525.0);
    row.perihelion = cubic(p(5), p(6), p(7), p(8), t);
    row.eccentricity = cubic(p(9), p(10), p(11), p(12), t);
    row.inclination = cubic(p(13), p(14), p(15), p(16), t);
    row.node = cubic(p(17), p(18), p(19), p(20), t);
    row.semiMajorAxis = p(21);
    row.value22 = p(22);
    row.magnitude = p(23);
  }
  return out;
}

}  // namespace vespra
