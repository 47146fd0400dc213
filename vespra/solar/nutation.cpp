// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/solar/nutation.h"

#include <array>
#include <cmath>

#include "vespra/astro/constants.h"
#include "vespra/solar/trig.h"

namespace vespra {

namespace {

using D = double;

// 360 frac(x) of a single.
D revolutions(float x) { return 360.0f * (D(x) - std::floor(x)); }

// The arguments the terms combine: twice the Sun's mean longitude, the Sun's mean anomaly,
// twice the Moon's mean longitude, the Moon's mean anomaly, the node and twice the node.
enum Argument { k2L, kM, k2Lm, kMm, kNode, k2Node, kArgumentCount };

// (a + b T) x sin or cos of the sum of multiples of the arguments, in seconds of arc.
// Multipliers are summed in the order of the enum.
struct NutationTerm {
  float a;
  float b;
  std::array<float, kArgumentCount> multiple;
};

constexpr std::array<NutationTerm, 13> kLongitudeTerms{{
    {-17.2327f, -0.01737f, {0, 0, 0, 0, 1, 0}},
    {-1.2729f, -0.00013f, {1, 0, 0, 0, 0, 0}},
    {0.2088f, 0.0f, {0, 0, 0, 0, 0, 1}},
    {-0.2037f, 0.0f, {0, 0, 1, 0, 0, 0}},
    {0.1261f, -0.00031f, {0, 1, 0, 0, 0, 0}},
    {0.0675f, 0.0f, {0, 0, 0, 1, 0, 0}},
    {-0.0497f, 0.00012f, {1, 1, 0, 0, 0, 0}},
    {-0.0342f, 0.0f, {0, 0, 1, 0, -1, 0}},
    {-0.0261f, 0.0f, {0, 0, 1, 1, 0, 0}},
    {0.0214f, 0.0f, {1, -1, 0, 0, 0, 0}},
    {-0.0149f, 0.0f, {1, 0, -1, 1, 0, 0}},
    {0.0124f, 0.0f, {1, 0, 0, 0, -1, 0}},
    {0.0114f, 0.0f, {0, 0, 1, -1, 0, 0}},
}};

constexpr std::array<NutationTerm, 9> kObliquityTerms{{
    {9.21f, 0.00091f, {0, 0, 0, 0, 1, 0}},
    {0.5522f, -0.00029f, {1, 0, 0, 0, 0, 0}},
    {-0.0904f, 0.0f, {0, 0, 0, 0, 0, 1}},
    {0.0884f, 0.0f, {0, 0, 1, 0, 0, 0}},
    {0.0216f, 0.0f, {1, 1, 0, 0, 0, 0}},
    {0.0183f, 0.0f, {0, 0, 1, 0, -1, 0}},
    {0.0113f, 0.0f, {0, 0, 1, 1, 0, 0}},
    {-0.0093f, 0.0f, {1, -1, 0, 0, 0, 0}},
    {-0.0066f, 0.0f, {1, 0, 0, 0, -1, 0}},
}};

// A short initializer list would leave zero terms at the end: every term must be set.
template <size_t N>
constexpr bool allSet(const std::array<NutationTerm, N>& terms) {
  for (const NutationTerm& t : terms)
    if (t.a == 0.0f) return false;
  return true;
}
static_assert(kLongitudeTerms.size() == 13 && kObliquityTerms.size() == 9);
static_assert(allSet(kLongitudeTerms) && allSet(kObliquityTerms));

// Every multiple is -1, 0 or 1: a term's sine and cosine are put together by angle addition
// from one sine and cosine of each argument.
template <size_t N>
constexpr bool unitMultiples(const std::array<NutationTerm, N>& terms) {
  for (const NutationTerm& t : terms)
    for (float k : t.multiple)
      if (k != -1.0f && k != 0.0f && k != 1.0f) return false;
  return true;
}
static_assert(unitMultiples(kLongitudeTerms) && unitMultiples(kObliquityTerms));

SinCos trigOf(const NutationTerm& term, const std::array<SinCos, kArgumentCount>& arg) {
  SinCos x{0.0, 1.0};
  for (int k = 0; k < kArgumentCount; ++k) {
    if (term.multiple[k] == 0.0f) continue;
    const SinCos& a = arg[size_t(k)];
    x = plus(x, term.multiple[k] > 0.0f ? a : SinCos{-a.s, a.c});
  }
  return x;
}

// Every obliquity term has the angle of a longitude term: for each, that term's number.
constexpr std::array<int8_t, kObliquityTerms.size()> kObliquityAngleInLongitude = [] {
  std::array<int8_t, kObliquityTerms.size()> at{};
  for (size_t k = 0; k < kObliquityTerms.size(); ++k) {
    at[k] = -1;
    for (size_t j = 0; j < kLongitudeTerms.size(); ++j)
      if (kObliquityTerms[k].multiple == kLongitudeTerms[j].multiple) at[k] = static_cast<int8_t>(j);
  }
  return at;
}();
static_assert([] {
  for (int8_t j : kObliquityAngleInLongitude)
    if (j < 0) return false;
  return true;
}());
}  // namespace

NutationCache& nutationCache() {
  static NutationCache cache;
  return cache;
}

Nutation nutation(double dayNumber) {
  NutationCache& cache = nutationCache();
  if (cache.valid && cache.dayNumber == dayNumber) return cache.value;

  const float t = static_cast<float>(dayNumber / 36525.0);
  const float t2 = t * t;
  const float l = static_cast<float>(revolutions(static_cast<float>(t * 100.0021358)) + 279.6967f +
                                     0.000303f * D(t2));
  const float lm = static_cast<float>(revolutions(static_cast<float>(t * 1336.855231)) + 270.4342f -
                                      0.001133f * D(t2));
  const float m = static_cast<float>(revolutions(static_cast<float>(t * 99.99736056)) + 358.4758f -
                                     0.00015f * D(t2));
  // The Moon's mean anomaly at the rate its own series uses.
  const float mm = static_cast<float>(revolutions(static_cast<float>(dayNumber / 27.55455094)) +
                                      296.1046f + 0.009192f * D(t2));
  const float node = static_cast<float>(
      259.1833f - revolutions(static_cast<float>(t * 5.372616667)) + 0.002078f * D(t2));

  constexpr float kTwoRadiansPerDegree = 0.034906577f;
  std::array<float, kArgumentCount> arg{};
  arg[k2L] = l * kTwoRadiansPerDegree;
  arg[k2Node] = node * kTwoRadiansPerDegree;
  arg[k2Lm] = lm * kTwoRadiansPerDegree;
  arg[kMm] = mm * kRadiansPerDegree;
  arg[kNode] = node * kRadiansPerDegree;
  arg[kM] = m * kRadiansPerDegree;

  // Two long sums, in double, of the terms in the listed order; the obliquity's cosines are
  // those of longitude terms' angles, taken with their sines.
  std::array<SinCos, kArgumentCount> trig;
  for (int k = 0; k < kArgumentCount; ++k) sinAndCos(D(arg[size_t(k)]), trig[size_t(k)].s, trig[size_t(k)].c);
  std::array<D, kLongitudeTerms.size()> cosine;
  D psiSum = 0.0;
  for (size_t j = 0; j < kLongitudeTerms.size(); ++j) {
    const NutationTerm& term = kLongitudeTerms[j];
    const SinCos x = trigOf(term, trig);
    cosine[j] = x.c;
    psiSum = psiSum + (term.a + term.b * D(t)) * x.s;
  }
  D epsSum = 0.0;
  for (size_t k = 0; k < kObliquityTerms.size(); ++k) {
    const NutationTerm& term = kObliquityTerms[k];
    epsSum = epsSum + (term.a + term.b * D(t)) * cosine[size_t(kObliquityAngleInLongitude[k])];
  }
  const float psi = static_cast<float>(psiSum);
  const float eps = static_cast<float>(epsSum);

  cache.valid = true;
  cache.dayNumber = dayNumber;
  cache.value.longitude = psi / 3600.0f;
  cache.value.obliquity = eps / 3600.0f;
  return cache.value;
}

}  // namespace vespra
