// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where and when the sky is seen from: one instance for the whole program, written by the
// status-screen entries and read by every sky computation.
#include <cstdint>
#include <string>

namespace vespra {

struct ObserverSettings {
  // "MM-DD-YYYY" plus "B" for a B.C. year or a blank.
  std::string date = "01-01-2000 ";
  float localTime = 0.0f;   // hours, 0 <= t < 24
  std::string zoneName;     // up to 8 characters
  float zoneOffset = 0.0f;  // hours, local time minus universal time (EST -5)
  std::string city = "*NONE*";
  float latitude = 0.0f;     // degrees, north positive
  float longitude = 0.0f;    // degrees, WEST positive
  int16_t daylightTime = 0;  // flag -1/0: only chooses the zone name that goes with a city
  // Date limits and catalog epoch, set once at start-up (see calendar.h).
  double minDayNumber = 0.0;
  double maxDayNumber = 0.0;
  double catalogEpoch = 0.0;
};

}  // namespace vespra
