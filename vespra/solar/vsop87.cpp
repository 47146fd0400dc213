// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/solar/vsop87.h"

#include <cmath>

#include "vespra/astro/ltp.h"
#include "vespra/solar/vsop87_terms.h"

namespace vespra {

namespace {

static_assert(vsop87::kTerms.size() == 2459);
static_assert(vsop87::kSeries.back().back().back().first + vsop87::kSeries.back().back().back().count ==
              vsop87::kTerms.size());

constexpr double kDaysPerMillennium = 365250.0;
constexpr double kJ2000 = 36525.0;  // 2000 January 1.5 as a day number

struct Coordinate {
  double value = 0.0, rate = 0.0;  // rate per millennium
};

// sum over k of t^k sum A cos(B + C t); its rate from the terms marked for it.
Coordinate sum(const std::array<vsop87::Series, vsop87::kPowers>& series, double t, bool withRate) {
  Coordinate out;
  double power = 1.0, lowerPower = 0.0;  // t^k and k t^(k - 1)
  for (int k = 0; k < vsop87::kPowers; ++k) {
    const vsop87::Series& s = series[size_t(k)];
    double cosines = 0.0, sines = 0.0;
    for (size_t i = s.first; i < size_t(s.first) + s.count; ++i) {
      const vsop87::Term& term = vsop87::kTerms[i];
      const double angle = term.b + term.c * t;
      cosines += term.a * std::cos(angle);
      if (withRate && i < size_t(s.first) + s.withRate) sines += term.a * term.c * std::sin(angle);
    }
    out.value += power * cosines;
    out.rate += lowerPower * cosines - power * sines;
    lowerPower = (k + 1) * power;
    power *= t;
  }
  return out;
}

}  // namespace

HeliocentricState vsop87Heliocentric(VsopBody body, double terrestrialDay, bool withVelocity) {
  const double t = (terrestrialDay - kJ2000) / kDaysPerMillennium;
  const auto& series = vsop87::kSeries[size_t(body)];
  const Coordinate l = sum(series[0], t, withVelocity);
  const Coordinate b = sum(series[1], t, withVelocity);
  const Coordinate r = sum(series[2], t, withVelocity);
  const double cl = std::cos(l.value), sl = std::sin(l.value);
  const double cb = std::cos(b.value), sb = std::sin(b.value);
  HeliocentricState out;
  out.position = {r.value * cb * cl, r.value * cb * sl, r.value * sb};
  if (withVelocity) {
    const double dl = l.rate / kDaysPerMillennium, db = b.rate / kDaysPerMillennium;
    const double dr = r.rate / kDaysPerMillennium;
    out.velocity = {dr * cb * cl - r.value * (sb * db * cl + cb * sl * dl),
                    dr * cb * sl - r.value * (sb * db * sl - cb * cl * dl),
                    dr * sb + r.value * cb * db};
  }
  return out;
}

const Rotation& eclipticOfDate(double terrestrialDay) {
  struct Cache {
    bool valid = false;
    double day = 0.0;
    Rotation value;
  };
  static Cache cache;
  if (cache.valid && cache.day == terrestrialDay) return cache.value;
  // The series' axes are the ecliptic and equinox J2000: back to the equator of J2000, then
  // to the ecliptic of date.
  static const Rotation kFromJ2000Ecliptic = ltpEclipticMatrix(2000.0).transpose();
  cache.value = ltpEclipticMatrix(julianEpochOfDay(terrestrialDay)).after(kFromJ2000Ecliptic);
  cache.day = terrestrialDay;
  cache.valid = true;
  return cache.value;
}

}  // namespace vespra
