// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/astro/calendar.h"

#include <gtest/gtest.h>

#include <string>

namespace vespra {
namespace {

// Checks the conversions between calendar dates, day numbers and the eleven-character date text,
// month first. A day number ending in .5 is 0h of a date, and 0.5 is 1 January 1900. Years B.C.
// are negative with no year 0, and 4 October 1582 is followed by 15 October. Tables of known days
// come first, then a walk over the whole range that compares both conversions with a calendar
// counted here, and last the text routines.
struct DayNumberCase {
  float day, month, year;
  double dayNumber;
};

TEST(DayNumberFromDate, KnownDays) {
  // The day may carry a fraction: day 0.5 of January 2000 is noon on 31 December 1999, 36524.0.
  // Neighbouring rows pin the joins: 4 and 15 October 1582 differ by one, as do 31 December 1 B.C.
  // and 1 January 1.
  const DayNumberCase cases[] = {
      {1, 1, 1990, 32872.5},     {0.5f, 1, 2000, 36524.0}, {1, 1, -4000, -2154596.5},
      {31, 12, 9999, 2958463.5}, {4, 10, 1582, -115860.5}, {15, 10, 1582, -115859.5},
      {1, 1, 1900, 0.5},         {31, 12, 1899, -0.5},     {1, 1, 1, -693596.5},
      {31, 12, -1, -693597.5},   {29, 2, -2, -694268.5},   {1, 3, -2, -694267.5},
      {29, 2, 2000, 36583.5},    {1, 3, 1900, 59.5},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dayNumberFromDate(c.day, c.month, c.year), c.dayNumber)
        << c.month << "-" << c.day << "-" << c.year;
}

// The limits equal the table's numbers for 1 January 4000 B.C. and 31 December 9999, so the range
// and the conversion must change together.
TEST(DayNumberFromDate, StartupLimitsAndEpoch) {
  EXPECT_EQ(minimumDayNumber(), -2154596.5);
  EXPECT_EQ(maximumDayNumber(), 2958463.5);
  EXPECT_EQ(catalogEpochDayNumber(), 36524.0);
}

// Day numbers that the calendar texts fold onto others: the Gregorian gap and the days
// that do not exist in 1, 5, 9 ... B.C.
struct FoldCase {
  const char* text;
  // Also the text expected when the shared day number is turned back into a date.
  const char* sameAs;
};

TEST(DayNumberFromDate, DatesThatDoNotExistFoldOntoRealOnes) {
  // A date inside the gap counts on from 4 October as if no days had been dropped, so 10 October
  // lands six days later, on the 20th.
  const FoldCase cases[] = {
      {"10-10-1582 ", "10-20-1582 "}, {"10-05-1582 ", "10-15-1582 "},
      {"10-14-1582 ", "10-24-1582 "}, {"02-29-0001B", "03-01-0001B"},
      {"02-29-0005B", "03-01-0005B"}, {"02-29-3997B", "03-01-3997B"},
  };
  for (const auto& c : cases) {
    const CalendarDate a = parseDate(c.text), b = parseDate(c.sameAs);
    const double n = dayNumberFromDate(a.day, a.month, a.year);
    EXPECT_EQ(n, dayNumberFromDate(b.day, b.month, b.year)) << c.text;
    const CalendarDate back = dateFromDayNumber(n);
    EXPECT_EQ(formatDate(back.day, back.month, back.year), c.sameAs) << c.text;
  }
}

TEST(DateFromDayNumber, KnownDays) {
  struct Case {
    double dayNumber;
    const char* text;
    float hours;
  };
  // The fraction past .5 gives the hours: 32872.75 is a quarter day after 0h, so 6. The row at
  // 2958464.25 shows that the last day still converts at 18h, beyond the day number of its 0h.
  const Case cases[] = {
      {32872.75, "01-01-1990 ", 6.0f},
      {-115859.5, "10-15-1582 ", 0.0f},
      {-115860.5, "10-04-1582 ", 0.0f},
      {-694268.5, "02-29-0002B", 0.0f},
      {-693597.5, "12-31-0001B", 0.0f},
      {-693596.5, "01-01-0001 ", 0.0f},
      {-693903.5, "02-28-0001B", 0.0f},
      {-693902.5, "03-01-0001B", 0.0f},
      {36524.0, "12-31-1999 ", 12.0f} /* the catalog epoch: January 0.5 */,
      {-2154596.5, "01-01-4000B", 0.0f},
      {2958463.5, "12-31-9999 ", 0.0f},
      {2958464.25, "12-31-9999 ", 18.0f},
  };
  for (const auto& c : cases) {
    const CalendarDate d = dateFromDayNumber(c.dayNumber);
    EXPECT_EQ(formatDate(d.day, d.month, d.year), c.text) << c.dayNumber;
    // Exact comparison works because these quarter and half days have exact binary values.
    EXPECT_EQ(d.hours, c.hours) << c.dayNumber;
  }
}

// Month lengths worked out apart from the tested routines, so that an error there is not repeated
// in the expected dates. The year must not be 0.
int daysInMonth(int month, int year) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month != 2) return kDays[month - 1];
  if (year < 0) return (-year) % 4 == 2 ? 29 : 28;  // 2, 6, 10 ... B.C. are leap years
  // Before 1582 every fourth year is a leap year, so 1500 has a 29 February. Only multiples of
  // four from 1584 on reach the century rule below, where 1700 has 28 days and 2000 has 29.
  if (year < 1582 || year % 4 != 0) return year % 4 == 0 ? 29 : 28;
  return (year % 100 != 0 || year % 400 == 0) ? 29 : 28;
}

