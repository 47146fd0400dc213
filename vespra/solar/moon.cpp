// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/solar/moon.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "vespra/astro/angles.h"
#include "vespra/astro/constants.h"
#include "vespra/solar/trig.h"

namespace vespra {

namespace {

// The single-precision constants, used as doubles.
constexpr double kDeg = kRadiansPerDegree;
constexpr double kTwoPiD = kTwoPi;

double frac(double x) { return x - std::floor(x); }

// coefficient (degrees) x e^power x sin or cos(d D + m M + mm M' + f F)
struct LunarTerm {
  float coefficient;
  signed char d, m, mm, f;
  signed char ePower;
};

constexpr std::array<LunarTerm, 50> kLongitudeTerms{{
    {6.28875f, 0, 0, 1, 0, 0},    {1.274018f, 2, 0, -1, 0, 0},  {0.658309f, 2, 0, 0, 0, 0},
    {0.213616f, 0, 0, 2, 0, 0},   {-0.185596f, 0, 1, 0, 0, 1},  {-0.114336f, 0, 0, 0, 2, 0},
    {0.058793f, 2, 0, -2, 0, 0},  {0.057212f, 2, -1, -1, 0, 1}, {0.05332f, 2, 0, 1, 0, 0},
    {0.045874f, 2, -1, 0, 0, 1},  {0.041024f, 0, -1, 1, 0, 1},  {-0.034718f, 1, 0, 0, 0, 0},
    {-0.030465f, 0, 1, 1, 0, 1},  {0.015326f, 2, 0, 0, -2, 0},  {-0.012528f, 0, 0, 1, 2, 0},
    {-0.01098f, 0, 0, -1, 2, 0},  {0.010674f, 4, 0, -1, 0, 0},  {0.010034f, 0, 0, 3, 0, 0},
    {0.008548f, 4, 0, -2, 0, 0},  {-0.00791f, 2, 1, -1, 0, 1},  {-0.006783f, 2, 1, 0, 0, 1},
    {0.005162f, -1, 0, 1, 0, 0},  {0.005f, 1, 1, 0, 0, 1},      {0.003862f, 4, 0, 0, 0, 0},
    {0.004049f, 2, -1, 1, 0, 1},  {0.003996f, 2, 0, 2, 0, 0},   {0.003665f, 2, 0, -3, 0, 0},
    {0.002695f, 0, -1, 2, 0, 1},  {0.002062f, -2, 0, 1, -2, 0}, {0.002396f, 2, -1, -2, 0, 1},
    {-0.002349f, 1, 0, 1, 0, 0},  {0.002249f, 2, -2, 0, 0, 2},  {-0.002125f, 0, 1, 2, 0, 1},
    {-0.002079f, 0, 2, 0, 0, 2},  {0.002059f, 2, -2, -1, 0, 2}, {-0.001773f, 2, 0, 1, -2, 0},
    {-0.001595f, 2, 0, 0, 2, 0},  {0.00122f, 4, -1, -1, 0, 1},  {-0.00111f, 0, 0, 2, 2, 0},
    {0.000892f, -3, 0, 1, 0, 0},  {-0.000811f, 2, 1, 1, 0, 1},  {0.000761f, 4, -1, -2, 0, 1},
    {0.000704f, -2, -2, 1, 0, 2}, {0.000693f, 2, 1, -2, 0, 1},  {0.000598f, 2, -1, 0, -2, 1},
    {0.00055f, 4, 0, 1, 0, 0},    {0.000538f, 0, 0, 4, 0, 0},   {0.000521f, 4, -1, 0, 0, 1},
    {0.000486f, -1, 0, 2, 0, 0},  {0.000717f, 0, -2, 1, 0, 2},
}};

constexpr std::array<LunarTerm, 45> kLatitudeTerms{{
    {5.128189f, 0, 0, 0, 1, 0},   {0.280606f, 0, 0, 1, 1, 0},    {0.277693f, 0, 0, 1, -1, 0},
    {0.173238f, 2, 0, 0, -1, 0},  {0.055413f, 2, 0, -1, 1, 0},   {0.046272f, 2, 0, -1, -1, 0},
    {0.032573f, 2, 0, 0, 1, 0},   {0.017198f, 0, 0, 2, 1, 0},    {0.009267f, 2, 0, 1, -1, 0},
    {0.008823f, 0, 0, 2, -1, 0},  {0.008247f, 2, -1, 0, -1, 1},  {0.004323f, 2, 0, -2, -1, 0},
    {0.0042f, 2, 0, 1, 1, 0},     {0.003372f, -2, -1, 0, 1, 1},  {0.002472f, 2, -1, -1, 1, 1},
    {0.002222f, 2, -1, 0, 1, 1},  {0.002072f, 2, -1, -1, -1, 1}, {0.001877f, 0, -1, 1, 1, 1},
    {0.001828f, 4, 0, -1, -1, 0}, {-0.001803f, 0, 1, 0, 1, 1},   {-0.00175f, 0, 0, 0, 3, 0},
    {0.00157f, 0, -1, 1, -1, 1},  {-0.001487f, 1, 0, 0, 1, 0},   {-0.001481f, 0, 1, 1, 1, 1},
    {0.001417f, 0, -1, -1, 1, 1}, {0.00135f, 0, -1, 0, 1, 1},    {0.00133f, -1, 0, 0, 1, 0},
    {0.001106f, 0, 0, 3, 1, 0},   {0.00102f, 4, 0, 0, -1, 0},    {0.000833f, 4, 0, -1, 1, 0},
    {0.000781f, 0, 0, 1, -3, 0},  {0.00067f, 4, 0, -2, 1, 0},    {0.000606f, 2, 0, 0, -3, 0},
    {0.000597f, 2, 0, 2, -1, 0},  {0.000492f, 2, -1, 1, -1, 1},  {0.00045f, -2, 0, 2, -1, 0},
    {0.000439f, 0, 0, 3, -1, 0},  {0.000423f, 2, 0, 2, 1, 0},    {0.000422f, 2, 0, -3, -1, 0},
    {-0.000367f, 2, 1, -1, 1, 1}, {-0.000353f, 2, 1, 0, 1, 1},   {0.000331f, 4, 0, 0, 1, 0},
    {0.000317f, 2, -1, 1, 1, 1},  {0.000306f, 2, -2, 0, -1, 2},  {-0.000283f, 0, 0, 1, 3, 0},
}};

// After the constant 0.950724 degrees.
constexpr std::array<LunarTerm, 30> kParallaxTerms{{
    {0.051818f, 0, 0, 1, 0, 0},   {0.009531f, 2, 0, -1, 0, 0},  {0.007843f, 2, 0, 0, 0, 0},
    {0.002824f, 0, 0, 2, 0, 0},   {0.000857f, 2, 0, 1, 0, 0},   {0.000533f, 2, -1, 0, 0, 1},
    {0.000401f, 2, -1, -1, 0, 1}, {0.00032f, 0, -1, 1, 0, 1},   {-0.000271f, 1, 0, 0, 0, 0},
    {-0.000264f, 0, 1, 1, 0, 1},  {-0.000198f, 0, 0, -1, 2, 0}, {0.000173f, 0, 0, 3, 0, 0},
    {0.000167f, 4, 0, -1, 0, 0},  {-0.000111f, 0, 1, 0, 0, 1},  {0.000103f, 4, 0, -2, 0, 0},
    {-0.000084f, -2, 0, 2, 0, 0}, {-0.000083f, 2, 1, 0, 0, 1},  {0.000079f, 2, 0, 2, 0, 0},
    {0.000072f, 4, 0, 0, 0, 0},   {0.000064f, 2, -1, 1, 0, 1},  {-0.000063f, 2, 1, -1, 0, 1},
    {0.000041f, 1, 1, 0, 0, 1},   {0.000035f, 0, -1, 2, 0, 1},  {-0.000033f, -2, 0, 3, 0, 0},
    {-0.00003f, 1, 0, 1, 0, 0},   {-0.000029f, -2, 0, 0, 2, 0}, {-0.000029f, 0, 1, 2, 0, 1},
    {0.000026f, 2, -2, 0, 0, 2},  {-0.000023f, -2, 0, 1, 2, 0}, {0.000019f, 4, -1, -1, 0, 1},
}};

// A short initializer list would leave zero terms at the end: every term must be set.
template <size_t N>
constexpr bool allSet(const std::array<LunarTerm, N>& terms) {
  for (const LunarTerm& t : terms)
    if (t.coefficient == 0.0f) return false;
  return true;
}
static_assert(kLongitudeTerms.size() == 50 && kLatitudeTerms.size() == 45 &&
              kParallaxTerms.size() == 30);
static_assert(allSet(kLongitudeTerms) && allSet(kLatitudeTerms) && allSet(kParallaxTerms));

struct LunarArguments {
  double d, m, mm, f;  // radians
  double e, e2;
};

// The sines and cosines of the multiples of D, M, M' and F the terms use, each built from
// one sine and cosine of the angle by angle addition; a term's sine and cosine are then
// put together from them the same way, with no call to the library per term.
constexpr int kMostD = 4, kMostM = 2, kMostMm = 4, kMostF = 3;

template <size_t N>
constexpr bool withinMultiples(const std::array<LunarTerm, N>& terms) {
  for (const LunarTerm& t : terms)
    if (t.d < -kMostD || t.d > kMostD || t.m < -kMostM || t.m > kMostM || t.mm < -kMostMm ||
        t.mm > kMostMm || t.f < -kMostF || t.f > kMostF)
      return false;
  return true;
}
static_assert(withinMultiples(kLongitudeTerms) && withinMultiples(kLatitudeTerms) &&
              withinMultiples(kParallaxTerms));

// The multiples of D, M, M' and F, in that order.
using LunarMultiples = AngleMultiples<4, kMostD>;
constexpr std::array<int, 4> kLunarMultiplesUsed{kMostD, kMostM, kMostMm, kMostF};
static_assert(kMostD >= kMostM && kMostD >= kMostMm && kMostD >= kMostF);

// A term's angle is (d D + m M) + (mm M' + f F); the series share most of those halves, so
// each distinct half is put together once per position and a term needs one more step.
constexpr size_t kMostHalves = 64;

struct Halves {
  std::array<std::array<signed char, 2>, kMostHalves> multiples{};
  size_t count = 0;
  constexpr uint8_t indexOf(signed char a, signed char b) {
    for (size_t i = 0; i < count; ++i)
      if (multiples[i][0] == a && multiples[i][1] == b) return static_cast<uint8_t>(i);
    multiples[count] = {a, b};
    return static_cast<uint8_t>(count++);
  }
};

struct HalfIndex {
  uint8_t sunAndElongation, moon;  // (d D + m M) and (mm M' + f F)
};

struct SeriesHalves {
  Halves sunAndElongation, moon;
  std::array<HalfIndex, kLongitudeTerms.size()> longitude{};
  std::array<HalfIndex, kLatitudeTerms.size()> latitude{};
  std::array<HalfIndex, kParallaxTerms.size()> parallax{};
};

template <size_t N>
constexpr void indexHalves(const std::array<LunarTerm, N>& terms, SeriesHalves& h,
                           std::array<HalfIndex, N>& out) {
  for (size_t i = 0; i < N; ++i)
    out[i] = {h.sunAndElongation.indexOf(terms[i].d, terms[i].m),
              h.moon.indexOf(terms[i].mm, terms[i].f)};
}

constexpr SeriesHalves kHalves = [] {
  SeriesHalves h;
  indexHalves(kLongitudeTerms, h, h.longitude);
  indexHalves(kLatitudeTerms, h, h.latitude);
  indexHalves(kParallaxTerms, h, h.parallax);
  return h;
}();

struct HalfAngles {
  std::array<SinCos, kHalves.sunAndElongation.count> sunAndElongation;
  std::array<SinCos, kHalves.moon.count> moon;
  explicit HalfAngles(const LunarMultiples& x) {
    for (size_t i = 0; i < sunAndElongation.size(); ++i) {
      const auto& k = kHalves.sunAndElongation.multiples[i];
      sunAndElongation[i] = plus(x(k[0], 0), x(k[1], 1));
    }
    for (size_t i = 0; i < moon.size(); ++i) {
      const auto& k = kHalves.moon.multiples[i];
      moon[i] = plus(x(k[0], 2), x(k[1], 3));
    }
  }
  double sineOf(HalfIndex t) const {
    const SinCos& a = sunAndElongation[t.sunAndElongation];
    const SinCos& b = moon[t.moon];
    return a.s * b.c + a.c * b.s;
  }
  double cosineOf(HalfIndex t) const {
    const SinCos& a = sunAndElongation[t.sunAndElongation];
    const SinCos& b = moon[t.moon];
    return a.c * b.c - a.s * b.s;
  }
};

// The coefficient times e or e squared; a term without e is multiplied by exactly 1.
double weightOf(const LunarTerm& term, const LunarArguments& a) {
  const double ePowers[3] = {1.0, a.e, a.e2};
  return term.coefficient * ePowers[term.ePower];
}

// Widened single-precision constant.
constexpr double w(float x) { return x; }

}  // namespace

MoonPosition moonPosition(double dayNumber) {
  const double n = dayNumber;
  const double t = n / 36525.0;
  const double t2 = t * t;

  double lm = 360.0 * frac(n / 27.32158213) + 270.434164 - (w(0.001133f) - w(1.9E-06f) * t) * t2;
  double m = 360.0 * frac(n / 365.2596407) + 358.475833 - (w(0.00015f) + w(3.3E-06f) * t) * t2;
  double mm = 360.0 * frac(n / 27.55455094) + 296.104608 + (w(0.009192f) + w(1.44E-05f) * t) * t2;
  double d = 360.0 * frac(n / 29.53058868) + 350.737486 - (w(0.001436f) - w(1.9E-06f) * t) * t2;
  double f = 360.0 * frac(n / 27.21222039) + 11.250889 - (w(0.003211f) + w(3E-07f) * t) * t2;
  double node = 259.183275 - 360.0 * frac(n / 6798.363307) + (w(0.002078f) + w(2.2E-05f) * t) * t2;

  // Long-period terms of the Sun, Venus and the node.
  const double s1 = sine(0.8936083926798162 + 0.352556444236761 * t);  // 51.2 + 20.2 T deg
  // The node's and h's cosines, for the latitude, are taken with their sines.
  double s2, cosNode;
  sinAndCos(node * kDeg, s2, cosNode);
  const double s3 =
      w(0.003964f) * sine((w(346.56f) + w(132.87f) * t - w(0.0091731f) * t2) * kDeg);
  const double h = (w(275.05f) - w(2.3f) * t + node) * kDeg;
  double s4, cosH;
  sinAndCos(h, s4, cosH);
  lm += w(0.000233f) * s1 + s3 + w(0.001964f) * s2;
  m -= w(0.001778f) * s1;
  mm += w(0.000817f) * s1 + s3 + w(0.002541f) * s2;
  f += s3 - w(0.024691f) * s2 - w(0.004328f) * s4;
  d += w(0.002011f) * s1 + s3 + w(0.001964f) * s2;

  LunarArguments a;
  a.e = 1.0 - (w(0.002495f) + w(7.52E-06f) * t) * t;
  a.e2 = a.e * a.e;
  lm *= kDeg;
  m *= kDeg;
  node *= kDeg;
  a.d = d * kDeg;
  a.f = f * kDeg;
  mm *= kDeg;
  a.m = m;
  a.mm = mm;

  MoonPosition out;
  out.moonMeanAnomaly = mm;
  out.sunMeanAnomaly = m;

  const double lunarAngles[4] = {a.d, a.m, a.mm, a.f};
  const HalfAngles angles{LunarMultiples(lunarAngles, kLunarMultiplesUsed)};
  double lonSum = 0.0;
  for (size_t i = 0; i < kLongitudeTerms.size(); ++i)
    lonSum = lonSum + weightOf(kLongitudeTerms[i], a) * angles.sineOf(kHalves.longitude[i]);
  double lon = lonSum * kDeg + lm;
  lon = reduceAngle(lon, kTwoPiD);
  out.longitude = static_cast<float>(lon);

  double lat = 0.0;
  for (size_t i = 0; i < kLatitudeTerms.size(); ++i)
    lat = lat + weightOf(kLatitudeTerms[i], a) * angles.sineOf(kHalves.latitude[i]);
  out.latitude = static_cast<float>(
      (1.0 - w(0.0004664f) * cosNode - w(0.0000754f) * cosH) * lat * kDeg);

  double par = w(0.950724f);
  for (size_t i = 0; i < kParallaxTerms.size(); ++i)
    par = par + weightOf(kParallaxTerms[i], a) * angles.cosineOf(kHalves.parallax[i]);
  out.parallax = static_cast<float>(par * kDeg);
  return out;
}

TopocentricPlace topocentricCorrection(float latitude, float parallax, float hourAngle,
                                       float rightAscension, float declination) {
  constexpr double kPolarRatio = w(0.996647f);  // polar over equatorial radius
  const double phi = latitude * kDeg;
  const double u = std::atan(kPolarRatio * std::tan(phi));
  double sinU, cosU, sinHr, cosHr, sinDec, cosDec;
  sinAndCos(u, sinU, cosU);
  const double rhoSin = kPolarRatio * sinU;
  const double rhoCos = cosU;
  const double r = 1.0 / sine(static_cast<double>(parallax));  // Earth radii
  const double hr = hourAngle * static_cast<double>(kRadiansPerHour);
  const double dec = declination;
  sinAndCos(hr, sinHr, cosHr);
  sinAndCos(dec, sinDec, cosDec);
  const double dAlpha = std::atan(rhoCos * sinHr / (r * cosDec - rhoCos * cosHr));
  TopocentricPlace out;
  out.declination = static_cast<float>(std::atan((r * sinDec - rhoSin) * cosine(hr + dAlpha) /
                                                 (r * cosDec * cosHr - rhoCos)));
  out.rightAscension = static_cast<float>(rightAscension - dAlpha);
  return out;
}

}  // namespace vespra
