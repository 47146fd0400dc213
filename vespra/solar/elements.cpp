// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/solar/elements.h"

#include <cmath>
#include <vector>

#include "vespra/astro/angles.h"

namespace vespra {

namespace {

using D = double;

// Computed in double and rounded to float once, at the end.
float cubic(float c0, float c1, float c2, float c3, float t) {
  return static_cast<float>(c0 + D(t) * (c1 + D(t) * (c2 + D(t) * c3)));
}

}  // namespace

OrbitElements elementsOfDate(double dayNumber, PlanetElements planetElements) {
  // Centuries of 36525 days from day number 0.
  const float t = static_cast<float>(dayNumber / 36525.0);
  OrbitElements out;
  for (int i = 0; i < kPlanetCount; ++i) {
    // p(1) ... p(23) as the file numbers them.
    auto p = [&](int d) { return planetElements[i * kPlanetElementValues + d - 1]; };
    const float revs = p(2) * t;  // whole revolutions drop out before the single meets 360
    // p(2) counts revolutions per century. Floor keeps the fraction positive for dates before day
    // 0: -0.25 turns give 0.75, or 270 degrees.
    float l = static_cast<float>(p(1) + 360.0f * (D(revs) - std::floor(revs)) +
                                 (D(p(4)) * t + p(3)) * t * t);
    // p(1) plus up to 360 degrees can pass a full turn, so the sum is reduced once more.
    l = reduceAngle(l, 360.0f);
    OrbitElementRow& row = out[i];
    row.meanLongitude = l;
    // 0.009856263 is 360 / 36525, which turns revolutions per century into degrees per day: 100
    // give about 0.986.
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

bool possibleElements(PlanetElements planetElements, double firstDay, double lastDay) {
  for (const float v : planetElements)
    if (!std::isfinite(v)) return false;
  const double first = firstDay / 36525.0, last = lastDay / 36525.0;
  for (int i = 0; i < kPlanetCount; ++i) {
    auto p = [&](int d) { return D(planetElements[i * kPlanetElementValues + d - 1]); };
    // The eccentricity's cubic is at its extremes at the ends of the span or where its
    // slope c1 + 2 c2 T + 3 c3 T^2 vanishes.
    const double c0 = p(9), c1 = p(10), c2 = p(11), c3 = p(12);
    std::vector<double> at = {first, last};
    if (c3 != 0) {
      // A quarter of the slope's discriminant; when it is negative the cubic has no turning point
      // and the ends are enough.
      const double disc = c2 * c2 - 3 * c1 * c3;
      if (disc >= 0)
        for (double sign : {-1.0, 1.0}) at.push_back((-c2 + sign * std::sqrt(disc)) / (3 * c3));
    } else if (c2 != 0) {
      // Without a cubic term there is one turning point: c1 = 0.02 and c2 = -0.01 put it at T = 1.
      at.push_back(-c1 / (2 * c2));
    }
    for (const double t : at) {
      if (t < first || t > last) continue;
      const double e = c0 + t * (c1 + t * (c2 + t * c3));
      // Negated so that a NaN fails as well.
      if (!(e >= 0 && e < 1)) return false;
    }
    // The axis has no terms in T, so one test covers the whole span.
    if (!(p(21) > 0)) return false;
  }
  return true;
}

}  // namespace vespra
