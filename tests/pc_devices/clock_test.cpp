// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "pc/clock.h"

namespace {

// The checks here use EXPECT because ASSERT can't be used in a function that returns a value.
pc::Clock virtualAt(const char* text) {
  pc::Clock c;
  c.setVirtual(true);
  EXPECT_TRUE(c.startAt(text)) << text;
  return c;
}

TEST(Clock, StartsWhereToldAndMovesOnlyWhenAdvanced) {
  pc::Clock c = virtualAt("2024-03-01 13:45:07");
  const pc::DateTime t = c.now();
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.hour, 13);
  EXPECT_EQ(t.minute, 45);
  EXPECT_EQ(t.second, 7);
  EXPECT_EQ(t.hundredths, 0);
  EXPECT_EQ(t.weekday, 5);   // a Friday
  EXPECT_DOUBLE_EQ(c.secondsSinceMidnight(), 13 * 3600 + 45 * 60 + 7);
  EXPECT_DOUBLE_EQ(c.secondsSinceMidnight(), 13 * 3600 + 45 * 60 + 7) << "no time passes by itself";
  c.advance(0.25);
  // A quarter second is exact in binary, so the sum, 49507.25, and the 25 hundredths are too.
  EXPECT_DOUBLE_EQ(c.secondsSinceMidnight(), 13 * 3600 + 45 * 60 + 7.25);
  EXPECT_EQ(c.now().hundredths, 25);
}

TEST(Clock, HundredthsCountExactlyInSmallSteps) {
  pc::Clock c = virtualAt("2024-03-01 10:00:00");
  // 0.01 has no exact binary form, so 99 added steps could end just under 0.99 and be cut to 98
  // hundredths. The count must still be 99, and the next step must carry to second 1.
  for (int i = 0; i < 99; ++i) c.advance(0.01);
  EXPECT_EQ(c.now().second, 0);
  EXPECT_EQ(c.now().hundredths, 99);
  c.advance(0.01);
  EXPECT_EQ(c.now().second, 1);
  EXPECT_EQ(c.now().hundredths, 0);
}

TEST(Clock, TimerWrapsAtMidnightAndTheDateMovesOn) {
  pc::Clock c = virtualAt("2023-12-31 23:59:59");
  EXPECT_EQ(c.ticksSinceMidnight(), 1573024u);   // 86399 s at 1193182/65536 ticks a second
  c.advance(1.5);
  // 1.5 s after 23:59:59 is 0.5 s into the new day, and 0.5 s at about 18.2 ticks a second is 9.1,
  // cut to 9.
  EXPECT_DOUBLE_EQ(c.secondsSinceMidnight(), 0.5);
  EXPECT_EQ(c.ticksSinceMidnight(), 9u);
  const pc::DateTime t = c.now();
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.hundredths, 50);
  EXPECT_EQ(t.weekday, 1);   // a Monday
}

TEST(Clock, LeapDaysAndOldDates) {
  pc::Clock c = virtualAt("2024-02-28 23:59:59");
  c.advance(1);
  EXPECT_EQ(c.now().month, 2);
  EXPECT_EQ(c.now().day, 29);
  c = virtualAt("1960-06-15 06:00:00");   // before 1970
  EXPECT_EQ(c.now().year, 1960);
  EXPECT_EQ(c.now().day, 15);
  EXPECT_EQ(c.now().weekday, 3);   // a Wednesday
  EXPECT_DOUBLE_EQ(c.secondsSinceMidnight(), 6 * 3600);
}

TEST(Clock, RejectsMalformedStartTexts) {
  // The texts cover a missing leading zero, values out of range, days their month lacks, a wrong
  // separator, missing seconds, a trailing space and letters for digits.
  for (const char* bad : {"2024-3-01 10:00:00", "2024-13-01 10:00:00", "2023-02-29 10:00:00",
                          "2024-04-31 10:00:00", "2024-01-01 24:00:00", "2024-01-01 10:60:00",
                          "2024-01-01 10:00:60", "2024-01-01T10:00:00", "2024-01-01 10:00",
                          "2024-01-01 10:00:00 ", "yyyy-01-01 10:00:00"}) {
    pc::Clock c;
    c.setVirtual(true);
    // A known time set beforehand shows up a rejected text that was partly applied.
    c.setEpochSeconds(1000);
    EXPECT_FALSE(c.startAt(bad)) << bad;
    EXPECT_DOUBLE_EQ(c.epochSeconds(), 1000) << "a bad text leaves the clock alone: " << bad;
  }
}

TEST(Clock, HandsItsTimeOnThroughEpochSeconds) {
  pc::Clock parent = virtualAt("2024-03-01 13:45:07");
  parent.advance(12.34);
  pc::Clock child;
  child.setVirtual(true);
  // The fraction must survive the handover: 7 s plus 12.34 s gives second 19 and hundredths 34.
  child.setEpochSeconds(parent.epochSeconds());
  EXPECT_EQ(child.now().second, 19);
  EXPECT_EQ(child.now().hundredths, 34);
  EXPECT_DOUBLE_EQ(child.epochSeconds(), parent.epochSeconds());
}

TEST(Clock, RealClockRunsFromItsStartAndIgnoresAdvance) {
  pc::Clock c;
  ASSERT_FALSE(c.isVirtual());
  ASSERT_TRUE(c.startAt("2024-03-01 12:00:00"));
  // Had this hour counted, the reading would be about 46800 s, far past the upper bound of 43260;
  // the 60 s of slack is for a slow machine.
  c.advance(3600);
  const double s = c.secondsSinceMidnight();
  EXPECT_GE(s, 12 * 3600.0);
  EXPECT_LT(s, 12 * 3600.0 + 60);
  // Turning virtual keeps the time where it is.
  c.setVirtual(true);
  // Read after the switch to virtual, when time no longer runs by itself, so the sum below can be
  // compared exactly.
  const double frozen = c.epochSeconds();
  c.advance(2);
  EXPECT_DOUBLE_EQ(c.epochSeconds(), frozen + 2);
}

}  // namespace
