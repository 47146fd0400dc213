// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/settings/timeentry.h"

#include <cmath>

#include "vespra/astro/calendar.h"
#include "vespra/astro/clocktime.h"
#include "vespra/console/support.h"
#include "vespra/platform/basictext.h"
#include "vespra/settings/statusframe.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// Reads a new date, clock time or time zone in the data-entry panel. Each entry loops: Esc returns
// without storing, a refused text beeps and asks again, an accepted one ends the loop. dateOfEntry
// and timeOfEntry turn the text into a value, while enterDate and enterTime print, read and store
// around them. A time that crosses midnight hands its days to shiftDateText. enterTimeZone clears
// the panel itself; the other two write into it as they find it.
constexpr char kEsc = 27;

void printLines(int column, std::initializer_list<std::pair<int, const char*>> lines) {
  Platform& p = platform();
  for (const auto& [row, text] : lines) {
    p.locate(row, column);
    p.print(text);
  }
}

// An empty range passes, which lets a lone + or - through as a move of one.
bool allOf(std::string_view text, size_t from, size_t to, std::string_view allowed) {
  for (size_t i = from; i < to; ++i) {
    const char c = text[i];
    if (!(c >= '0' && c <= '9') && allowed.find(c) == std::string_view::npos) return false;
  }
  return true;
}

bool isBC(std::string_view yearText) {
  return !yearText.empty() && (yearText.back() == 'B' || yearText.back() == 'b');
}

}  // namespace

bool dateOfEntry(std::string text, const std::string& current, CalendarDate& result) {
  // The date in force supplies the year when only month and day are typed, and the start for a
  // relative move.
  const CalendarDate old = parseDate(current);
  float day = old.day, month = old.month, year = old.year;
  char sign = 0;
  if (text.empty()) {
    text = platform().date();
  } else {
    sign = text[0];
    // A leading + and a trailing B are left out of the check, since neither is allowed further
    // inside; a minus passes as a separator anyway.
    const size_t from = sign == '+' ? 1 : 0;
    const size_t to = text.size() - (text.back() == 'B' ? 1 : 0);
    if (!allOf(text, from, to, "-/")) return false;
  }
  // The whole span of the calendar: a longer move cannot land inside it.
  const double span = maximumDayNumber() - minimumDayNumber();
  if (sign == '+' || sign == '-') {
    double n = numberValue(text);
    if (n == 0) n = sign == '+' ? 1 : -1;
    if (std::fabs(n) > span) return false;
    // Day numbers carry the move over month and year ends: 12-31-1999 with +1 gives 01-01-2000.
    result = dateFromDayNumber(dayNumberFromDate(day, month, year) + n);
  } else {
    size_t first = text.find('-');
    if (first == std::string::npos) first = text.find('/');
    if (first == std::string::npos) return false;
    size_t second = text.find('-', first + 1);
    if (second == std::string::npos) second = text.find('/', first + 1);
    if (second != std::string::npos) {
      std::string yearText = text.substr(second + 1);
      const bool bc = isBC(yearText);
      // 85 becomes 1985, but 5B, also two characters, stays 5 B.C. and becomes -5.
      if (yearText.size() == 2 && !bc) yearText = "19" + yearText;
      year = float(numberValue(yearText));
      if (bc) year = -year;
    }
    // numberValue stops at the separator: 12-25-1990 gives month 12 here and day 25 from the text
    // after it.
    month = float(numberValue(text));
    day = float(numberValue(std::string_view(text).substr(first + 1)));
    // What was typed must be a date of the calendar before it is rolled (02-30 gives
    // 2 March, but 13-01 or 01-45 is refused).
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < -4000 || year > 9999 || year == 0)
      return false;
    result = dateFromDayNumber(dayNumberFromDate(day, month, year));
  }
  // Checked again, since a move within the span can still end outside the calendar.
  return result.month >= 1 && result.month <= 12 && result.day >= 1 && result.day <= 31 &&
         result.year >= -4000 && result.year <= 9999 && result.year != 0;
}

