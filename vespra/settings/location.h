// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The observer's place: chosen by city from CITIES.DB, taken from the configuration file
// (the default city), or typed as latitude and longitude; and the place lines of the
// status screen.
#include <cstdint>
#include <string>

#include "vespra/astro/observer.h"

namespace vespra {

// The location dialogue of "L: Change your location". Sets changed when the latitude,
// longitude or zone offset ended up different, or when a new zone was stored.
void chooseLocation(const std::string& programPath, ObserverSettings& observer, int16_t& changed);
// Both angles typed in the packed form; done is -1 when both were accepted.
void enterLatLong(float& latitude, float& longitude, int16_t& done);
// The zone, city, latitude and longitude lines of the status screen, in the caller's colours.
void showLocation(const ObserverSettings& observer);

// With the U.S. daylight-time switch on, a standard-time zone other than HST becomes its
// daylight-time zone (EST -> EDT).
void applyDaylightTime(std::string& zoneName, int16_t daylightTime);
// A text as the screen may show it: control characters become blanks.
std::string printable(std::string text);

// How the city prompt left the lookup: a place was set, try again, or leave.
inline constexpr char kTryAgain[] = "*";
inline constexpr char kLeave[] = "\x1B";

}  // namespace vespra
