// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The day number, the program's one time scale: days since 1900 January 0.5 UT
// (Julian Day - 2415020), and the calendar dates it stands for. Julian calendar before
// 15 October 1582, Gregorian from then on; B.C. years are negative and there is no year 0.
#include <cstdint>
#include <string>
#include <string_view>

namespace vespra {

// Day, month and year are whole numbers held in floats; hours is the time of day.
struct CalendarDate {
  float day = 0.0f;
  float month = 0.0f;
  float year = 0.0f;
  float hours = 0.0f;
};

// Day number of the date; the day may carry a fraction (0.5 is noon).
double dayNumberFromDate(float day, float month, float year);
// The date and time of day a day number falls on; the exact inverse of dayNumberFromDate
// on every day from 01-01-4000B to 12-31-9999.
CalendarDate dateFromDayNumber(double dayNumber);

// "MM-DD-YYYY" followed by "B" for a B.C. year or a blank.
std::string formatDate(float day, float month, float year);
// Reads a date text of that form.
CalendarDate parseDate(std::string_view text);

// Moves a date text by whole days; a result outside [minimum, maximum] leaves it unchanged.
void shiftDateText(std::string& text, double minimum, double maximum, int16_t days);

// The start-up limits of the date entry and the catalog epoch (J2000.0).
double minimumDayNumber();       // 01-01-4000B, -2154596.5
double maximumDayNumber();       // 12-31-9999, 2958463.5
double catalogEpochDayNumber();  // 36524.0

}  // namespace vespra
