// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/astro/deltat.h"

#include <array>
#include <cstddef>

namespace vespra {

namespace {

// One span of the model: from `fromYear` up to the next span's, Delta T is the polynomial
// c[0] + c[1] t + ... in t = (year - origin) / scale.
struct Span {
  double fromYear;
  double origin, scale;
  std::array<double, 8> c;
};

// Espenak & Meeus (2006), "Five Millennium Canon of Solar Eclipses", NASA/TP-2006-214141,
// section 2.6. The spans join within a few tenths of a second, well inside the
// uncertainty of the record they are fitted to.
constexpr std::array<Span, 12> kSpans{{
    {-500, 0, 100, {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521}},
    {500, 1000, 100, {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073}},
    {1600, 1600, 1, {120, -0.9808, -0.01532, 1.0 / 7129}},
    {1700, 1700, 1, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000}},
    {1800, 1800, 1,
     {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699,
      0.000000000875}},
    {1860, 1860, 1, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174}},
    {1900, 1900, 1, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197}},
    {1920, 1920, 1, {21.20, 0.84493, -0.076100, 0.0020936}},
    {1941, 1950, 1, {29.07, 0.407, -1.0 / 233, 1.0 / 2547}},
    {1961, 1975, 1, {45.45, 1.067, -1.0 / 260, -1.0 / 718}},
    {1986, 2000, 1, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599}},
    {2005, 2000, 1, {62.92, 0.32217, 0.005589}},
}};
constexpr double kLastPolynomialYear = 2050;  // then the parabola, joined to 2150
constexpr double kParabolaJoinYear = 2150;

double parabola(double year) {
  const double u = (year - 1820.0) / 100.0;
  return -20.0 + 32.0 * u * u;
}

}  // namespace

double deltaT(double dayNumber) {
  // The year as a decimal, counted in mean years from 2000 January 1.0 (day 36524.5).
  const double year = 2000.0 + (dayNumber - 36524.5) / 365.2425;
  if (year < kSpans.front().fromYear || year >= kParabolaJoinYear) return parabola(year);
  // From 2050 the parabola, less a straight line that takes it down to the last
  // polynomial's value at 2050 and vanishes at 2150.
  if (year >= kLastPolynomialYear) return parabola(year) - 0.5628 * (kParabolaJoinYear - year);
  size_t i = kSpans.size() - 1;
  while (year < kSpans[i].fromYear) --i;
  const Span& s = kSpans[i];
  const double t = (year - s.origin) / s.scale;
  double v = 0.0;
  for (size_t k = s.c.size(); k-- > 0;) v = v * t + s.c[k];
  return v;
}

double terrestrialDayNumber(double dayNumber) { return dayNumber + deltaT(dayNumber) / 86400.0; }

}  // namespace vespra
