// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "vespra/astro/constants.h"
#include "vespra/solar/kepler.h"
#include "vespra/solar/nutation.h"
#include "vespra/solar/sun.h"

namespace vespra {
namespace {

TEST(SolveKepler, CircularOrbitGivesTheMeanAnomaly) {
  for (float m : {0.0f, 0.5f, 2.0f, 3.0f, 4.0f, 6.0f, -1.0f, 7.5f, 100.0f}) {
    const KeplerSolution k = solveKepler(m, 0.0f);
    const float reduced = m - std::floor(m / kTwoPi) * kTwoPi;
    EXPECT_NEAR(k.eccentricAnomaly, reduced, 1E-5) << m;
    EXPECT_NEAR(k.trueAnomaly, 2.0 * std::atan(std::tan(reduced / 2.0)), 1E-5) << m;
    EXPECT_GE(k.eccentricAnomaly, 0.0f);
    EXPECT_LT(k.eccentricAnomaly, kTwoPi);
  }
}

TEST(SolveKepler, MercuryConverges) {
  const KeplerSolution k = solveKepler(3.0f, 0.2056f);
  EXPECT_LT(std::fabs(k.eccentricAnomaly - 0.2056 * std::sin(k.eccentricAnomaly) - 3.0), 1E-6);
  // The true anomaly belongs to that eccentric anomaly.
  const double nu = 2 * std::atan(std::sqrt(1.2056 / 0.7944) * std::tan(k.eccentricAnomaly / 2));
  EXPECT_NEAR(k.trueAnomaly, nu, 1E-6);
}

// The iteration has no limit of its own, so it must settle for every mean anomaly of the
// planets' (and some larger) eccentricities; a failure here shows as a hang.
TEST(SolveKepler, SettlesAllRoundTheOrbit) {
  for (float e : {0.0068f, 0.0167f, 0.0485f, 0.0557f, 0.0934f, 0.2056f, 0.2552f, 0.5f, 0.8f}) {
    for (int i = 0; i <= 20000; ++i) {
      const float m = -7.0f + i * (20.0f / 20000);
      const KeplerSolution k = solveKepler(m, e);
      const double reduced = m - std::floor(m / kTwoPi) * static_cast<double>(kTwoPi);
      ASSERT_LT(std::fabs(k.eccentricAnomaly - e * std::sin(k.eccentricAnomaly) - reduced), 3E-6)
          << m << " " << e;
    }
  }
}

TEST(SunPosition, AtTheStartOfTheCentury) {
  const SunPosition s = sunPosition(0.0);
  // VSOP87: 279.6447 degrees (the classical series of the design gave 279.6387).
  EXPECT_NEAR(s.longitude, 4.88072f, 2E-5);
  EXPECT_NEAR(s.distance, 0.983268f, 2E-6);
  // The mean anomaly of the modern theory: 357.5291 - 35999.0503 degrees a century back.
  EXPECT_NEAR(s.meanAnomaly, 358.47881 * kRadiansPerDegree, 1E-5);
}

TEST(SunPosition, LongitudeStaysInTheCircle) {
  for (double n = -2154596.5; n <= 2958463.5; n += 9973.37) {
    const SunPosition s = sunPosition(n);
    EXPECT_GE(s.longitude, 0.0f) << n;
    EXPECT_LE(s.longitude, kTwoPi) << n;
    EXPECT_GT(s.distance, 0.98f) << n;
    EXPECT_LT(s.distance, 1.02f) << n;
  }
}

TEST(Nutation, ComputesOncePerDayNumber) {
  nutationCache() = NutationCache{};
  const Nutation first = nutation(33000.25);
  EXPECT_TRUE(nutationCache().valid);
  EXPECT_EQ(nutationCache().dayNumber, 33000.25);
  // Planting a value shows that the same day number is answered from the cache ...
  nutationCache().value = Nutation{1.0f, 2.0f};
  EXPECT_EQ(nutation(33000.25).obliquity, 1.0f);
  EXPECT_EQ(nutation(33000.25).longitude, 2.0f);
  // ... and that another day number is computed afresh.
  const Nutation other = nutation(33000.5);
  EXPECT_NE(other.obliquity, 1.0f);
  EXPECT_EQ(nutation(33000.25).obliquity, first.obliquity);
  EXPECT_EQ(nutation(33000.25).longitude, first.longitude);
}

TEST(Nutation, SizeOfTheTerms) {
  // The main term follows the node: about 17.2" in longitude and 9.2" in obliquity.
  double maxPsi = 0, maxEps = 0;
  for (double n = 30000; n < 37000; n += 7.3) {
    const Nutation nu = nutation(n);
    maxPsi = std::max(maxPsi, std::fabs(nu.longitude * 3600.0));
    maxEps = std::max(maxEps, std::fabs(nu.obliquity * 3600.0));
  }
  EXPECT_NEAR(maxPsi, 18.5, 1.5);
  EXPECT_NEAR(maxEps, 9.9, 0.8);
}

}  // namespace
}  // namespace vespra
