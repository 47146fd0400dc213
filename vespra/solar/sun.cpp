// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/solar/sun.h"

#include <cmath>

#include "vespra/astro/angles.h"
#include "vespra/astro/constants.h"
#include "vespra/solar/kepler.h"
#include "vespra/solar/trig.h"

namespace vespra {

namespace {

using D = double;

// 360 frac(T x rate) with the product held as a single, as the mean arguments are formed.
D revolutions(float t, double rate) {
  const float x = static_cast<float>(t * rate);
  return 360.0f * (D(x) - std::floor(x));
}

}  // namespace

SunPosition sunPosition(double dayNumber) {
  const float t = static_cast<float>(dayNumber / 36525.0);
  const float t2 = t * t;
  const float l0 = static_cast<float>(revolutions(t, 100.0021359) + 279.69668 + 0.0003025f * D(t2));
  const float m = static_cast<float>(revolutions(t, 99.99736042) + 358.47583 -
                                     (0.00015f + 3.3E-06f * D(t)) * t2);
  const float e = static_cast<float>(0.01675104f - 4.18E-05f * D(t) - 1.26E-07f * D(t2));

  SunPosition out;
  out.meanAnomaly = m * kRadiansPerDegree;
  const KeplerSolution k = solveKepler(out.meanAnomaly, e);

  // Venus (A, B), Jupiter (C), the Moon (D), a long-period term (E) and the node (H).
  const float a = static_cast<float>(revolutions(t, 62.55209472) * kRadiansPerDegree + 2.6743674f);
  const float b = static_cast<float>(revolutions(t, 125.1041894) * kRadiansPerDegree + 3.7798588f);
  const float c = static_cast<float>(revolutions(t, 91.56766028) * kRadiansPerDegree + 3.7798588f);
  const float d = static_cast<float>((350.74f - 0.00144f * D(t2) + revolutions(t, 1236.853095)) *
                                     kRadiansPerDegree);
  const float e5 = static_cast<float>((231.19f + 20.2f * D(t)) * kRadiansPerDegree);
  const float h = static_cast<float>(revolutions(t, 183.1353208) * kRadiansPerDegree + 6.167992f);

  D sinA, cosA, sinB, cosB, sinC, cosC, sinD, cosD;
  sinAndCos(D(a), sinA, cosA);
  sinAndCos(D(b), sinB, cosB);
  sinAndCos(D(c), sinC, cosC);
  sinAndCos(D(d), sinD, cosD);
  const float dl = static_cast<float>(0.00134f * cosA + 0.00154f * cosB + 0.002f * cosC +
                                      0.00179f * sinD + 0.00178f * sine(D(e5)));
  const float dr = static_cast<float>(5.43E-06f * sinA + 1.575E-05f * sinB + 1.627E-05f * sinC +
                                      3.076E-05f * cosD + 9.27E-06f * sine(D(h)));

  float lon = static_cast<float>((D(l0) - m + dl) * kRadiansPerDegree + k.trueAnomaly);
  out.distance =
      static_cast<float>(1.0000002 * (1.0f - D(e) * k.cosEccentricAnomaly) + dr);
  out.longitude = reduceAngle(lon, kTwoPi);
  return out;
}

}  // namespace vespra
