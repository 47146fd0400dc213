// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/astro/ltp.h"

#include <cmath>
#include <initializer_list>
#include <iterator>

namespace vespra {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kArcsecond = kTwoPi / (360.0 * 3600.0);
// The obliquity of J2000.0 on which the ecliptic pole's coordinates are reckoned (IAU 2006).
constexpr double kObliquityJ2000 = 84381.406 * kArcsecond;

// One periodic term of a pair of series: its period in Julian centuries and the cosine and
// sine coefficients of both series, seconds of arc.
struct PeriodicTerm {
  double period, cosFirst, cosSecond, sinFirst, sinSecond;
};
// Polynomial coefficients of both series, seconds of arc, for powers 0 ... 3 of the
// Julian centuries from J2000.0.
struct PolynomialTerm {
  double first, second;
};

// The ecliptic pole: P_A and Q_A (the paper's Table 1 and eq. 8).
constexpr PolynomialTerm kEclipticPolynomial[] = {
    {5851.607687, -1600.886300}, {-0.1189000, 1.1689818}, {-0.00028913, -0.00000020},
    {0.000000101, -0.000000437}};
constexpr PeriodicTerm kEclipticPeriodic[] = {
    {708.15, -5486.751211, -684.661560, 667.666730, -5523.863691},
    {2309.00, -17.127623, 2446.283880, -2354.886252, -549.747450},
    {1620.00, -617.517403, 399.671049, -428.152441, -310.998056},
    {492.20, 413.442940, -356.652376, 376.202861, 421.535876},
    {1183.00, 78.614193, -186.387003, 184.778874, -36.776172},
    {622.00, -180.732815, -316.800070, 335.321713, -145.278396},
    {882.00, -87.676083, 198.296701, -185.138669, -34.744450},
    {547.00, 46.140315, 101.135679, -120.972830, 22.885731}};

// The equator pole: X and Y (the paper's Table 9 and eq. 9).
constexpr PolynomialTerm kEquatorPolynomial[] = {
    {5453.282155, -73750.930350}, {0.4252841, -0.7675452}, {-0.00037173, -0.00018725},
    {-0.000000152, 0.000000231}};
constexpr PeriodicTerm kEquatorPeriodic[] = {
    {256.75, -819.940624, 75004.344875, 81491.287984, 1558.515853},
    {708.15, -8444.676815, 624.033993, 787.163481, 7774.939698},
    {274.20, 2600.009459, 1251.136893, 1251.296102, -2219.534038},
    {241.45, 2755.175630, -1102.212834, -1257.950837, -2523.969396},
    {2309.00, -167.659835, -2660.664980, -2966.799730, 247.850422},
    {492.20, 871.855056, 699.291817, 639.744522, -846.485643},
    {396.10, 44.769698, 153.167220, 131.600209, -1393.124055},
    {288.90, -512.313065, -950.865637, -445.040117, 368.526116},
    {231.10, -819.415595, 499.754645, 584.522874, 749.045012},
    {1610.00, -538.071099, -145.188210, -89.756563, 444.704518},
    {620.00, -189.793622, 558.116553, 524.429630, 235.934465},
    {157.87, -402.922932, -23.923029, -13.549067, 374.049623},
    {220.30, 179.516345, -165.405086, -210.157124, -171.330180},
    {1200.00, -9.814756, 9.344131, -44.919798, -22.899655}};

static_assert(std::size(kEclipticPolynomial) == 4 && std::size(kEquatorPolynomial) == 4);
static_assert(std::size(kEclipticPeriodic) == 8 && std::size(kEquatorPeriodic) == 14);

struct Pair {
  double first = 0.0, second = 0.0;
};

// Both series of a table at t Julian centuries from J2000.0, radians.
template <size_t P, size_t N>
Pair sumSeries(const PolynomialTerm (&polynomial)[P], const PeriodicTerm (&periodic)[N], double t) {
  Pair s;
  for (const PeriodicTerm& term : periodic) {
    const double a = kTwoPi * t / term.period;
    const double c = std::cos(a), sn = std::sin(a);
    s.first += c * term.cosFirst + sn * term.sinFirst;
    s.second += c * term.cosSecond + sn * term.sinSecond;
  }
  double power = 1.0;
  for (const PolynomialTerm& term : polynomial) {
    s.first += term.first * power;
    s.second += term.second * power;
    power *= t;
  }
  return {s.first * kArcsecond, s.second * kArcsecond};
}

double centuriesOf(double julianEpoch) { return (julianEpoch - 2000.0) / 100.0; }

// The equator pole's direction cosines X, Y (and Z) and the rates of X and Y per Julian
// century, at t centuries from J2000.0.
struct PoleMotion {
  double x = 0.0, y = 0.0, z = 0.0, dx = 0.0, dy = 0.0;
};
PoleMotion equatorPoleMotion(double t) {
  PoleMotion m;
  for (const PeriodicTerm& term : kEquatorPeriodic) {
    const double rate = kTwoPi / term.period, a = rate * t;
    const double c = std::cos(a), sn = std::sin(a);
    m.x += c * term.cosFirst + sn * term.sinFirst;
    m.y += c * term.cosSecond + sn * term.sinSecond;
    m.dx += rate * (c * term.sinFirst - sn * term.cosFirst);
    m.dy += rate * (c * term.sinSecond - sn * term.cosSecond);
  }
  double power = 1.0, lower = 0.0;   // t^k and k t^(k-1)
  for (size_t k = 0; k < std::size(kEquatorPolynomial); ++k) {
    m.x += kEquatorPolynomial[k].first * power;
    m.y += kEquatorPolynomial[k].second * power;
    m.dx += kEquatorPolynomial[k].first * lower;
    m.dy += kEquatorPolynomial[k].second * lower;
    lower = double(k + 1) * power;
    power *= t;
  }
  m.x *= kArcsecond;
  m.y *= kArcsecond;
  m.dx *= kArcsecond;
  m.dy *= kArcsecond;
  m.z = std::sqrt(std::fmax(0.0, 1.0 - m.x * m.x - m.y * m.y));
  return m;
}

// Gauss-Legendre nodes and weights on [-1, 1], the positive half of 16.
constexpr double kGaussNodes[8] = {0.0950125098376374, 0.2816035507792589, 0.4580167776572274,
                                   0.6178762444026438, 0.7554044083550030, 0.8656312023878318,
                                   0.9445750230732326, 0.9894009349916499};
constexpr double kGaussWeights[8] = {0.1894506104550685, 0.1826034150449236, 0.1691565193950025,
                                     0.1495959888165767, 0.1246289712555339, 0.0951585116824928,
                                     0.0622535239386479, 0.0271524594117541};

// The CIO locator s: minus the integral from J2000.0 of (X dY - Y dX) / (1 + Z), the turn
// of the intermediate origin that keeps it from rotating with the equator. The shortest
// period of the series is over 150 centuries, so 16 nodes hold it to far below 1 mas
// anywhere in the calendar.
double cioLocator(double t) {
  double sum = 0.0;
  for (int i = 0; i < 8; ++i)
    for (double side : {-1.0, 1.0}) {
      const PoleMotion m = equatorPoleMotion(0.5 * t * (1.0 + side * kGaussNodes[i]));
      sum += kGaussWeights[i] * (m.x * m.dy - m.y * m.dx) / (1.0 + m.z);
    }
  return -0.5 * t * sum;
}

}  // namespace

