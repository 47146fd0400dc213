// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/astro/calendar.h"

#include <cmath>
#include <string>

#include "vespra/platform/basictext.h"

namespace vespra {

// Converts between calendar dates and day numbers, and reads, writes and shifts fixed-width date
// texts. The way to a day number adds floored multiples of 365.25 and 30.6001 over a year counted
// from March; the way back undoes those steps, then renumbers and corrects B.C. results. Shifting
// a text goes through the day number, so month ends and the change of calendar need no handling of
// their own: 10-04-1582 plus one day gives 10-15-1582.
double dayNumberFromDate(float day, float month, float year) {
  float y = year;
  float m = month;
  if (m < 3.0f) {
    m = m + 12.0f;
    y = y - 1.0f;
  }
  float b = 0.0f;
  float c;
  if (y < 0.0f) {
    // B.C.: no Gregorian correction; the year y gets floor(365.25 y + 365.5) days.
    c = static_cast<float>(std::floor(static_cast<double>(y) * 365.25f + 365.5f));
  } else {
    // The entered date (not y and m) decides the calendar.
    const double x =
        static_cast<double>(month) / 100.0f + year + static_cast<double>(day) / 10000.0f;
    if (x >= 1582.1015) {
      const float a = static_cast<float>(std::floor(static_cast<double>(y) / 100.0f));
      b = static_cast<float>(2.0f - static_cast<double>(a) +
                             std::floor(static_cast<double>(a) / 4.0f));
    }
    c = static_cast<float>(std::floor(static_cast<double>(y) * 365.25f));
  }
  // The floor of 30.6001 (m + 1) is a running count of month lengths: 122 for March, 153 for
  // April, 31 apart.
  const float d = static_cast<float>(std::floor(static_cast<double>(m) * 30.6001f + 30.6001f));
  // January 0.5 of 1900 gives -12 + 693609 + 428 + 0.5 - 694025.5 = 0. Widening b first keeps the
  // sum in double; a single of this size moves in steps of 1/16 day.
  return static_cast<double>(b) + c + d + day - 694025.5f;
}

namespace {

constexpr double kK1 = 0.8026009798049927;  // 0.802601 as a single, widened
constexpr double kK2 = 0.7500010132789612;  // 0.750001
constexpr double kK3 = 30.600099563598633;  // 30.6001

// Splits a day count on the Julian pattern. e is 123 on 1 March and g is the month plus one, so 14
// and 15 stand for January and February of the next calendar year.
void calendarFromA(double a, double f, CalendarDate& out) {
  const double c = std::floor(a / 365.25 + kK1);
  const double e = (a - std::floor(c * 365.25 + kK2)) + 416.0;
  const double g = std::floor(e / kK3);
  float month = static_cast<float>(g - 1.0);
  const float dayF = static_cast<float>((e - std::floor(g * kK3)) + f);
  float year = static_cast<float>(c + 1899.0);
  if (g > 13.5) {
    month = static_cast<float>(g - 13.0);
    if (month < 2.5f) year = year + 1.0f;  // exact in either precision
  }
  out.month = month;
  out.year = year;
  out.day = std::floor(dayF);
  out.hours = static_cast<float>((static_cast<double>(dayF) - out.day) * 24.0f);
}

}  // namespace

CalendarDate dateFromDayNumber(double dayNumber) {
  const double t = dayNumber + 0.5;
  double z = std::floor(t);
  double f = t - z;
  if (f == 1.0) {
    f = 0.0;
    z = z + 1.0;
  }
  double a = z;
  if (z > -115860.0) {  // Gregorian from 15 October 1582 on
    // Adds the days the Gregorian calendar is ahead, so that calendarFromA can use plain
    // 365.25-day years: 10 in October 1582, 12 in January 1900, 13 from March 1900.
    const double alpha = std::floor(z / 36524.25 + 0.99835726) + 14.0;
    a = (z + 1.0) + (alpha - std::floor(alpha / 4.0));
  }
  CalendarDate out;
  int pass = 0;
  calendarFromA(a, f, out);
  if (out.year < 1.0f) {
    out.year = out.year - 1.0f;  // astronomical year 0 is 1 B.C.
    ++pass;
  }
  if (pass == 1) {
    // The B.C. count gives leap days to 2, 6, 10 ... B.C.; the formula above assumes
    // 1, 5, 9 ... B.C., so part of each four-year cycle comes out one day late.
    const float l =
        static_cast<float>(out.year - std::floor(static_cast<double>(out.year) / 4.0f) * 4.0f);
    if ((l == 2.0f && out.month > 2.0f) || (l == 3.0f && out.month < 3.0f)) {
      // Stepping back from 1 March would give 28 February, as the formula has no leap day in this
      // year, so the 29th is set by hand.
      if (out.month == 3.0f && out.day == 1.0f) {
        out.month = 2.0f;
        out.day = 29.0f;
        return out;
      }
      // This overwrites the whole date, so the year must be renumbered again.
      calendarFromA(a - 1.0, f, out);
      if (out.year < 1.0f) out.year = out.year - 1.0f;
    }
  }
  return out;
}

namespace {

// Decimal digits of a whole number, padded on the left from `zeros` to `width` characters.
std::string padded(float value, const char* zeros, size_t width) {
  // `zeros` needs at least width - 1 characters, or a single digit would make the substr start
  // wrap around. Longer numbers keep only their last digits.
  std::string digits = digitsText(value);
  std::string s = zeros + digits;
  return s.substr(s.size() - width);
}

}  // namespace

std::string formatDate(float day, float month, float year) {
  std::string text =
      padded(month, "0", 2) + "-" + padded(day, "0", 2) + "-" + padded(year, "000", 4);
  text += year < 0.0f ? "B" : " ";
  return text;
}

CalendarDate parseDate(std::string_view text) {
  auto field = [&](size_t pos, size_t len) -> float {
    // A field beyond the end reads as 0; substr would throw for a start past the end.
    if (pos >= text.size()) return 0.0f;
    return static_cast<float>(numberValue(text.substr(pos, len)));
  };
  CalendarDate out;
  out.month = field(0, 2);
  out.day = field(3, 2);
  out.year = field(6, 4);
  if (!text.empty() && (text.back() == 'B' || text.back() == 'b')) out.year = -out.year;
  return out;
}

void shiftDateText(std::string& text, double minimum, double maximum, int16_t days) {
  const CalendarDate date = parseDate(text);
  const double n = dayNumberFromDate(date.day, date.month, date.year) + days;
  // Both limits are themselves allowed.
  if (minimum <= n && n <= maximum) {
    const CalendarDate shifted = dateFromDayNumber(n);
    text = formatDate(shifted.day, shifted.month, shifted.year);
  }
}

double minimumDayNumber() {
  const CalendarDate d = parseDate("01-01-4000B");
  return dayNumberFromDate(d.day, d.month, d.year);
}

double maximumDayNumber() {
  const CalendarDate d = parseDate("12-31-9999 ");
  return dayNumberFromDate(d.day, d.month, d.year);
}

double catalogEpochDayNumber() { return dayNumberFromDate(0.5f, 1.0f, 2000.0f); }

}  // namespace vespra
