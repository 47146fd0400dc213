// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/solar/pluto.h"

#include <array>
#include <cmath>

#include "vespra/solar/pluto_terms.h"

namespace vespra {

namespace {

constexpr double kJulianDayOfDayZero = 2415020.0;
constexpr double kJ2000 = 2451545.0;
constexpr double kArcsecondsPerTurn = 1296000.0;
constexpr double kRadiansPerArcsecond = 4.84813681109535993589914e-6;

// The table's length is pinned because the coefficients are found by walking the terms in order:
// one term lost would shift every later read.
static_assert(pluto404::kTerms.size() == 173);
static_assert(pluto404::kLastJulianDay > pluto404::kFirstJulianDay);

// Horner's rule over degree + 1 coefficients, the highest power first; `stride` 2
// steps over the sine amplitudes between the cosine ones.
double polynomial(const double* c, int degree, int stride, double t) {
  // With degree 1 and stride 2 this gives c[0] * t + c[2]; degree 0 returns c[0] alone.
  double sum = c[0];
  for (int k = 1; k <= degree; ++k) sum = sum * t + c[k * stride];
  return sum;
}

}  // namespace

double plutoTheoryFirstDay() { return pluto404::kFirstJulianDay - kJulianDayOfDayZero; }
double plutoTheoryLastDay() { return pluto404::kLastJulianDay - kJulianDayOfDayZero; }

Vector3 plutoHeliocentric(double terrestrialDay) {
  using namespace pluto404;
  // Time from J2000 in units of kDays: day number 36525 is Julian Day 2451545, so t = 0.
  const double t = (terrestrialDay + kJulianDayOfDayZero - kJ2000) / kDays;
  std::array<double, kArguments.size()> mean{};  // radians
  // Whole turns are dropped before the phase is added, which keeps the angles small far from
  // J2000.
  for (size_t i = 0; i < kArguments.size(); ++i)
    mean[i] = (std::fmod(kArguments[i].frequency * t, kArcsecondsPerTurn) + kArguments[i].phase) *
              kRadiansPerArcsecond;
  // These three cursors advance in step, once per term, so the coefficient tables must follow the
  // order of kTerms.
  const double* lon = kLongitude.data();
  const double* lat = kLatitude.data();
  const double* rad = kDistance.data();
  double l = 0.0, b = 0.0, r = 0.0;  // seconds of arc
  for (const Term& term : kTerms) {
    // A term without arguments is a plain polynomial in t, with degree + 1 coefficients in each
    // table and no sine amplitudes.
    if (term.count == 0) {
      l += std::fmod(polynomial(lon, term.degree, 1, t), kArcsecondsPerTurn);
      b += polynomial(lat, term.degree, 1, t);
      r += polynomial(rad, term.degree, 1, t);
      lon += term.degree + 1, lat += term.degree + 1, rad += term.degree + 1;
      continue;
    }
    double angle = 0.0;
    for (int i = 0; i < term.count; ++i) angle += term.multiple[size_t(i)] * mean[size_t(term.planet[size_t(i)] - 1)];
    const double c = std::cos(angle), s = std::sin(angle);
    // Takes the cursor by reference and moves it past the term's cosine and sine pairs: at degree
    // 1 it reads p[0], p[2] for the cosine, p[1], p[3] for the sine, then steps on by 4.
    auto periodic = [&](const double*& p) {
      const double v = polynomial(p, term.degree, 2, t) * c + polynomial(p + 1, term.degree, 2, t) * s;
      p += 2 * (term.degree + 1);
      return v;
    };
    l += periodic(lon);
    b += periodic(lat);
    r += periodic(rad);
  }
  const double longitude = l * kRadiansPerArcsecond, latitude = b * kRadiansPerArcsecond;
  // The radial sum is a fraction of the mean distance scaled like an angle: r = 20626.48 lengthens
  // it by a tenth.
  const double distance = kMeanDistance * (1.0 + r * kRadiansPerArcsecond);
  const double cb = std::cos(latitude);
  return {distance * cb * std::cos(longitude), distance * cb * std::sin(longitude),
          distance * std::sin(latitude)};
}

}  // namespace vespra
