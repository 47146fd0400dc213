// SPDX-License-Identifier: GPL-3.0-or-later
// The date, time and zone entries of the status screen.
#include <cmath>

#include "tests/status/status_fixture.h"
#include "vespra/astro/clocktime.h"
#include "vespra/settings/timeentry.h"

namespace vespra::testing {
namespace {

using EntryTest = StatusTest;

// Plays typed keys into the date, time and zone prompts and checks what comes back. A table row
// holds starting values, keys and the expected outcome; the loop clears the row before with
// forget(), queues the keys and then calls the entry routine, which reads them and edits its
// arguments in place. A flag of -1 means the value changed, 0 that it did not, and a refused entry
// beeps once and leaves the prompt open. Screen checks after the loops read what the last row
// left.
struct DateCase {
  const char* name;
  // Eleven characters: MM-DD-YYYY and an era mark, a blank for A.D. or B for B.C.
  const char* date;    // before
  const char* typed;   // keys; a refused entry is followed by Esc
  const char* result;  // after
  int16_t changed;
  size_t beeps;
};

TEST_F(EntryTest, DateEntries) {
  // +365 from 01-01-2025 ends on 01-01-2026 because 2025 has no leap day, and 02-30-1990 runs two
  // days past February's 28 to 03-02. The day before 01-01-0001 is 12-31-0001B, as there is no
  // year 0. The limits themselves are accepted; one day further out is refused.
  const DateCase cases[] = {
      {"month and day keep the year", "06-15-2026 ", "12-25\r", "12-25-2026 ", -1, 0},
      {"two-digit years are 19xx", "06-15-2026 ", "12-25-90\r", "12-25-1990 ", -1, 0},
      {"a B.C. year is never moved", "06-15-2026 ", "1-1-44B\r", "01-01-0044B", -1, 0},
      {"slashes separate too", "06-15-2026 ", "7/4/1776\r", "07-04-1776 ", -1, 0},
      {"+ alone is a day on", "12-31-1999 ", "+\r", "01-01-2000 ", -1, 0},
      {"- alone is a day back", "03-01-2000 ", "-\r", "02-29-2000 ", -1, 0},
      {"+365 days", "01-01-2025 ", "+365\r", "01-01-2026 ", -1, 0},
      {"back across the year 0", "01-01-0001 ", "-1\r", "12-31-0001B", -1, 0},
      {"a day past the month rolls on", "06-15-2026 ", "02-30-1990\r", "03-02-1990 ", -1, 0},
      {"the first day", "06-15-2026 ", "01-01-4000B\r", "01-01-4000B", -1, 0},
      {"the last day", "06-15-2026 ", "12-31-9999\r", "12-31-9999 ", -1, 0},
      {"after the last day", "06-15-2026 ", "1-1-10000\r\x1B", "06-15-2026 ", 0, 1},
      {"before the first day", "06-15-2026 ", "12-31-4001B\r\x1B", "06-15-2026 ", 0, 1},
      {"a day back from the first day", "01-01-4000B", "-\r\x1B", "01-01-4000B", 0, 1},
      {"a point", "06-15-2026 ", "12.25.2000\r\x1B", "06-15-2026 ", 0, 1},
      {"a letter", "06-15-2026 ", "12-2X-2000\r\x1B", "06-15-2026 ", 0, 1},
      {"no separator", "06-15-2026 ", "1225\r\x1B", "06-15-2026 ", 0, 1},
      {"month 13", "06-15-2026 ", "13-01-2000\r\x1B", "06-15-2026 ", 0, 1},
      {"year 0", "06-15-2026 ", "1-1-0\r\x1B", "06-15-2026 ", 0, 1},
      {"a huge move", "06-15-2026 ", "+9999999999\r\x1B", "06-15-2026 ", 0, 1},
      {"refused, then taken", "06-15-2026 ", "99-99\r7-4\r", "07-04-2026 ", -1, 1},
      {"Enter takes the DOS date", "01-01-1900 ", "\r", "06-15-2026 ", -1, 0},
      {"the same date is no change", "06-15-2026 ", "6-15-2026\r", "06-15-2026 ", 0, 0},
      {"Esc", "06-15-2026 ", "\x1B", "06-15-2026 ", 0, 0},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.name);
    forget();
    keys(c.typed);
    std::string date = c.date;
    int16_t changed = 0;
    enterDate(date, changed);
    EXPECT_EQ(date, c.result);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(beeps(), c.beeps);
    // Leftover keys mean the prompt closed too early: had a refused date been taken, the Esc after
    // it would still be queued.
    EXPECT_TRUE(host.steps.empty());
  }
  EXPECT_EQ(textAt(18, 34, 36), "  Limits: 01-01-4000B to 12-31-9999 ");
}

// Times are hours since midnight, so 12:30 is 12.5. The date goes along because a signed entry
// counts minutes and can carry the time into another day.
struct TimeCase {
  const char* name;
  float time;
  const char* date;
  const char* typed;
  float result;
  const char* resultDate;
  int16_t changed;
  size_t beeps;
};

TEST_F(EntryTest, TimeEntries) {
  // +1800 is 30 hours: 23 + 30 = 53, two days and 5 hours, hence 06-17 at 5. Backwards, 1 - 30 =
  // -29 is 19 o'clock two days earlier. One minute more than +1800 is refused.
  const TimeCase cases[] = {
      {"hours and minutes", 3, "06-15-2026 ", "12:30\r", 12.5f, "06-15-2026 ", -1, 0},
      {"decimal hours", 3, "06-15-2026 ", "12.5\r", 12.5f, "06-15-2026 ", -1, 0},
      {"with seconds", 3, "06-15-2026 ", "12:30:15\r", 12.504167f, "06-15-2026 ", -1, 0},
      {"midnight", 3, "06-15-2026 ", "0\r", 0.0f, "06-15-2026 ", -1, 0},
      {"24:00 is refused", 3, "06-15-2026 ", "24:00\r\x1B", 3, "06-15-2026 ", 0, 1},
      {"a letter is refused", 3, "06-15-2026 ", "12:3A\r\x1B", 3, "06-15-2026 ", 0, 1},
      {"+90 across midnight", 23, "06-15-2026 ", "+90\r", 0.5f, "06-16-2026 ", -1, 0},
      {"-1 across midnight", 0, "01-01-2000 ", "-1\r", 23 + 59 / 60.0f, "12-31-1999 ", -1, 0},
      {"+ alone is a minute", 10, "06-15-2026 ", "+\r", 10 + 1 / 60.0f, "06-15-2026 ", -1, 0},
      {"+1800 crosses two midnights", 23, "06-15-2026 ", "+1800\r", 5, "06-17-2026 ", -1, 0},
      {"-1800 back two midnights", 1, "06-15-2026 ", "-1800\r", 19, "06-13-2026 ", -1, 0},
      {"+1801 is refused", 10, "06-15-2026 ", "+1801\r\x1B", 10, "06-15-2026 ", 0, 1},
      {"past the last day is refused", 23, "12-31-9999 ", "+90\r\x1B", 23, "12-31-9999 ", 0, 1},
      {"before the first day is refused", 0, "01-01-4000B", "-1\r\x1B", 0, "01-01-4000B", 0, 1},
      {"Enter takes the DOS time", 3, "06-15-2026 ", "\r", 21.5f, "06-15-2026 ", -1, 0},
      {"Esc", 3, "06-15-2026 ", "\x1B", 3, "06-15-2026 ", 0, 0},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.name);
    forget();
    keys(c.typed);
    float t = c.time;
    std::string date = c.date;
    int16_t changed = 0;
    const ObserverSettings& o = observerSettings;
    // The day limits matter when minutes carry the date: 90 minutes after 23:00 on 12-31-9999
    // falls on the next day, so time and date both stay put.
    enterTime(t, date, o.minDayNumber, o.maxDayNumber, changed);
    EXPECT_NEAR(t, c.result, 2 / 3600.0);   // the DOS clock runs on while keys are typed
    EXPECT_EQ(date, c.resultDate);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(beeps(), c.beeps);
  }
}

