// SPDX-License-Identifier: GPL-3.0-or-later
// Delta T against the values Espenak and Meeus tabulate beside their polynomials, and the
// joins between the spans of the model.
#include <gtest/gtest.h>

#include <cmath>

#include "vespra/astro/deltat.h"

namespace vespra {
namespace {

double dayNumberOfYear(double year) { return (year - 2000.0) * 365.2425 + 36524.5; }

TEST(DeltaT, TabulatedValues) {
  // Year, Delta T (s) and the rounding of the published table (whole seconds or tens).
  struct Case {
    double year, seconds, within;
  };
  constexpr Case kCases[] = {
      {-4000, 108371.7, 1},  // the parabola: -20 + 32 (58.2)^2
      {-500, 17190, 20},  {0, 10580, 10}, {500, 5710, 10}, {1000, 1570, 10},
      {1500, 200, 5},     {1600, 120, 1}, {1700, 9, 1},    {1800, 14, 1},
      {1850, 7, 1},       {1900, -3, 1},  {1950, 29, 1},   {2000, 64, 1},
      {2100, 203, 1},     {2150, 328.5, 0.1},
      {9999, 214047.3, 1},  // the parabola again: -20 + 32 (81.79)^2
  };
  for (const Case& c : kCases)
    EXPECT_NEAR(deltaT(dayNumberOfYear(c.year)), c.seconds, c.within) << c.year;
}

TEST(DeltaT, SpansJoinWithinAFractionOfASecond) {
  for (double year : {-500.0, 500.0, 1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 1920.0, 1941.0,
                      1961.0, 1986.0, 2005.0, 2050.0, 2150.0}) {
    const double n = dayNumberOfYear(year);
    EXPECT_NEAR(deltaT(n - 1E-4), deltaT(n + 1E-4), 0.3) << year;
  }
}

TEST(DeltaT, TerrestrialDayNumberIsLater) {
  const double n = dayNumberOfYear(-1000);
  EXPECT_NEAR(terrestrialDayNumber(n) - n, deltaT(n) / 86400.0, 1E-9);
  EXPECT_GT(terrestrialDayNumber(n) - n, 0.29);  // seven hours at 1000 B.C.
}

}  // namespace
}  // namespace vespra
