// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/solar/planets.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "vespra/astro/angles.h"
#include "vespra/astro/constants.h"
#include "vespra/solar/kepler.h"
#include "vespra/solar/perturbations.h"
#include "vespra/solar/trig.h"

namespace vespra {

namespace {

// amplitude x cos(k1 M[j1] + k2 M[j2] + phase); M[0] is the Earth's (the Sun's) mean
// anomaly, M[1] ... M[8] the planets'.
struct InnerTerm {
  float amplitude;
  int8_t k1;
  uint8_t j1;
  int8_t k2;
  uint8_t j2;
  float phase;
};

constexpr std::array<InnerTerm, 4> kMercuryLongitude{{
    {0.00204f, 5, 2, -2, 1, 0.21328f},
    {0.00103f, 2, 2, -1, 1, -2.8046f},
    {0.00091f, 2, 4, -1, 1, -0.64582f},
    {0.00078f, 5, 2, -3, 1, 0.17692f},
}};
constexpr std::array<InnerTerm, 4> kMercuryRadius{{
    {7.525E-06f, 2, 4, -1, 1, 0.925251f},
    {6.802E-06f, 5, 2, -3, 1, -4.53642f},
    {5.457E-06f, 2, 2, -2, 1, -1.24246f},
    {3.569E-06f, 5, 2, -1, 1, -1.35699f},
}};
constexpr std::array<InnerTerm, 5> kVenusLongitude{{
    {0.00313f, 2, 0, -2, 2, -2.587f},
    {0.00198f, 3, 0, -3, 2, 0.044768f},
    {0.00136f, 1, 0, -1, 2, -2.0788f},
    {0.00096f, 3, 0, -2, 2, -2.3721f},
    {0.00082f, 1, 4, -1, 2, -3.6318f},
}};
constexpr std::array<InnerTerm, 7> kVenusRadius{{
    {2.2501E-05f, 2, 0, -2, 2, -1.01592f},
    {1.9045E-05f, 3, 0, -3, 2, 1.61577f},
    {6.887E-06f, 1, 4, -1, 2, -2.06106f},
    {5.172E-06f, 1, 0, -1, 2, -0.508065f},
    {3.62E-06f, 5, 0, -4, 2, -1.81877f},
    {3.283E-06f, 4, 0, -4, 2, 1.10851f},
    {3.074E-06f, 2, 4, -2, 2, -0.962846f},
}};
constexpr std::array<InnerTerm, 9> kMarsLongitude{{
    {0.00705f, 1, 4, -1, 3, -0.85448f},
    {0.00607f, 2, 4, -1, 3, -3.2873f},
    {0.00445f, 2, 4, -2, 3, -3.3492f},
    {0.00388f, 1, 0, -2, 3, 0.35771f},
    {0.00238f, 1, 0, -1, 3, 0.61256f},
    {0.00204f, 2, 0, -3, 3, 2.7688f},
    {0.00177f, 3, 3, -1, 2, -1.0053f},
    {0.00136f, 2, 0, -4, 3, 2.6894f},
    {0.00104f, 1, 4, 0, 0, 0.30749f},
}};
constexpr std::array<InnerTerm, 13> kMarsRadius{{
    {5.3227E-05f, 1, 4, -1, 3, 0.717864f},
    {5.0989E-05f, 2, 4, -2, 3, -1.77997f},
    {3.8278E-05f, 2, 4, -1, 3, -1.71617f},
    {1.5996E-05f, 1, 0, -1, 3, -0.969618f},
    {1.4764E-05f, 2, 0, -3, 3, 1.19768f},
    {8.966E-06f, 1, 4, -2, 3, 0.761225f},
    {7.914E-06f, 3, 4, -2, 3, -2.43887f},
    {7.004E-06f, 2, 4, -3, 3, -1.79573f},
    {6.62E-06f, 1, 0, -2, 3, 1.97575f},
    {4.93E-06f, 3, 4, -3, 3, -1.33069f},
    {4.693E-06f, 3, 0, -5, 3, 3.32665f},
    {4.571E-06f, 2, 0, -4, 3, 4.27086f},
    {4.409E-06f, 3, 4, -1, 3, -2.02158f},
}};

using D = double;

// One sum in double of the terms in the listed order, stored as a single.
// A short initializer list would leave zero terms at the end: every term must be set.
template <size_t N>
constexpr bool allSet(const std::array<InnerTerm, N>& terms) {
  for (const InnerTerm& t : terms)
    if (t.amplitude == 0.0f || t.k1 == 0) return false;
  return true;
}
static_assert(allSet(kMercuryLongitude) && allSet(kMercuryRadius) && allSet(kVenusLongitude) &&
              allSet(kVenusRadius) && allSet(kMarsLongitude) && allSet(kMarsRadius));

// The terms' angles are sums of multiples of these mean anomalies and a phase, whose sine
// and cosine are taken once.
constexpr int kMostMultiple = 5;
constexpr size_t kInnerAnomalies = 5;  // the Earth's, Mercury's ... Mars'

template <size_t N>
constexpr bool withinMultiples(const std::array<InnerTerm, N>& terms) {
  for (const InnerTerm& t : terms)
    if (t.k1 < -kMostMultiple || t.k1 > kMostMultiple || t.k2 < -kMostMultiple ||
        t.k2 > kMostMultiple || t.j1 >= kInnerAnomalies || t.j2 >= kInnerAnomalies)
      return false;
  return true;
}
static_assert(withinMultiples(kMercuryLongitude) && withinMultiples(kMercuryRadius) &&
              withinMultiples(kVenusLongitude) && withinMultiples(kVenusRadius) &&
              withinMultiples(kMarsLongitude) && withinMultiples(kMarsRadius));

// For each anomaly, the largest multiple of it one planet's terms take (0: none).
using MultiplesUsed = std::array<int, kInnerAnomalies>;

// k x M[j] for k = -5 ... 5, as far as one planet's terms take them.
using AnomalyMultiples = AngleMultiples<kInnerAnomalies, kMostMultiple>;

template <size_t N>
constexpr void markUsed(const std::array<InnerTerm, N>& terms, MultiplesUsed& used) {
  auto mark = [&used](int k, size_t j) {
    const int a = k < 0 ? -k : k;
    if (a > used[j]) used[j] = a;
  };
  for (const InnerTerm& t : terms) {
    mark(t.k1, t.j1);
    if (t.k2 != 0) mark(t.k2, t.j2);
  }
}

template <size_t A, size_t B>
constexpr MultiplesUsed anomaliesUsed(const std::array<InnerTerm, A>& x,
                                      const std::array<InnerTerm, B>& y) {
  MultiplesUsed used{};
  markUsed(x, used);
  markUsed(y, used);
  return used;
}

template <size_t N>
std::array<SinCos, N> phasesOf(const std::array<InnerTerm, N>& terms) {
  std::array<SinCos, N> out;
  for (size_t i = 0; i < N; ++i) sinAndCos(D(terms[i].phase), out[i].s, out[i].c);
  return out;
}

template <size_t N>
float sumInner(const std::array<InnerTerm, N>& terms, const std::array<SinCos, N>& phases,
               const AnomalyMultiples& x) {
  D sum = 0.0;
  for (size_t i = 0; i < N; ++i) {
    const InnerTerm& t = terms[i];
    const SinCos angle = plus(plus(x(t.k1, t.j1), x(t.k2, t.j2)), phases[i]);
    sum = sum + t.amplitude * angle.c;
  }
  return static_cast<float>(sum);
}

struct Corrections {
  float a = 0.0f, dM = 0.0f, de = 0.0f, da = 0.0f, dr = 0.0f, dL = 0.0f, db = 0.0f;
};

Corrections innerCorrections(int planet, float t, const std::array<float, 9>& m) {
  Corrections c;
  switch (planet) {
    case kMercury: {
      static const auto lonPhases = phasesOf(kMercuryLongitude);
      static const auto radPhases = phasesOf(kMercuryRadius);
      static constexpr MultiplesUsed used = anomaliesUsed(kMercuryLongitude, kMercuryRadius);
      const AnomalyMultiples x(m.data(), used);
      c.dL = sumInner(kMercuryLongitude, lonPhases, x);
      c.dr = sumInner(kMercuryRadius, radPhases, x);
      break;
    }
    case kVenus: {
      static const auto lonPhases = phasesOf(kVenusLongitude);
      static const auto radPhases = phasesOf(kVenusRadius);
      static constexpr MultiplesUsed used = anomaliesUsed(kVenusLongitude, kVenusRadius);
      const AnomalyMultiples x(m.data(), used);
      c.a = static_cast<float>(0.00077f * sine(4.1406f + 2.6227f * D(t)) * kRadiansPerDegree);
      c.dM = c.a;
      c.dL = sumInner(kVenusLongitude, lonPhases, x);
      c.dr = sumInner(kVenusRadius, radPhases, x);
      break;
    }
    case kMars: {
      static const auto lonPhases = phasesOf(kMarsLongitude);
      static const auto radPhases = phasesOf(kMarsRadius);
      const float x = static_cast<float>(3.0f * D(m[4]) - 8.0f * D(m[3]) + 4.0f * D(m[0]));
      D sinX, cosX;
      sinAndCos(D(x), sinX, cosX);
      c.a = static_cast<float>(-(0.01133f * sinX + 0.00933f * cosX) *
                               kRadiansPerDegree);
      c.dM = c.a;
      static constexpr MultiplesUsed used = anomaliesUsed(kMarsLongitude, kMarsRadius);
      const AnomalyMultiples am(m.data(), used);
      c.dL = sumInner(kMarsLongitude, lonPhases, am);
      c.dr = sumInner(kMarsRadius, radPhases, am);
      break;
    }
    default:
      break;
  }
  return c;
}

}  // namespace

PlanetPosition planetPosition(int planet, float sunMeanAnomaly, float sunLongitude,
                              float sunDistance, const OrbitElements& orbit, double dayNumber) {
  const float t = static_cast<float>(dayNumber / 36525.0);
  const float earthLongitude = sunLongitude + kPi;
  const float rr = sunDistance;
  const OrbitElementRow& el = orbit[planet - 1];

  // The outer planets' series depend on T alone: the same on both passes.
  Corrections outer;
  if (planet >= kJupiter && planet <= kNeptune) {
    const OuterPerturbations p = outerPerturbations(planet, t, el.eccentricity);
    outer.a = p.meanLongitude;
    outer.dM = p.meanAnomaly;
    outer.de = p.eccentricity;
    outer.da = p.semiMajorAxis;
    outer.db = p.latitude;
    outer.dL = p.longitude;
    outer.dr = p.radius;
  }

  // The orbit's node and inclination are the same on both passes.
  const float node = el.node * kRadiansPerDegree;
  const float inc = el.inclination * kRadiansPerDegree;
  D sinInc, cosInc;
  sinAndCos(D(inc), sinInc, cosInc);

  PlanetPosition out;
  float tau = 0.0f;
  float l = 0.0f, b = 0.0f, r = 0.0f, rProjected = 0.0f, psi = 0.0f;
  D sinB = 0.0, cosB = 1.0, sinPsi = 0.0, cosPsi = 1.0;
  for (int pass = 1; pass <= 2; ++pass) {
    // Mean anomalies of all planets, moved back by the light time.
    // The inner planets' series take the Earth's and the four inner anomalies; the outer
    // planets need only their own.
    std::array<float, 9> m{};
    m[0] = sunMeanAnomaly;
    auto meanAnomaly = [&](int k) {
      const OrbitElementRow& row = orbit[k];
      return static_cast<float>(
          (D(row.meanLongitude) - row.perihelion - D(row.dailyMotion) * tau) * kRadiansPerDegree);
    };
    if (planet < kJupiter)
      for (int k = 0; k < int(kInnerAnomalies) - 1; ++k) m[k + 1] = meanAnomaly(k);
    m[planet] = meanAnomaly(planet - 1);
    const Corrections c = planet >= kJupiter ? outer : innerCorrections(planet, t, m);

    const float e = el.eccentricity + c.de;
    const KeplerSolution k = solveKepler(m[planet] + c.dM, e);
    r = static_cast<float>((D(el.semiMajorAxis) + c.da) * (1.0f - D(e) * e) /
                           (1.0f + D(e) * cosine(D(k.trueAnomaly))));
    const float lo = static_cast<float>((D(k.trueAnomaly) / kRadiansPerDegree + el.perihelion +
                                         (D(c.a) - c.dM) / kRadiansPerDegree) *
                                        kRadiansPerDegree);
    const float u = lo - node;  // argument of latitude
    r = r + c.dr;
    D sinU, cosU;
    sinAndCos(D(u), sinU, cosU);
    b = arcsin(static_cast<float>(sinInc * sinU)) + c.db;
    l = static_cast<float>(std::atan(cosInc * sinU / cosU) + node + D(c.dL) * kRadiansPerDegree);
    if (cosU < 0.0) l = l + kPi;
    if (l > kTwoPi) l = l - kTwoPi;
    sinAndCos(D(b), sinB, cosB);
    rProjected = static_cast<float>(r * cosB);
    psi = l - earthLongitude;
    sinAndCos(D(psi), sinPsi, cosPsi);
    const float delta = static_cast<float>(
        std::sqrt(D(rr) * rr + D(r) * r - 2.0f * D(rr) * r * cosPsi * cosB));
    tau = 0.005775518f * delta;  // days of light time per AU
    if (pass == 1) {
      out.heliocentricLongitude = l;
      out.heliocentricLatitude = b;
      out.earthDistance = delta;
      out.radius = r;
    }
  }

  D lambda;
  if (planet < kMars) {
    lambda = std::atan(-D(rProjected) * sinPsi / (rr - D(rProjected) * cosPsi)) + earthLongitude +
             kPi;
  } else {
    lambda = std::atan(D(rr) * sinPsi / (rProjected - D(rr) * cosPsi)) + l;
  }
  float lam = static_cast<float>(lambda);
  // By whole turns, as always; a planet file with absurd (if finite) elements gives an
  // angle too large for the turns to move, which the reduction takes in one step.
  lam = reduceAngle(lam, kTwoPi);
  out.longitude = lam;
  out.latitude = static_cast<float>(
      std::atan(sine(D(lam) - l) / (sinPsi * rr * cosB) * rProjected * sinB));
  return out;
}

}  // namespace vespra