// Walks every day of the supported range: each day number must give a real date, the
// date must give the day number back, and consecutive day numbers must be consecutive
// dates (so a consistent but shifted pair of routines cannot pass).
TEST(DateFromDayNumber, RoundTripOverTheWholeRange) {
  const double first = dayNumberFromDate(1, 1, -4000);
  const double last = dayNumberFromDate(31, 12, 9999);
  // The expected date is stepped on its own and never taken from a result, so one wrong conversion
  // does not spoil the days after it.
  int day = 1, month = 1, year = -4000;
  long failures = 0;
  // Steps of 1.0 from a half stay exact in a double at this size, so the loop meets its upper end
  // without drift: 5113061 days.
  for (double n = first; n <= last; n += 1.0) {
    const CalendarDate d = dateFromDayNumber(n);
    const bool ok = d.day == day && d.month == month && d.year == year && d.hours == 0.0f &&
                    dayNumberFromDate(d.day, d.month, d.year) == n;
    // All failures are counted, but only the first five are printed, to keep a systematic error
    // from flooding the output.
    if (!ok && ++failures <= 5)
      ADD_FAILURE() << "day number " << n << " gave " << d.month << "-" << d.day << "-" << d.year
                    << " h " << d.hours << ", expected " << month << "-" << day << "-" << year;
    // The next calendar day, skipping 5-14 October 1582 and year 0.
    if (year == 1582 && month == 10 && day == 4) {
      day = 15;
    } else if (++day > daysInMonth(month, year)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        year = year == -1 ? 1 : year + 1;
      }
    }
  }
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(year, 10000);  // the walk ended exactly after 31 December 9999
}

// The arguments run day, month, year, while the text puts the month first. The last column is B
// for a negative year and otherwise a blank, which keeps the length fixed.
TEST(FormatDate, Texts) {
  EXPECT_EQ(formatDate(4, 7, -44), "07-04-0044B");
  EXPECT_EQ(formatDate(4, 7, 1990), "07-04-1990 ");
  EXPECT_EQ(formatDate(15, 3, -44), "03-15-0044B");
  EXPECT_EQ(formatDate(31, 12, 9999), "12-31-9999 ");
  EXPECT_EQ(formatDate(1, 1, -4000), "01-01-4000B");
}

TEST(ParseDate, Texts) {
  struct Case {
    const char* text;
    float day, month, year;
  };
  // The era letter is accepted in lower case too, and makes the year negative.
  const Case cases[] = {
      {"03-15-0044B", 15, 3, -44},  {"07-04-1990 ", 4, 7, 1990}, {"12-31-9999 ", 31, 12, 9999},
      {"01-01-4000b", 1, 1, -4000}, {"02-29-0002B", 29, 2, -2},
  };
  for (const auto& c : cases) {
    const CalendarDate d = parseDate(c.text);
    EXPECT_EQ(d.day, c.day) << c.text;
    EXPECT_EQ(d.month, c.month) << c.text;
    EXPECT_EQ(d.year, c.year) << c.text;
  }
}

TEST(ShiftDateText, MovesWithinTheLimitsOnly) {
  const double lo = minimumDayNumber(), hi = maximumDayNumber();
  struct Case {
    const char* before;
    int days;
    const char* after;
  };
  // A step past either limit leaves the text as it was. Other steps go by day number, so they
  // cross the 1582 gap, the missing year 0 and the leap days correctly: 28 February 2 B.C. is
  // followed by the 29th, but 28 February 1 B.C. by 1 March.
  const Case cases[] = {
      {"12-31-9999 ", 1, "12-31-9999 "}, {"01-01-4000B", -1, "01-01-4000B"},
      {"12-31-1999 ", 1, "01-01-2000 "}, {"01-01-0001 ", -1, "12-31-0001B"},
      {"12-31-0001B", 1, "01-01-0001 "}, {"10-04-1582 ", 1, "10-15-1582 "},
      {"02-28-0002B", 1, "02-29-0002B"}, {"02-28-0001B", 1, "03-01-0001B"},
      {"12-30-9999 ", 1, "12-31-9999 "}, {"03-01-2000 ", -1, "02-29-2000 "},
  };
  for (const auto& c : cases) {
    std::string text = c.before;
    // The text is changed in place, hence the fresh copy for each row.
    shiftDateText(text, lo, hi, static_cast<int16_t>(c.days));
    EXPECT_EQ(text, c.after) << c.before << " " << c.days;
  }
}

}  // namespace
}  // namespace vespra