float timeOfEntry(std::string text, float localTime, int& days) {
  days = 0;
  if (text.empty()) {
    text = platform().time();
  } else {
    const bool relative = text[0] == '+' || text[0] == '-';
    if (!allOf(text, relative ? 1 : 0, text.size(), ":.")) return -1;
  }
  if (text[0] != '+' && text[0] != '-') {
    // 10:30:36 gives 10 + 36/3600 + 30/60 = 10.51 hours, the same as typing 10.51. The range is
    // left to enterTime, so 25:00 comes back as 25.
    float t = float(numberValue(text));
    if (const size_t c1 = text.find(':'); c1 != std::string::npos) {
      if (const size_t c2 = text.find(':', c1 + 1); c2 != std::string::npos)
        t += float(numberValue(std::string_view(text).substr(c2 + 1))) / 3600.0f;
      t += float(numberValue(std::string_view(text).substr(c1 + 1))) / 60.0f;
    }
    return t;
  }
  float n = float(numberValue(text));
  if (n == 0) n = text[0] == '+' ? 1.0f : -1.0f;
  if (std::fabs(n) > 1800) return -1;
  // From 23.5 hours, +60 gives 24.5, which becomes 0.5 with days 1.
  float t = localTime + n / 60.0f;
  // Up to 30 hours either way: as many midnights as the move crosses.
  while (t >= 24) {
    t -= 24;
    ++days;
  }
  while (t < 0) {
    t += 24;
    --days;
  }
  return t;
}

void enterDate(std::string& date, int16_t& changed) {
  Platform& p = platform();
  printLines(34, {{15, "New date:"},
                  {17, "  Format: MM-DD-YYYYB"},
                  {18, "  Limits: 01-01-4000B to 12-31-9999"},
                  {19, "    where the trailing 'B' is for B.C."},
                  {20, "  You may use +x or -x  (+1, -2 etc.)"},
                  {21, "    to increment the date by x days."},
                  {22, "  Press ENTER for DOS date."}});
  for (;;) {
    p.locate(15, 44);
    const std::string text = inputField(11, 0);
    if (text == std::string(1, kEsc)) return;
    CalendarDate d;
    if (!dateOfEntry(text, date, d)) {
      errorBeep();
      continue;
    }
    // Formatted before comparing, so that another spelling of the same date is no change.
    const std::string entered = formatDate(d.day, d.month, d.year);
    if (entered != date) changed = -1;
    date = entered;
    return;
  }
}

void enterTime(float& localTime, std::string& date, double minDayNumber, double maxDayNumber,
               int16_t& changed) {
  Platform& p = platform();
  printLines(34, {{15, "New time:"},
                  {17, "  Format: HH:MM:SS or HH.hhhh"},
                  {18, "  Limits: 00:00:00 to 23:59:59"},
                  {20, "  You may use +x or -x  (+1, -2 etc.)"},
                  {21, "   to increment the time by x minutes."},
                  {22, "  Press ENTER for DOS time."}});
  for (;;) {
    p.locate(15, 44);
    const std::string text = inputField(8, 0);
    if (text == std::string(1, kEsc)) return;
    int days = 0;
    const float t = timeOfEntry(text, localTime, days);
    // Written so that a NaN fails too, along with -1 and hours of 24 or more.
    if (!(t >= 0 && t < 24)) {
      errorBeep();
      continue;
    }
    if (days != 0) {
      // A move past the first or last day of the calendar is refused whole, so that the
      // clock never turns without its date.
      std::string moved = date;
      shiftDateText(moved, minDayNumber, maxDayNumber, int16_t(days));
      // An unchanged text is the sign that shiftDateText refused the move. days is at most 2
      // either way: 23.9 + 30 hours is 53.9.
      if (moved == date) {
        errorBeep();
        continue;
      }
      date = moved;
    }
    localTime = t;
    changed = -1;
    return;
  }
}

void enterTimeZone(std::string& zoneName, float& zoneOffset, int16_t& changed, int16_t& cancelled) {
  Platform& p = platform();
  changed = 0;
  cancelled = 0;
  clearEntryPanel();
  p.locate(15, 34);
  p.print("Time zone:          (" + zoneName + ")");
  printLines(34, {{17, " Universal:  GMT"},
                  {18, " Custom:     GMT+x or GMT-x"},
                  {19, " Eastern:    EST      EDT"},
                  {20, " Central:    CST      CDT"},
                  {21, " Mountain:   MST      MDT"},
                  {22, " Pacific:    PST      PDT"},
                  {23, " Hawaiian:   HST"}});
  for (;;) {
    p.locate(15, 45);
    std::string text = inputField(8, 0);
    if (text == std::string(1, kEsc)) {
      cancelled = -1;
      return;
    }
    // Enter keeps the zone in force, but it is still looked up and can be refused.
    if (text.empty()) text = zoneName;
    const float offset = lookupZoneOffset(text);
    // kNoZone has to lie beyond 12 for this test to catch an unknown name.
    if (std::fabs(offset) > 12) {
      errorBeep();
      continue;
    }
    // Name and offset are stored together; the same name leaves both alone.
    if (text != zoneName) {
      zoneName = text;
      zoneOffset = offset;
      changed = -1;
    }
    return;
  }
}

}  // namespace vespra
