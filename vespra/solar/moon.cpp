// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/solar/moon.h"

#include <array>
#include <cmath>

#include "vespra/astro/angles.h"
#include "vespra/astro/constants.h"
#include "vespra/astro/deltat.h"
#include "vespra/solar/lunar_terms.h"

namespace vespra {

namespace {

// Computes the Moon's place from the centre of the Earth and shifts it to an observer on the
// surface. moonPosition builds five mean angles from the time, sums two tables of 60 periodic
// terms over them, and adds the sums to the mean longitude and distance. The parallax it returns
// is what topocentricCorrection needs to get the distance back in Earth radii. The sums run in
// double, and the place is rounded to float at the end.
static_assert(lunar::kLongitudeDistance.size() == 60 && lunar::kLatitude.size() == 60);

constexpr double kDeg = 3.141592653589793 / 180.0;

// c0 + c1 T + c2 T^2 + c3 T^3 + c4 T^4 degrees, reduced to a turn, in radians.
double argument(const std::array<double, 5>& c, double t) {
  // Whole turns go before the small terms are added: for T = 1 the Moon's 481267.88 degrees leave
  // 307.88.
  const double linear = std::fmod(c[1] * t, 360.0);
  const double degrees = c[0] + linear + t * t * (c[2] + t * (c[3] + t * c[4]));
  double r = std::fmod(degrees, 360.0);
  if (r < 0.0) r += 360.0;
  return r * kDeg;
}

// The mean arguments in centuries T of TT from J2000 (Meeus, Astronomical Algorithms,
// 47.1 - 47.5, after Chapront-Touze and Chapront).
constexpr std::array<double, 5> kMeanLongitude{218.3164477, 481267.88123421, -0.0015786,
                                               1.0 / 538841, -1.0 / 65194000};
constexpr std::array<double, 5> kElongation{297.8501921, 445267.1114034, -0.0018819,
                                            1.0 / 545868, -1.0 / 113065000};
constexpr std::array<double, 5> kSunAnomaly{357.5291092, 35999.0502909, -0.0001536,
                                            1.0 / 24490000, 0.0};
constexpr std::array<double, 5> kMoonAnomaly{134.9633964, 477198.8675055, 0.0087414,
                                             1.0 / 69699, -1.0 / 14712000};
constexpr std::array<double, 5> kLatitudeArgument{93.2720950, 483202.0175233, -0.0036539,
                                                  -1.0 / 3526000, 1.0 / 863310000};

constexpr double kEarthRadiusKm = 6378.14;

}  // namespace

MoonPosition moonPosition(double dayNumber) {
  // Day number 36525 is J2000 on this scale, so T is 0 there and negative before.
  const double t = (terrestrialDayNumber(dayNumber) - 36525.0) / 36525.0;
  const double lm = argument(kMeanLongitude, t);
  const double d = argument(kElongation, t);
  const double m = argument(kSunAnomaly, t);
  const double mm = argument(kMoonAnomaly, t);
  const double f = argument(kLatitudeArgument, t);
  // Venus (A1), Jupiter (A2) and the flattening of the Earth (A3).
  const double a1 = (119.75 + 131.849 * t) * kDeg;
  const double a2 = (53.09 + 479264.290 * t) * kDeg;
  const double a3 = (313.45 + 481266.484 * t) * kDeg;
  // The terms in M shrink with the eccentricity of the Earth's orbit.
  const double e = 1.0 - t * (0.002516 + 0.0000074 * t);
  // Indexed by the size of a term's multiple of M, which must be 0, 1 or 2.
  const double ePower[3] = {1.0, e, e * e};

  double sumL = 0.0, sumR = 0.0, sumB = 0.0;
  for (const lunar::LongitudeDistanceTerm& term : lunar::kLongitudeDistance) {
    const double angle = term.d * d + term.m * m + term.mm * mm + term.f * f;
    const double w = ePower[std::abs(term.m)];
    sumL += term.longitude * w * std::sin(angle);
    sumR += term.distance * w * std::cos(angle);
  }
  for (const lunar::LatitudeTerm& term : lunar::kLatitude) {
    const double angle = term.d * d + term.m * m + term.mm * mm + term.f * f;
    sumB += term.latitude * ePower[std::abs(term.m)] * std::sin(angle);
  }
  // These terms are not in the tables and take no factor e.
  sumL += 3958.0 * std::sin(a1) + 1962.0 * std::sin(lm - f) + 318.0 * std::sin(a2);
  sumB += -2235.0 * std::sin(lm) + 382.0 * std::sin(a3) + 175.0 * std::sin(a1 - f) +
          175.0 * std::sin(a1 + f) + 127.0 * std::sin(lm - mm) - 115.0 * std::sin(lm + mm);

  MoonPosition out;
  // sumL and sumB are in millionths of a degree: 1000000 is one degree.
  out.longitude = reduceAngle(static_cast<float>(lm + sumL * 1E-6 * kDeg), kTwoPi);
  out.latitude = static_cast<float>(sumB * 1E-6 * kDeg);
  // sumR is in metres, the mean distance in kilometres.
  const double distanceKm = 385000.56 + sumR / 1000.0;
  // At the mean distance 6378.14 / 385000.56 gives 0.01657 radians, about 57 minutes of arc.
  out.parallax = static_cast<float>(std::asin(kEarthRadiusKm / distanceKm));
  out.moonMeanAnomaly = mm;
  out.sunMeanAnomaly = m;
  return out;
}

// latitude comes in degrees and hourAngle in hours; the other angles and both results are in
// radians.
TopocentricPlace topocentricCorrection(float latitude, float parallax, float hourAngle,
                                       float rightAscension, float declination) {
  constexpr double kPolarRatio = static_cast<double>(0.996647f);  // polar over equatorial radius
  const double phi = latitude * static_cast<double>(kRadiansPerDegree);
  // The reduced latitude on the flattened Earth. From it rhoSin and rhoCos give the observer's
  // distances from the equator's plane and from the axis, in equatorial radii at sea level.
  const double u = std::atan(kPolarRatio * std::tan(phi));
  const double rhoSin = kPolarRatio * std::sin(u);
  const double rhoCos = std::cos(u);
  // Undoes the arcsine of moonPosition: 0.01657 gives about 60.4. The parallax must not be 0,
  // which would divide by zero.
  const double r = 1.0 / std::sin(static_cast<double>(parallax));  // Earth radii
  const double hr = hourAngle * static_cast<double>(kRadiansPerHour);
  const double dec = declination;
  const double sinHr = std::sin(hr), cosHr = std::cos(hr);
  const double dAlpha = std::atan(rhoCos * sinHr / (r * std::cos(dec) - rhoCos * cosHr));
  TopocentricPlace out;
  // hr + dAlpha is the hour angle the observer sees. Its cosine and the denominator change sign
  // together, so the quotient keeps the sign of the declination beyond six hours too.
  out.declination = static_cast<float>(std::atan((r * std::sin(dec) - rhoSin) * std::cos(hr + dAlpha) /
                                                 (r * std::cos(dec) * cosHr - rhoCos)));
  // Not reduced to a full turn: near 0 the result can be slightly negative.
  out.rightAscension = static_cast<float>(rightAscension - dAlpha);
  return out;
}

}  // namespace vespra