double julianEpochOfDay(double dayNumber) { return 2000.0 + (dayNumber - 36525.0) / 365.25; }

Vector3 ltpEclipticPole(double julianEpochTT) {
  const Pair pq = sumSeries(kEclipticPolynomial, kEclipticPeriodic, centuriesOf(julianEpochTT));
  const double p = pq.first, q = pq.second;
  const double w = std::sqrt(std::fmax(0.0, 1.0 - p * p - q * q));
  const double s = std::sin(kObliquityJ2000), c = std::cos(kObliquityJ2000);
  // P_A and Q_A place the pole on the J2000.0 ecliptic; turn it onto the equator.
  return {p, -q * c - w * s, -q * s + w * c};
}

Vector3 ltpEquatorPole(double julianEpochTT) {
  const Pair xy = sumSeries(kEquatorPolynomial, kEquatorPeriodic, centuriesOf(julianEpochTT));
  const double x = xy.first, y = xy.second;
  return {x, y, std::sqrt(std::fmax(0.0, 1.0 - x * x - y * y))};
}

Rotation ltpEquatorialMatrix(double julianEpochTT) {
  const Vector3 pole = ltpEquatorPole(julianEpochTT);
  const Vector3 equinox = normalised(cross(pole, ltpEclipticPole(julianEpochTT)));
  return Rotation::fromRows(equinox, cross(pole, equinox), pole);
}

Rotation ltpEclipticMatrix(double julianEpochTT) {
  const Vector3 pole = ltpEclipticPole(julianEpochTT);
  const Vector3 equinox = normalised(cross(ltpEquatorPole(julianEpochTT), pole));
  return Rotation::fromRows(equinox, cross(pole, equinox), pole);
}

double ltpMeanObliquity(double julianEpochTT) {
  const Vector3 equator = ltpEquatorPole(julianEpochTT);
  const Vector3 ecliptic = ltpEclipticPole(julianEpochTT);
  const Vector3 c = cross(equator, ecliptic);
  return std::atan2(std::sqrt(dot(c, c)), dot(equator, ecliptic));
}

double ltpEquationOfOrigins(double julianEpochTT) {
  const Rotation p = ltpEquatorialMatrix(julianEpochTT);
  const Vector3 pole = p.row(2);
  // Where the intermediate origin would be without its turn s: on the equator of date,
  // the point the pole's tilt carries the J2000.0 x-axis to.
  const double a = 1.0 / (1.0 + pole.z);
  const Vector3 origin{1.0 - a * pole.x * pole.x, -a * pole.x * pole.y, -pole.x};
  return cioLocator(centuriesOf(julianEpochTT)) - std::atan2(dot(origin, p.row(1)), dot(origin, p.row(0)));
}

Rotation precessionBetween(double fromDay, double toDay) {
  if (fromDay == toDay) return Rotation{};
  const Rotation to = ltpEquatorialMatrix(julianEpochOfDay(toDay));
  return to.after(ltpEquatorialMatrix(julianEpochOfDay(fromDay)).transpose());
}

}  // namespace vespra
