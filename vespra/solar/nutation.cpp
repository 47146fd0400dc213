// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/solar/nutation.h"

#include <array>
#include <cmath>

#include "vespra/astro/constants.h"
#include "vespra/astro/deltat.h"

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

// The angle of a term: the sum of its multiples of the arguments, in the order listed.
float angleOf(const NutationTerm& term, const std::array<float, kArgumentCount>& arg) {
  D x = 0.0;
  for (int k = 0; k < kArgumentCount; ++k) x = x + D(term.multiple[size_t(k)]) * arg[size_t(k)];
  return static_cast<float>(x);
}

}  // namespace

NutationCache& nutationCache() {
  static NutationCache cache;
  return cache;
}

Nutation nutation(double dayNumber) {
  NutationCache& cache = nutationCache();
  if (cache.valid && cache.dayNumber == dayNumber) return cache.value;

  // The series run on Terrestrial Time.
  const double tt = terrestrialDayNumber(dayNumber);
  const float t = static_cast<float>(tt / 36525.0);
  const float t2 = t * t;
  const float l = static_cast<float>(revolutions(static_cast<float>(t * 100.0021358)) + 279.6967f +
                                     0.000303f * D(t2));
  const float lm = static_cast<float>(revolutions(static_cast<float>(t * 1336.855231)) + 270.4342f -
                                      0.001133f * D(t2));
  const float m = static_cast<float>(revolutions(static_cast<float>(t * 99.99736056)) + 358.4758f -
                                     0.00015f * D(t2));
  // The Moon's mean anomaly at the rate its own series uses.
  const float mm = static_cast<float>(revolutions(static_cast<float>(tt / 27.55455094)) +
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

  // Two long sums, in double, of the terms in the listed order.
  D psiSum = 0.0;
  for (const NutationTerm& term : kLongitudeTerms)
    psiSum = psiSum + (term.a + term.b * D(t)) * std::sin(D(angleOf(term, arg)));
  D epsSum = 0.0;
  for (const NutationTerm& term : kObliquityTerms)
    epsSum = epsSum + (term.a + term.b * D(t)) * std::cos(D(angleOf(term, arg)));
  const float psi = static_cast<float>(psiSum);
  const float eps = static_cast<float>(epsSum);

  cache.valid = true;
  cache.dayNumber = dayNumber;
  cache.value.longitude = psi / 3600.0f;
  cache.value.obliquity = eps / 3600.0f;
  return cache.value;
}

}  // namespace vespra
