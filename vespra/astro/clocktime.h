// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Clock times (float hours), their texts, and the shift between local and universal time.
#include <cstdint>
#include <string>
#include <string_view>

namespace vespra {

// A value split into whole units, minutes and seconds of its absolute value, the
// seconds rounded, carries passed up (the whole part wraps to 0 only above 359).
struct Sexagesimal {
  int16_t whole = 0;
  int16_t minutes = 0;
  int16_t seconds = 0;
  std::string sign = "+";  // "+" or "-"
};

Sexagesimal splitSexagesimal(float value);

// "HH:MM:SS" -> hours.
float parseClockTime(std::string_view text);
// hours -> "HH:MM:SS" (23.99999 gives "24:00:00").
std::string formatClockTime(float hours);

// Hours of a zone name by its first three characters (the offset localToUniversal takes);
// kNoZone for a name not in the table and for a GMT offset beyond 12 hours.
inline constexpr float kNoZone = 99.0f;
float lookupZoneOffset(std::string_view zoneName);
// Local clock time and day number to universal ones: hours -= offset, with one
// adjustment of a day each way.
void localToUniversal(float& hours, double& dayNumber, float offset);

// The local date and time of an instant, "MM-DD-YYYY  HH:MM:SS" as the animation shows it
// at text row 2, column 2.
std::string localDateTimeText(double dayNumber, float zoneOffset);

}  // namespace vespra