TEST_F(EntryTest, ZoneOffsets) {
  // 99 is the answer for a name that gives no offset. A known three-letter name counts even with
  // more after it, as in ESTX, but a part of one, ES, does not. GMT takes a number up to 12, so
  // GMT+12.5 gets 99.
  const struct {
    const char* name;
    float offset;
  } cases[] = {{"GMT", 0},    {"GMT-3.5", -3.5f}, {"GMT+12", 12},  {"GMT+12.5", 99}, {"GMTX", 0},
               {"EST", -5},   {"EDT", -4},        {"CST", -6},     {"CDT", -5},      {"MST", -7},
               {"MDT", -6},   {"PST", -8},        {"PDT", -7},     {"HST", -10},     {"ESTX", -5},
               {"HDT", 99},   {"XYZ", 99},        {"", 99},        {"ES", 99}};
  for (const auto& c : cases) EXPECT_EQ(lookupZoneOffset(c.name), c.offset) << c.name;
}

TEST_F(EntryTest, ZoneEntries) {
  const struct {
    const char* name;
    const char* typed;
    const char* zone;
    float offset;
    // Three outcomes: a taken zone sets changed, Esc sets cancelled, and Enter on an empty line
    // leaves both 0.
    int16_t changed, cancelled;
    size_t beeps;
  } cases[] = {
      {"lower case", "est\r", "EST", -5, -1, 0, 0},
      {"a custom offset", "gmt+5.5\r", "GMT+5.5", 5.5f, -1, 0, 0},
      {"beyond 12 hours", "GMT+13\r\x1B", "MST", -7, 0, -1, 1},
      {"not a zone", "XYZ\r\x1B", "MST", -7, 0, -1, 1},
      {"a longer name of the table", "ESTX\r", "ESTX", -5, -1, 0, 0},
      {"Enter keeps the zone", "\r", "MST", -7, 0, 0, 0},
      {"Esc", "\x1B", "MST", -7, 0, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    forget();
    keys(c.typed);
    std::string zone = "MST";
    float offset = -7;
    // A flag the routine did not clear would stay -1 and fail the row for plain Enter, which
    // expects 0 twice.
    int16_t changed = -1, cancelled = -1;   // both are cleared on entry
    enterTimeZone(zone, offset, changed, cancelled);
    EXPECT_EQ(zone, c.zone);
    EXPECT_EQ(offset, c.offset);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(cancelled, c.cancelled);
    EXPECT_EQ(beeps(), c.beeps);
  }
  EXPECT_EQ(textAt(15, 34, 10), "Time zone:");
  EXPECT_EQ(textAt(15, 54, 5), "(MST)");
}

}  // namespace
}  // namespace vespra::testing
