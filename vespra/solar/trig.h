// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sines and cosines for the solar-system series, in plain double arithmetic.
//
// A position takes some 160 of them, nearly all of angles of a few turns at most, and the
// C library's general routine was a third of the time. These take the angle to within a
// quarter turn of zero by subtracting the nearest multiple of pi/2 (held in three parts, so
// the remainder keeps its accuracy even beside a multiple) and then sum short polynomials.
// They are within about one unit in the last place of the true value, as the library is,
// and being nothing but additions and multiplications they give the same bits on every
// machine. Angles beyond a million radians, infinities and NaN go to the library.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vespra {

namespace trig_detail {

// pi/2 in three parts: the first two of 33 bits, so that their products with a multiple
// below 2^20 are exact, and what each leaves.
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi1Rest = 6.07710050650619224932e-11;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi2Rest = 2.02226624879595063154e-21;
constexpr double kHalfPi3 = 2.02226624871116645580e-21;
constexpr double kHalfPi3Rest = 8.47842766036889956997e-32;
constexpr double kRoundingShift = 6755399441055744.0;  // 1.5 x 2^52
constexpr double kLargestReduced = 1.6e6;                // below 2^20 pi/2

inline int binaryExponent(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return static_cast<int>((bits >> 52) & 0x7FF);
}

// x = n pi/2 + (hi + lo), |hi + lo| <= pi/4 or a little more; n's last two bits are returned.
inline int reduce(double x, double& hi, double& lo) {
  const double n = (x * kTwoOverPi + kRoundingShift) - kRoundingShift;
  double r = x - n * kHalfPi1;  // exact
  double w = n * kHalfPi1Rest;
  hi = r - w;
  // Where x lies close to a multiple of pi/2 the leading bits cancel; the further parts of
  // pi/2 then give the remainder its full accuracy.
  const int e = binaryExponent(x);
  if (e - binaryExponent(hi) > 16) {
    double t = r;
    w = n * kHalfPi2;
    r = t - w;
    w = n * kHalfPi2Rest - ((t - r) - w);
    hi = r - w;
    if (e - binaryExponent(hi) > 49) {
      t = r;
      w = n * kHalfPi3;
      r = t - w;
      w = n * kHalfPi3Rest - ((t - r) - w);
      hi = r - w;
    }
  }
  lo = (r - hi) - w;
  return static_cast<int>(static_cast<int64_t>(n) & 3);
}

// The sine of x + y, |x| <= pi/4, y a small correction to x.
inline double sineNearZero(double x, double y) {
  if (x == 0.0) return x;  // the sign of a zero kept
  constexpr double s1 = -1.66666666666666324348e-01, s2 = 8.33333333332248946124e-03,
                   s3 = -1.98412698298579493134e-04, s4 = 2.75573137070700676789e-06,
                   s5 = -2.50507602534068634195e-08, s6 = 1.58969099521155010221e-10;
  const double z = x * x;
  const double z2 = z * z;
  const double v = z * x;
  // The small terms in pairs, which run side by side, so that the sine is not long behind
  // the cosine.
  const double r = (s2 + z * s3) + z2 * ((s4 + z * s5) + z2 * s6);
  return x + (v * (s1 + z * r) + (y - 0.5 * z * y));
}

// (cos x - 1 + x^2/2) / x^4 for z = x^2, |x| <= pi/4, the small terms in pairs.
inline double cosineTail(double z, double z2) {
  constexpr double c1 = 4.16666666666666019037e-02, c2 = -1.38888888888741095749e-03,
                   c3 = 2.48015872894767294178e-05, c4 = -2.75573143513906633035e-07,
                   c5 = 2.08757232129817482790e-09, c6 = -1.13596475577881948265e-11;
  return ((c1 + z * c2) + z2 * (c3 + z * c4)) + (z2 * z2) * (c5 + z * c6);
}

// The cosine of x + y, |x| <= pi/4; 1 - x^2/2 is split so that its rounding is not lost.
inline double cosineNearZero(double x, double y) {
  const double z = x * x;
  const double z2 = z * z;
  const double p = cosineTail(z, z2);
  const double hz = 0.5 * z;
  const double w = 1.0 - hz;
  return w + (((1.0 - w) - hz) + (z2 * p - x * y));
}

// cos x - 1, |x| <= pi/4: for a small step from an angle whose sine and cosine are known.
inline double cosineLessOneNearZero(double x) {
  const double z = x * x;
  const double z2 = z * z;
  return z2 * cosineTail(z, z2) - 0.5 * z;
}

inline bool reducible(double x) { return std::fabs(x) < kLargestReduced; }  // false for NaN

// sin(x + quarters pi/2), quarters 0 or 1.
inline double sineQuartersOn(double x, int quarters) {
  if (!reducible(x)) return quarters == 0 ? std::sin(x) : std::cos(x);
  double hi, lo;
  const int quadrant = reduce(x, hi, lo) + quarters;
  const double v = (quadrant & 1) ? cosineNearZero(hi, lo) : sineNearZero(hi, lo);
  return (quadrant & 2) ? -v : v;
}

}  // namespace trig_detail

