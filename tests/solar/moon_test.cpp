// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/solar/moon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "vespra/astro/constants.h"

namespace vespra {
namespace {

TEST(MoonPosition, BoundsOverTheWholeRange) {
  const float deg = kRadiansPerDegree;
  float minPar = 10, maxPar = 0, maxLat = 0;
  for (double n = -2154596.5; n <= 2958463.5; n += 37.31) {
    const MoonPosition m = moonPosition(n);
    ASSERT_GE(m.longitude, 0.0f) << n;
    ASSERT_LE(m.longitude, kTwoPi) << n;
    // The series reaches 5.305 degrees (5.306 before Christ, where its eccentricity
    // factor exceeds 1): "5.3" is a rounded figure.
    ASSERT_LE(std::fabs(m.latitude), 5.31f * deg) << n;
    ASSERT_GE(m.parallax, 0.89f * deg) << n;
    ASSERT_LE(m.parallax, 1.03f * deg) << n;
    minPar = std::min(minPar, m.parallax);
    maxPar = std::max(maxPar, m.parallax);
    maxLat = std::max(maxLat, std::fabs(m.latitude));
  }
  // The sample reaches the ends of the real ranges, so the bounds above were tested.
  EXPECT_GT(maxLat, 5.1f * deg);
  EXPECT_LT(minPar, 0.91f * deg);
  EXPECT_GT(maxPar, 1.0f * deg);
}

TEST(MoonPosition, MeanAnomaliesComeBackInRadians) {
  // At the day number 0 the mean anomalies are their constant parts (plus small terms).
  const MoonPosition m = moonPosition(0.0);
  EXPECT_NEAR(m.moonMeanAnomaly, 296.104608 * kRadiansPerDegree, 2E-3);
  EXPECT_NEAR(m.sunMeanAnomaly, 358.475833 * kRadiansPerDegree, 2E-3);
}

TEST(TopocentricCorrection, OnTheMeridian) {
  const float deg = kRadiansPerDegree;
  const float parallax = 0.95f * deg;
  // Hour angle 0, observer north of the Moon: same right ascension, lower declination.
  const TopocentricPlace p = topocentricCorrection(40.0f, parallax, 0.0f, 1.0f, 10.0f * deg);
  EXPECT_FLOAT_EQ(p.rightAscension, 1.0f);
  EXPECT_LT(p.declination, 10.0f * deg);
  // The Moon is lowered by about the parallax times the sine of its zenith distance.
  EXPECT_NEAR(10.0f * deg - p.declination, parallax * std::sin(30.0f * deg), 0.03f * deg);
}

TEST(TopocentricCorrection, EastAndWestOfTheMeridian) {
  const float deg = kRadiansPerDegree;
  // Parallax pushes the Moon towards the horizon: west of the meridian (positive hour
  // angle) to a larger hour angle, so a smaller right ascension; east of it the reverse.
  const TopocentricPlace west = topocentricCorrection(40.0f, 0.95f * deg, 3.0f, 1.0f, 0.0f);
  const TopocentricPlace east = topocentricCorrection(40.0f, 0.95f * deg, 21.0f, 1.0f, 0.0f);
  EXPECT_LT(west.rightAscension, 1.0f);
  EXPECT_GT(east.rightAscension, 1.0f);
  EXPECT_NEAR(1.0f - west.rightAscension, east.rightAscension - 1.0f, 1E-6);
}

}  // namespace
}  // namespace vespra
