// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/astro/sidereal.h"

#include <gtest/gtest.h>

#include "vespra/astro/calendar.h"
#include "vespra/astro/clocktime.h"

namespace vespra {
namespace {

class SiderealTest : public ::testing::Test {
 protected:
  void SetUp() override {
    greenwichSiderealCache() = SiderealCache{};
    clockFromSiderealCache() = SiderealCache{};
  }
};

// The Earth rotation angle with the long-term precession gives the IAU 2006 values (ERFA's
// eraGmst06: 6.6922419 h and 4.6537284 h); Newcomb's expression gave 6.69221 h for the first.
TEST_F(SiderealTest, PublishedExamples) {
  EXPECT_NEAR(greenwichSiderealTime(32872.5, 1990, 0.0f), 6.6922419f, 1E-6);
  EXPECT_EQ(formatClockTime(greenwichSiderealTime(32872.5, 1990, 0.0f)), "06:41:32");
  const double n = dayNumberFromDate(22, 4, 1980);
  EXPECT_NEAR(greenwichSiderealTime(n + 14.6 / 24.0, 1980, 14.6f), 4.6537284f, 2E-5);   // the ratio of the two days, 1.002737, as stored
}

TEST_F(SiderealTest, OneSiderealDayPerSolarDay) {
  // Over a day the clock gains 3m 56s on the sidereal time of 0h.
  const float a = greenwichSiderealTime(32872.5, 1990, 0.0f);
  const float b = greenwichSiderealTime(32873.5, 1990, 0.0f);
  EXPECT_NEAR(b - a, 0.0657098f, 2E-5);
}

TEST_F(SiderealTest, RemembersTheDayNotTheYear) {
  // Within one UT day the cached sidereal time of 0h is used whatever year is passed.
  const float right = greenwichSiderealTime(32872.5, 1990, 6.0f);
  EXPECT_EQ(greenwichSiderealTime(32872.75, 1900, 6.0f), right);
  EXPECT_EQ(greenwichSiderealCache().d0, 32872.5f);
  // A new day recomputes; the year plays no part in it.
  const float other = greenwichSiderealTime(32873.5, 1990, 6.0f);
  EXPECT_NE(other, right);
  greenwichSiderealCache() = SiderealCache{};
  EXPECT_EQ(greenwichSiderealTime(32873.5, 1900, 6.0f), other);
}

// Also for sidereal times that come before the day's sidereal time of 0h (here from about
// 9h UT on): they are reached 24 sidereal hours later, not 24 clock hours (which would put
// the clock 3m 56s late).
TEST_F(SiderealTest, ClockTimeInvertsSiderealTime) {
  const double n = dayNumberFromDate(22, 4, 1980);
  for (float ut : {0.5f, 3.0f, 9.25f, 14.6f, 20.0f, 23.5f}) {
    const float gst = greenwichSiderealTime(n, 1980, ut);
    EXPECT_NEAR(clockTimeFromSidereal(n, 1980, gst, 0.0f), ut, 2E-5) << ut;
    float local = clockTimeFromSidereal(n, 1980, gst, -5.0f);
    float expected = ut - 5.0f;
    if (expected < 0) expected += 24.0f;
    EXPECT_NEAR(local, expected, 2E-5) << ut;
  }
}

TEST_F(SiderealTest, ClockCacheIsSeparate) {
  greenwichSiderealTime(32872.5, 1990, 0.0f);
  EXPECT_EQ(clockFromSiderealCache().d0, 0.0f);
  clockTimeFromSidereal(40000.5, 2009, 1.0f, 0.0f);
  EXPECT_EQ(clockFromSiderealCache().d0, 40000.5f);
  EXPECT_EQ(greenwichSiderealCache().d0, 32872.5f);
}

TEST_F(SiderealTest, CurrentInstantFromLocalSettings) {
  ObserverSettings o;
  o.date = "12-31-1989 ";
  o.localTime = 19.0f;
  o.zoneOffset = -5.0f;
  const Instant now = currentInstant(o);
  EXPECT_EQ(now.dayNumber, 32872.5);
  // The year of the local date (1989) enters the sidereal time of the UT date.
  EXPECT_NEAR(now.gst, 6.69221f, 5E-5);

  o.date = "04-22-1980 ";
  o.localTime = 15.6f;
  o.zoneOffset = 1.0f;
  const Instant later = currentInstant(o);
  EXPECT_NEAR(later.dayNumber, dayNumberFromDate(22, 4, 1980) + 14.6 / 24.0, 1E-6);
  EXPECT_NEAR(later.gst, 4.65372f, 1E-5);
}

}  // namespace
}  // namespace vespra
