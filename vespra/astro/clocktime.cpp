// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/astro/clocktime.h"

#include <cmath>
#include <string>

#include "vespra/astro/calendar.h"
#include "vespra/platform/basictext.h"

namespace vespra {

// Splits values into whole units, minutes and seconds, converts clock texts to and from hours, and
// moves times between local and universal. Formatting rests on the split, whose rounding can carry
// up to 24:00:00. Zone offsets are hours ahead of universal time: localToUniversal subtracts them
// and localDateTimeText adds them.
Sexagesimal splitSexagesimal(float value) {
  Sexagesimal out;
  out.sign = value < 0.0f ? "-" : "+";
  const float a = std::fabs(value);
  const float w = std::floor(a);
  const float g = static_cast<float>((static_cast<double>(a) - w) * 60.0f);
  const float mm = std::floor(g);
  const float s = static_cast<float>(std::floor((static_cast<double>(g) - mm) * 60.0f + 0.5f));
  out.whole = integerOf<int16_t>(w);
  out.minutes = integerOf<int16_t>(mm);
  out.seconds = integerOf<int16_t>(s);
  // Seconds must carry before minutes: 23.99999 splits to 23, 59, 60, then 23, 60, 0, and ends as
  // 24, 0, 0.
  if (out.seconds > 59) {
    out.seconds = 0;
    ++out.minutes;
  }
  if (out.minutes > 59) {
    out.minutes = 0;
    ++out.whole;
  }
  if (out.whole > 359) out.whole = 0;
  return out;
}

float parseClockTime(std::string_view text) {
  const float h = static_cast<float>(numberValue(text.substr(0, 2)));
  const float m = text.size() > 3 ? static_cast<float>(numberValue(text.substr(3, 2))) : 0.0f;
  // Seconds come from the end of the text, so it must have the full form with no trailing blank.
  const float s =
      text.size() >= 2 ? static_cast<float>(numberValue(text.substr(text.size() - 2))) : 0.0f;
  return static_cast<float>(h + static_cast<double>(m) / 60.0f + static_cast<double>(s) / 3600.0f);
}

namespace {

// Keeps the last two digits: 5 becomes "0005", then "05".
std::string twoDigits(int16_t v) {
  std::string s = "000" + digitsText(static_cast<float>(v));
  return s.substr(s.size() - 2);
}

}  // namespace

std::string formatClockTime(float hours) {
  const Sexagesimal p = splitSexagesimal(hours);
  return twoDigits(p.whole) + ":" + twoDigits(p.minutes) + ":" + twoDigits(p.seconds);
}

namespace {

struct Zone {
  const char* name;
  float offset;
};
constexpr Zone kZones[] = {{"EST", -5}, {"EDT", -4},  {"CST", -6}, {"CDT", -5}, {"MST", -7},
                           {"MDT", -6}, {"PST", -8},  {"PDT", -7}, {"HST", -10}};

}  // namespace

float lookupZoneOffset(std::string_view zoneName) {
  // The match is exact and case-sensitive; after GMT the rest is read as the offset, so "GMT-5"
  // gives -5.
  const std::string_view head = zoneName.substr(0, 3);
  if (head == "GMT") {
    const double offset = numberValue(zoneName.substr(3));
    return std::fabs(offset) > 12 ? kNoZone : float(offset);
  }
  for (const Zone& z : kZones)
    if (head == z.name) return z.offset;
  return kNoZone;
}

// 22:00 with offset -5 becomes 27, then 3:00 on the next day. One adjustment suffices for hours
// from 0 to 24 and offsets within 12; kNoZone must be caught beforehand.
void localToUniversal(float& hours, double& dayNumber, float offset) {
  hours = hours - offset;
  if (hours >= 24.0f) {
    hours = hours - 24.0f;
    dayNumber = dayNumber + 1.0;
  }
  if (hours < 0.0f) {
    hours = hours + 24.0f;
    dayNumber = dayNumber - 1.0;
  }
}

std::string localDateTimeText(double dayNumber, float zoneOffset) {
  // The offset goes in before the date is worked out, so the date changes at local midnight.
  const CalendarDate d = dateFromDayNumber(dayNumber + static_cast<double>(zoneOffset) / 24.0f);
  return formatDate(d.day, d.month, d.year) + " " + formatClockTime(d.hours);
}

}  // namespace vespra