inline void sinAndCos(double x, double& s, double& c) {
  using namespace trig_detail;
  if (!reducible(x)) {
    s = std::sin(x);
    c = std::cos(x);
    return;
  }
  double hi, lo;
  const int quadrant = reduce(x, hi, lo);
  const double sr = sineNearZero(hi, lo), cr = cosineNearZero(hi, lo);
  switch (quadrant) {
    case 0: s = sr; c = cr; break;
    case 1: s = cr; c = -sr; break;
    case 2: s = -sr; c = -cr; break;
    default: s = -cr; c = sr; break;
  }
}

// The sine and cosine of `to`, given in s and c those of `from`: by angle addition when the
// step is small, as from one step of an iteration to the next, which is quicker than
// taking them afresh and as exact within a unit or so in the last place.
inline void sinAndCosAfterStep(double from, double to, double& s, double& c) {
  using namespace trig_detail;
  const double step = to - from;
  double sinStep, cosStepLessOne;
  if (std::fabs(step) < 0.0009765625) {  // 2^-10: the polynomials' first terms suffice
    const double z = step * step;
    sinStep = step + step * z * (-1.66666666666666666667e-01 + z * 8.33333333333333333333e-03);
    cosStepLessOne = z * (-0.5 + z * 4.16666666666666666667e-02);
  } else if (std::fabs(step) <= 0.78539816339744830962) {  // pi/4
    sinStep = sineNearZero(step, 0.0);
    cosStepLessOne = cosineLessOneNearZero(step);
  } else {
    sinAndCos(to, s, c);
    return;
  }
  const double s0 = s, c0 = c;
  s = s0 + (s0 * cosStepLessOne + c0 * sinStep);
  c = c0 + (c0 * cosStepLessOne - s0 * sinStep);
}

// cos x is the sine a quarter turn on: the same remainder, one quadrant further.
inline double sine(double x) { return trig_detail::sineQuartersOn(x, 0); }
inline double cosine(double x) { return trig_detail::sineQuartersOn(x, 1); }

// The series' terms are sums of multiples of a few angles: their sines and cosines are put
// together by angle addition from those of each multiple, each built from one sine and
// cosine of its angle.
struct SinCos {
  double s, c;
};

// The angle a + b from the sines and cosines of a and b.
inline SinCos plus(const SinCos& a, const SinCos& b) {
  return {a.s * b.c + a.c * b.s, a.c * b.c - a.s * b.s};
}

// k x angle[j] for k = -kMost ... kMost, for each angle only as far as `most[j]` (0: the
// angle is not used and nothing is taken of it).
template <size_t kAngles, int kMost>
class AngleMultiples {
 public:
  template <typename T>
  AngleMultiples(const T* angle, const std::array<int, kAngles>& most) {
    for (size_t j = 0; j < kAngles; ++j) {
      if (most[j] == 0) continue;
      std::array<SinCos, kMost + 1>& at = at_[j];
      at[0] = {0.0, 1.0};
      sinAndCos(static_cast<double>(angle[j]), at[1].s, at[1].c);
      for (size_t k = 2; k <= size_t(most[j]); ++k) at[k] = plus(at[k - 1], at[1]);
    }
  }
  SinCos operator()(int k, size_t j) const {
    const SinCos& v = at_[j][size_t(k < 0 ? -k : k)];
    return {k < 0 ? -v.s : v.s, v.c};
  }

 private:
  std::array<std::array<SinCos, kMost + 1>, kAngles> at_;  // as far as used
};

}  // namespace vespra
