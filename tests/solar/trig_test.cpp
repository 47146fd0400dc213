// SPDX-License-Identifier: GPL-3.0-or-later
// The series' own sine and cosine against the C library's: within one unit in the last
// place everywhere the series take them, the library's own values beyond, and the special
// values as the library gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "vespra/solar/trig.h"

namespace vespra {
namespace {

// Units in the last place between two doubles of the same sign (or both zero).
int64_t ulpsApart(double a, double b) {
  if (a == b) return 0;
  if (std::signbit(a) != std::signbit(b)) return std::numeric_limits<int64_t>::max();
  int64_t ia, ib;
  std::memcpy(&ia, &a, sizeof ia);
  std::memcpy(&ib, &b, sizeof ib);
  return ia > ib ? ia - ib : ib - ia;
}

struct Checked {
  int64_t worst = 0;
  double worstAt = 0.0;
  long count = 0, differing = 0;
};

void check(double x, Checked& out) {
  double s, c;
  sinAndCos(x, s, c);
  // The one-function forms are the same values.
  ASSERT_EQ(s, sine(x)) << x;
  ASSERT_EQ(c, cosine(x)) << x;
  for (const int64_t d : {ulpsApart(s, std::sin(x)), ulpsApart(c, std::cos(x))}) {
    ++out.count;
    if (d != 0) ++out.differing;
    if (d > out.worst) {
      out.worst = d;
      out.worstAt = x;
    }
  }
}

TEST(SeriesTrig, WithinOneUnitInTheLastPlace) {
  struct Range {
    const char* what;
    double from, to;
    bool singles;  // the angle is a single widened, as most of the series' are
  };
  const Range ranges[] = {
      {"within a quarter turn", -0.8, 0.8, false},
      {"a few turns", -40.0, 40.0, true},
      {"a few turns, doubles", -40.0, 40.0, false},
      {"multiples of large arguments", -2000.0, 2000.0, false},
      {"tiny angles", -1e-6, 1e-6, false},
      {"up to the limit of the reduction", -1.5e6, 1.5e6, false},
  };
  std::mt19937_64 random(20261222);
  for (const Range& r : ranges) {
    std::uniform_real_distribution<double> pick(r.from, r.to);
    Checked out;
    for (int i = 0; i < 200000; ++i) {
      double x = pick(random);
      if (r.singles) x = static_cast<float>(x);
      check(x, out);
    }
    EXPECT_LE(out.worst, 1) << r.what << ": " << out.worst << " units at " << out.worstAt;
    // Nearly always the very value.
    EXPECT_LT(out.differing, out.count / 10) << r.what;
  }
}

// Beside a multiple of pi/2 the remainder is small and the leading bits of the reduction
// cancel: the further parts of pi/2 must carry it, or the sine near k pi goes wrong.
TEST(SeriesTrig, BesideMultiplesOfAQuarterTurn) {
  Checked out;
  for (int k = -20000; k <= 20000; ++k) {
    const double x = k * (M_PI / 2);
    for (double y : {x, std::nextafter(x, -1e9), std::nextafter(x, 1e9),
                     double(static_cast<float>(x))})
      check(y, out);
  }
  EXPECT_LE(out.worst, 1) << out.worst << " units at " << out.worstAt;
}

TEST(SeriesTrig, SpecialAndOutOfRangeValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double x : {0.0, -0.0, 1e-310, -1e-310, 1.6e6, -1.6e6, 1e7, 1e300, -1e300}) {
    double s, c;
    sinAndCos(x, s, c);
    EXPECT_LE(ulpsApart(s, std::sin(x)), 1) << x;
    EXPECT_LE(ulpsApart(c, std::cos(x)), 1) << x;
    EXPECT_EQ(std::signbit(s), std::signbit(std::sin(x))) << x;
  }
  for (double x : {inf, -inf, nan}) {
    double s, c;
    sinAndCos(x, s, c);
    EXPECT_TRUE(std::isnan(s) && std::isnan(c)) << x;
    EXPECT_TRUE(std::isnan(sine(x)) && std::isnan(cosine(x))) << x;
  }
}

// From one step of an iteration to the next the sine and cosine are carried by angle
// addition: over every size of step, each branch of it, they must stay within a few units
// in the last place of 1 of the values taken afresh.
TEST(SeriesTrig, CarriedAcrossAStep) {
  struct Steps {
    const char* what;
    double smallest, largest;
  };
  const Steps steps[] = {
      {"tiny", 1e-12, 1e-7},
      {"below 2^-10", 1e-7, 0.0009765},
      {"up to pi/4", 0.0009766, 0.785},
      {"beyond pi/4", 0.786, 6.0},
  };
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> angle(-7.0, 7.0), unit(0.0, 1.0);
  for (const Steps& st : steps) {
    double worst = 0.0;
    for (int i = 0; i < 100000; ++i) {
      const double from = angle(random);
      const double size = st.smallest * std::pow(st.largest / st.smallest, unit(random));
      const double to = from + (i % 2 ? size : -size);
      double s = std::sin(from), c = std::cos(from);
      sinAndCosAfterStep(from, to, s, c);
      worst = std::max({worst, std::fabs(s - std::sin(to)), std::fabs(c - std::cos(to))});
    }
    EXPECT_LE(worst, 4.5e-16) << st.what;
  }
  // A step of nothing changes nothing.
  double s = 0.6, c = 0.8;
  sinAndCosAfterStep(1.0, 1.0, s, c);
  EXPECT_EQ(s, 0.6);
  EXPECT_EQ(c, 0.8);
}

}  // namespace
}  // namespace vespra
