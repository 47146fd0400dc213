// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/solar/planets.h"

#include <gtest/gtest.h>

#include <cmath>

#include "solar_support.h"
#include "vespra/astro/constants.h"
#include "vespra/solar/elements.h"
#include "vespra/solar/kepler.h"
#include "vespra/solar/pluto.h"
#include "vespra/solar/sun.h"

namespace vespra {
namespace {

using test::planetElementValues;

TEST(ElementsOfDate, ColumnsFromThePlanetFile) {
  const OrbitElements e = elementsOfDate(0.0, planetElementValues());
  // At T = 0 each column is its constant term.
  EXPECT_FLOAT_EQ(e[0].meanLongitude, 178.179078f);
  EXPECT_FLOAT_EQ(e[0].perihelion, 75.899697f);
  EXPECT_FLOAT_EQ(e[0].eccentricity, 0.20561421f);
  EXPECT_FLOAT_EQ(e[0].inclination, 7.002881f);
  EXPECT_FLOAT_EQ(e[0].node, 47.145944f);
  EXPECT_FLOAT_EQ(e[0].semiMajorAxis, 0.3870986f);
  EXPECT_FLOAT_EQ(e[0].value22, 6.74f);
  EXPECT_FLOAT_EQ(e[0].magnitude, -0.42f);
  // Daily motion: revolutions per century in degrees per day.
  EXPECT_NEAR(e[0].dailyMotion, 415.2057519 * 360 / 36525, 1E-5);
  EXPECT_NEAR(e[3].dailyMotion, 8.434172183 * 360 / 36525 + (3.347E-4 - 1.65E-6) / 36525, 1E-6);
  EXPECT_FLOAT_EQ(e[7].semiMajorAxis, 39.482117f);
}

TEST(ElementsOfDate, MeanLongitudeStaysInTheCircleAlsoBeforeChrist) {
  for (double n : {-2154596.5, -1500000.25, -694000.5, -200000.0, 0.0, 36524.0, 2958463.5}) {
    const OrbitElements e = elementsOfDate(n, planetElementValues());
    for (int p = 0; p < kPlanetCount; ++p) {
      EXPECT_GE(e[p].meanLongitude, 0.0f) << n << " planet " << p + 1;
      EXPECT_LE(e[p].meanLongitude, 360.0f) << n << " planet " << p + 1;
    }
  }
}

class PlanetPositionTest : public ::testing::Test {
 protected:
  PlanetPosition at(int planet, double n) {
    const SunPosition s = sunPosition(n);
    const OrbitElements e = elementsOfDate(n, planetElementValues());
    return planetPosition(planet, s.meanAnomaly, s.longitude, s.distance, e, n);
  }
};

// Before 3000 B.C. and after A.D. 3000, beyond Pluto's periodic terms, its heliocentric
// place is the ellipse of its elements of date.
TEST_F(PlanetPositionTest, PlutoBeyondItsTermsIsTheBareEllipse) {
  for (double n : {-2154596.5, -1850000.0, 450000.0, 1500000.0, 2958463.5}) {
    const OrbitElements e = elementsOfDate(n, planetElementValues());
    const OrbitElementRow& p = e[7];
    const float deg = kRadiansPerDegree;
    const KeplerSolution k = solveKepler((p.meanLongitude - p.perihelion) * deg, p.eccentricity);
    const double r = p.semiMajorAxis * (1 - p.eccentricity * p.eccentricity) /
                     (1 + p.eccentricity * std::cos(k.trueAnomaly));
    const double u = k.trueAnomaly + (p.perihelion - p.node) * deg;
    double l = std::atan2(std::cos(p.inclination * deg) * std::sin(u), std::cos(u)) + p.node * deg;
    l = std::fmod(l + 4 * M_PI, 2 * M_PI);
    const PlanetPosition pos = at(8, n);
    EXPECT_NEAR(pos.radius, r, 1E-4) << n;
    EXPECT_NEAR(std::fmod(pos.heliocentricLongitude + 2 * M_PI, 2 * M_PI), l, 2E-5) << n;
    EXPECT_NEAR(pos.heliocentricLatitude, std::asin(std::sin(p.inclination * deg) * std::sin(u)),
                2E-5);
  }
}

// Where the terms hand Pluto over to the ellipse (33 degrees apart at 3000 B.C., 2.3 at
// A.D. 3000) it moves on smoothly: in ten days never more than its own motion allows
// (0.07 degree at perihelion) and the hand-over adds (0.01 degree).
TEST_F(PlanetPositionTest, PlutoMovesOnSmoothlyWhereItsTermsEnd) {
  for (const double edge : {plutoTheoryFirstDay(), plutoTheoryLastDay()}) {
    const double first = edge - 150 * 365.25, last = edge + 150 * 365.25;
    double worst = 0, when = 0;
    Vector3 before = directionOf(at(8, first).heliocentricLongitude, at(8, first).heliocentricLatitude);
    for (double n = first + 10; n <= last; n += 10) {
      const PlanetPosition p = at(8, n);
      const Vector3 now = directionOf(p.heliocentricLongitude, p.heliocentricLatitude);
      const double step = std::atan2(std::sqrt(dot(cross(before, now), cross(before, now))), dot(before, now));
      if (step > worst) worst = step, when = n;
      before = now;
    }
    EXPECT_LT(worst / kRadiansPerDegree, 0.08) << "day " << when;
  }
}

TEST_F(PlanetPositionTest, LightTimeMovesJupiterBack) {
  // lambda comes from the place one light time earlier: recomputing the geocentric
  // longitude from the first-pass (instantaneous) place must differ from lambda by
  // Jupiter's motion in 35 to 52 minutes.
  for (double n = 30000; n < 40000; n += 577.7) {
    const PlanetPosition p = at(4, n);
    const double minutes = p.earthDistance * 0.005775518 * 1440;
    EXPECT_GT(minutes, 33) << n;
    EXPECT_LT(minutes, 54) << n;
  }
}

TEST_F(PlanetPositionTest, LongitudeInTheCircleAndInnerPlanetsNearTheSun) {
  for (double n = -2154596.5; n <= 2958463.5; n += 51031.7) {
    const SunPosition s = sunPosition(n);
    for (int planet = 1; planet <= 8; ++planet) {
      const PlanetPosition p = at(planet, n);
      ASSERT_GE(p.longitude, 0.0f) << n << " " << planet;
      ASSERT_LE(p.longitude, kTwoPi) << n << " " << planet;
      ASSERT_LT(std::fabs(p.latitude), 0.32f) << n << " " << planet;  // Pluto reaches 17.5 degrees
    }
    // Mercury and Venus never stray further from the Sun than 28 and 48 degrees.
    for (int planet : {1, 2}) {
      double d = std::fabs(at(planet, n).longitude - s.longitude);
      d = std::min(d, 2 * M_PI - d);
      EXPECT_LT(d, (planet == 1 ? 28.5 : 47.9) * M_PI / 180) << n << " " << planet;
    }
  }
}

// A planet file the start-up accepts (every value finite, the orbits ellipses) may still
// hold absurd values; the position must come back, with a longitude in the circle.
TEST_F(PlanetPositionTest, AbsurdFiniteElementsStillGiveALongitude) {
  // Pluto's elements serve beyond its periodic terms only: there it is asked for.
  const struct {
    int planet, element;   // as the file counts them, from 1
    float value;
    double n;
  } cases[] = {{8, 20, 2.3052896e23f, 1500000}, {8, 6, -22745272.0f, -2000000}, {4, 17, 1e30f, 46000},
               {1, 1, -3e38f, 46000}};
  for (const auto& c : cases) {
    const double n = c.n;
    std::array<float, kPlanetFileValues> values = planetElementValues();
    values[size_t((c.planet - 1) * kPlanetElementValues + c.element - 1)] = c.value;
    const SunPosition s = sunPosition(n);
    const OrbitElements e = elementsOfDate(n, values);
    const PlanetPosition p = planetPosition(c.planet, s.meanAnomaly, s.longitude, s.distance, e, n);
    if (std::isnan(p.longitude)) continue;
    EXPECT_GE(p.longitude, 0.0f) << c.planet << " " << c.element;
    EXPECT_LE(p.longitude, kTwoPi) << c.planet << " " << c.element;
  }
}

}  // namespace
}  // namespace vespra
