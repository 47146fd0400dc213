// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entries of a new local date, clock time and time zone, run in the data-entry panel.
// Each sets `changed` to -1 when it stores a value (the date and the zone only when the
// value differs) and otherwise leaves it alone.
#include <cstdint>
#include <string>
#include <string_view>

#include "vespra/astro/calendar.h"

namespace vespra {

// "MM-DD-YYYY" with "B" for B.C., "+x"/"-x" days, or Enter for the DOS date.
void enterDate(std::string& date, int16_t& changed);
// "HH:MM:SS", "HH.hhhh", "+x"/"-x" minutes (moving the date across midnight), or Enter
// for the DOS time. The date never leaves [minDayNumber, maxDayNumber].
void enterTime(float& localTime, std::string& date, double minDayNumber, double maxDayNumber,
               int16_t& changed);
// A zone of the table or GMT+-x. Clears both flags on entry; Esc sets cancelled.
void enterTimeZone(std::string& zoneName, float& zoneOffset, int16_t& changed, int16_t& cancelled);

// What the date and time entries make of a typed text, without the screen: the date an
// entry asks for (current is the date in force, which "+x" and "-x" move), or false when it
// is refused; the hours of a time entry, or a negative value when it is refused, with days
// the whole number of days a relative entry moves the date by. An empty text stands for the
// DOS date or time.
bool dateOfEntry(std::string text, const std::string& current, CalendarDate& result);
float timeOfEntry(std::string text, float localTime, int& days);

}  // namespace vespra
