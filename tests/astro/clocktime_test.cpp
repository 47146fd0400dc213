// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/astro/clocktime.h"

#include <gtest/gtest.h>

#include "vespra/astro/calendar.h"

namespace vespra {
namespace {

// Covers clock times and sexagesimal splitting: a value is broken into whole, minutes and rounded
// seconds, written as a clock text, read back, and moved from local to universal time along with
// its day number. The sign is kept apart from the parts, because -0.5 has a whole part of 0 that
// could not carry it.
TEST(SplitSexagesimal, RoundsSecondsAndCarries) {
  struct Case {
    float value;
    int whole, minutes, seconds;
    const char* sign;
  };
  // 23.99999 is 23h 59m 59.96s, and its seconds round to 60 and carry up to 24, which is not
  // wrapped to 0.
  const Case cases[] = {
      {10.5f, 10, 30, 0, "+"},        {-0.5f, 0, 30, 0, "-"},
      {23.99999f, 24, 0, 0, "+"},  // seconds carry into minutes into hours
      {359.9999f, 0, 0, 0, "+"},   // only above 359 does the whole part wrap
      {359.5f, 359, 30, 0, "+"},      {40.7589f, 40, 45, 32, "+"},
      {-73.9856f, 73, 59, 8, "-"},    {6.69221f, 6, 41, 32, "+"},
      {1.0f / 120.0f, 0, 0, 30, "+"}, {0.0f, 0, 0, 0, "+"},
  };
  for (const auto& c : cases) {
    const Sexagesimal s = splitSexagesimal(c.value);
    EXPECT_EQ(s.whole, c.whole) << c.value;
    EXPECT_EQ(s.minutes, c.minutes) << c.value;
    EXPECT_EQ(s.seconds, c.seconds) << c.value;
    EXPECT_EQ(s.sign, c.sign) << c.value;
  }
}

TEST(FormatClockTime, Texts) {
  EXPECT_EQ(formatClockTime(23.99999f), "24:00:00");
  EXPECT_EQ(formatClockTime(6.69221f), "06:41:32");
  EXPECT_EQ(formatClockTime(0.0f), "00:00:00");
  EXPECT_EQ(formatClockTime(12.5083f), "12:30:30");
  EXPECT_EQ(formatClockTime(-1.5f), "01:30:00");  // the sign is not shown
}

TEST(ParseClockTime, Texts) {
  EXPECT_FLOAT_EQ(parseClockTime("06:41:32"), 6.0f + 41.0f / 60.0f + 32.0f / 3600.0f);
  EXPECT_EQ(parseClockTime("00:00:00"), 0.0f);
  EXPECT_EQ(parseClockTime("23:30:00"), 23.5f);
  // 14.25 is exactly 14:15:00, so nothing is lost to the rounding of seconds.
  EXPECT_EQ(parseClockTime(formatClockTime(14.25f)), 14.25f);
}

TEST(LocalToUniversal, OneDayAdjustmentEachWay) {
  struct Case {
    float hours, offset;
    float ut;
    double dayShift;
  };
  // Universal time is local time minus the offset: 22.5 + 5 = 27.5 becomes 3.5 on the next day,
  // and 1 - 3 = -2 becomes 22 on the day before. Exactly 24 already counts as 0h of the next day,
  // while exactly 0 stays.
  const Case cases[] = {
      {22.5f, -5.0f, 3.5f, 1.0}, {1.0f, 3.0f, 22.0f, -1.0}, {12.0f, -5.0f, 17.0f, 0.0},
      {19.0f, -5.0f, 0.0f, 1.0}, {0.0f, 0.0f, 0.0f, 0.0},   {5.0f, 5.0f, 0.0f, 0.0},
  };
  for (const auto& c : cases) {
    // Both the time and the day number are changed by the call, so each row starts from new
    // copies.
    float t = c.hours;
    double n = 32872.5;
    localToUniversal(t, n, c.offset);
    EXPECT_EQ(t, c.ut) << c.hours << " " << c.offset;
    EXPECT_EQ(n, 32872.5 + c.dayShift) << c.hours << " " << c.offset;
  }
}

TEST(LocalDateTimeText, ShowsTheLocalDateAndTime) {
  // 0h UT on 1 January 1990 is 19:00 on 31 December 1989 in EST.
  EXPECT_EQ(localDateTimeText(32872.5, -5.0f), "12-31-1989  19:00:00");
  EXPECT_EQ(localDateTimeText(32872.75, 0.0f), "01-01-1990  06:00:00");
}

}  // namespace
}  // namespace vespra
