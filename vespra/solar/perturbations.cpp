// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/solar/perturbations.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "vespra/astro/constants.h"
#include "vespra/solar/trig.h"

namespace vespra {

namespace {

// The angles the series are written in.
enum Arg : uint8_t { aV, aW, aZeta, aPsi, aQ, aS, aG, aH, aZeta1, aEta, aTheta, kArgCount };

// The sums each term goes into.
enum Quantity : uint8_t { kA, kB, kC, kD, kDa, kLat, kLon, kRad, kQuantityCount };

// sin or cos of k1 x arg1 + k2 x arg2 (the second multiple may be 0); kOne stands for 1.
struct Trig {
  uint8_t fn;  // 0 none, 1 sin, 2 cos
  int8_t k1;
  uint8_t a1;
  int8_t k2;
  uint8_t a2;
  constexpr bool operator==(const Trig&) const = default;
};

constexpr Trig kOne{0, 0, 0, 0, 0};
constexpr Trig sin(int k, Arg a) { return {1, static_cast<int8_t>(k), a, 0, 0}; }
constexpr Trig cos(int k, Arg a) { return {2, static_cast<int8_t>(k), a, 0, 0}; }
constexpr Trig sin(int k1, Arg a1, int k2, Arg a2) {
  return {1, static_cast<int8_t>(k1), a1, static_cast<int8_t>(k2), a2};
}
constexpr Trig cos(int k1, Arg a1, int k2, Arg a2) {
  return {2, static_cast<int8_t>(k1), a1, static_cast<int8_t>(k2), a2};
}

// coefficient x v^power x factor1 x factor2
struct PerturbationTerm {
  Quantity quantity;
  float coefficient;
  uint8_t vPower;
  Trig factor1;
  Trig factor2;
};

#include "vespra/solar/perturbation_terms.h"

// Many terms share a factor; each distinct one is evaluated once per call, and a sine and
// a cosine of the same angle together. The sums still run term by term in the listed
// order, so the result is that of the series as written.
struct FactorAngle {
  int8_t k1;
  uint8_t a1;
  int8_t k2;
  uint8_t a2;
  int16_t sinAt = -1, cosAt = -1;   // where its sine and cosine go among the factors
};

// A term as its sum takes it: the coefficient widened, the power of v and its two factors.
struct TermStep {
  double coefficient;
  uint16_t first, second;
  uint8_t vPower;
};

template <size_t N>
struct CompiledSeries {
  std::array<Trig, 2 * N + 1> factors{};
  size_t factorCount = 0;
  // The factors' values, one more place where an angle's unused sine or cosine goes.
  static constexpr size_t kValues = 2 * N + 2;
  static constexpr int16_t kUnused = 2 * N + 1;
  std::array<FactorAngle, 2 * N> angles{};
  size_t angleCount = 0;
  std::array<std::array<uint16_t, 2>, N> index{};
  // The terms of the first quantity in the listed order, then those of the second, ...;
  // each quantity's run starts at its offset. And the longest run.
  std::array<TermStep, N> ordered{};
  std::array<uint16_t, kQuantityCount> offsets{};
  std::array<uint16_t, kQuantityCount> counts{};
  size_t longest = 0;
  std::array<int, kArgCount> multiplesUsed{};  // the largest multiple of each (0: none)
};

template <size_t N>
constexpr CompiledSeries<N> compile(const std::array<PerturbationTerm, N>& terms) {
  CompiledSeries<N> c;
  c.factors[0] = kOne;
  c.factorCount = 1;
  auto find = [&c](const Trig& t) -> uint16_t {
    for (size_t i = 0; i < c.factorCount; ++i)
      if (c.factors[i] == t) return static_cast<uint16_t>(i);
    c.factors[c.factorCount] = t;
    return static_cast<uint16_t>(c.factorCount++);
  };
  for (size_t i = 0; i < N; ++i) {
    c.index[i][0] = find(terms[i].factor1);
    c.index[i][1] = find(terms[i].factor2);
  }
  for (size_t i = 1; i < c.factorCount; ++i) {
    const Trig& f = c.factors[i];
    size_t a = 0;
    while (a < c.angleCount && !(c.angles[a].k1 == f.k1 && c.angles[a].a1 == f.a1 &&
                                 c.angles[a].k2 == f.k2 && c.angles[a].a2 == f.a2))
      ++a;
    if (a == c.angleCount) c.angles[c.angleCount++] = FactorAngle{f.k1, f.a1, f.k2, f.a2};
    (f.fn == 1 ? c.angles[a].sinAt : c.angles[a].cosAt) = static_cast<int16_t>(i);
    auto mark = [&c](int k, size_t a) {
      const int m = k < 0 ? -k : k;
      if (m > c.multiplesUsed[a]) c.multiplesUsed[a] = m;
    };
    mark(f.k1, f.a1);
    if (f.k2 != 0) mark(f.k2, f.a2);
  }
  for (size_t a = 0; a < c.angleCount; ++a) {
    if (c.angles[a].sinAt < 0) c.angles[a].sinAt = c.kUnused;
    if (c.angles[a].cosAt < 0) c.angles[a].cosAt = c.kUnused;
  }
  for (size_t i = 0; i < N; ++i) {
    const size_t q = terms[i].quantity;
    ++c.counts[q];
    if (c.counts[q] > c.longest) c.longest = c.counts[q];
  }
  size_t at = 0;
  for (size_t q = 0; q < kQuantityCount; ++q) {
    c.offsets[q] = static_cast<uint16_t>(at);
    for (size_t i = 0; i < N; ++i)
      if (terms[i].quantity == q)
        c.ordered[at++] = {terms[i].coefficient, c.index[i][0], c.index[i][1], terms[i].vPower};
  }
  return c;
}

// A short initializer list would leave zero terms at the end: every term must be set.
template <size_t N>
constexpr bool allSet(const std::array<PerturbationTerm, N>& terms) {
  for (const PerturbationTerm& t : terms)
    if (t.coefficient == 0.0f || t.vPower > 2) return false;
  return true;
}
static_assert(kJupiterTerms.size() == 104 && kSaturnTerms.size() == 169 &&
              kUranusTerms.size() == 52 && kNeptuneTerms.size() == 28);
static_assert(allSet(kJupiterTerms) && allSet(kSaturnTerms) && allSet(kUranusTerms) &&
              allSet(kNeptuneTerms));

constexpr auto kJupiter = compile(kJupiterTerms);
constexpr auto kSaturn = compile(kSaturnTerms);
constexpr auto kUranus = compile(kUranusTerms);
constexpr auto kNeptune = compile(kNeptuneTerms);

using D = double;

// An angle brought into 0 ... 2 pi.
float reduced(float x) { return static_cast<float>(x - std::floor(D(x) / kTwoPi) * kTwoPi); }

constexpr int kMostMultiple = 5;

template <size_t N>
constexpr bool withinMultiples(const CompiledSeries<N>& c) {
  for (size_t i = 0; i < c.angleCount; ++i) {
    const FactorAngle& f = c.angles[i];
    if (f.k1 < -kMostMultiple || f.k1 > kMostMultiple || f.k2 < -kMostMultiple ||
        f.k2 > kMostMultiple || f.a1 >= kArgCount || f.a2 >= kArgCount)
      return false;
  }
  return true;
}
static_assert(withinMultiples(kJupiter) && withinMultiples(kSaturn) && withinMultiples(kUranus) &&
              withinMultiples(kNeptune));

// k x arg for k = -5 ... 5, as far as the series take them.
using ArgumentMultiples = AngleMultiples<kArgCount, kMostMultiple>;

// Each term is worked out in double and added to its quantity's single-precision sum, in
// the listed order. Powers of v not in a term, and a missing second factor, are factors of
// exactly 1. The eight sums are independent, so they are built side by side.
template <size_t N>
std::array<float, kQuantityCount> sumSeries(const CompiledSeries<N>& compiled,
                                            const std::array<float, kArgCount>& arg, float v) {
  std::array<D, CompiledSeries<N>::kValues> value;
  value[0] = 1.0;
  const ArgumentMultiples multiples(arg.data(), compiled.multiplesUsed);
  for (size_t i = 0; i < compiled.angleCount; ++i) {
    const FactorAngle& f = compiled.angles[i];
    const SinCos x = f.k2 != 0 ? plus(multiples(f.k1, f.a1), multiples(f.k2, f.a2))
                               : multiples(f.k1, f.a1);
    value[size_t(f.sinAt)] = x.s;
    value[size_t(f.cosAt)] = x.c;
  }
  const D vPowers[3][2] = {{1.0, 1.0}, {D(v), 1.0}, {D(v), D(v)}};
  // Each term is worked out where it is added: the products fill the time the additions of
  // the longest sum wait on each other.
  std::array<float, kQuantityCount> sum{};
  for (size_t step = 0; step < compiled.longest; ++step) {
    for (size_t q = 0; q < kQuantityCount; ++q) {
      if (step >= compiled.counts[q]) continue;
      const TermStep& t = compiled.ordered[compiled.offsets[q] + step];
      const D term = t.coefficient * vPowers[t.vPower][0] * vPowers[t.vPower][1] *
                     value[t.first] * value[t.second];
      sum[q] = static_cast<float>(sum[q] + term);
    }
  }
  return sum;
}

}  // namespace

OuterPerturbations outerPerturbations(int planet, float t, float eccentricity) {
  OuterPerturbations out;
  if (planet < 4 || planet > 7) return out;

  const float v = static_cast<float>(D(t) / 5.0f + 0.1f);
  const float p = reduced(static_cast<float>(4.14473f + 52.9691f * D(t)));    // Jupiter
  const float q = reduced(static_cast<float>(4.641118f + 21.32991f * D(t)));  // Saturn
  const float s = reduced(static_cast<float>(4.250177f + 7.478172f * D(t)));  // Uranus
  std::array<float, kArgCount> arg{};
  arg[aQ] = q;
  arg[aS] = s;
  arg[aV] = static_cast<float>(5.0f * D(q) - 2.0f * D(p));
  arg[aW] = static_cast<float>(2.0f * D(p) - 6.0f * D(q) + 3.0f * D(s));
  arg[aZeta] = q - p;
  arg[aPsi] = s - q;
  if (planet >= 6) {
    const float g = reduced(static_cast<float>(1.46205f + 3.81337f * D(t)));  // Neptune
    arg[aG] = g;
    arg[aH] = static_cast<float>(2.0f * D(g) - s);
    if (planet == 6) {
      arg[aZeta1] = s - p;
      arg[aEta] = s - q;
    } else {
      arg[aZeta] = g - p;  // Neptune's own zeta
      arg[aEta] = g - q;
    }
    arg[aTheta] = g - s;
  }

  std::array<float, kQuantityCount> sum{};
  switch (planet) {
    case 4:
      sum = sumSeries(kJupiter, arg, v);
      break;
    case 5:
      sum = sumSeries(kSaturn, arg, v);
      break;
    case 6:
      sum = sumSeries(kUranus, arg, v);
      break;
    default:
      sum = sumSeries(kNeptune, arg, v);
      break;
  }

  out.meanLongitude = sum[kA] * kRadiansPerDegree;
  out.meanAnomaly =
      static_cast<float>(out.meanLongitude - D(sum[kB]) / eccentricity * kRadiansPerDegree);
  out.eccentricity = sum[kC] * 1E-7f;
  // Uranus gives its correction of the semi-major axis directly in AU.
  out.semiMajorAxis = planet == 6 ? sum[kDa] : sum[kD] * 1E-6f;
  out.latitude = sum[kLat] * kRadiansPerDegree;
  out.longitude = sum[kLon];
  out.radius = sum[kRad] * 1E-6f;
  return out;
}

}  // namespace vespra
