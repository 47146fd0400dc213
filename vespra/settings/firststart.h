// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's own sky on a first start: without a configuration of the user's own, the
// place and zone come from the time zone the host's clock keeps. The zone's principal city
// (as the tz database's zone tables name it) is looked up in CITIES.DB by the beginning of
// its name, as the "L" entry looks one up, the record nearest the tables' coordinates
// chosen (or those coordinates, where the file has no such city). A U.S. zone goes by its
// name (MST, EST ...) with the U.S. daylight-time switch on where it keeps daylight time;
// any other zone is GMT+x or GMT-x with the offset in force. Universal time, and a zone
// the database or its tables do not know, keep the shipped place.
#include <cstdint>
#include <string>
#include <string_view>

#include "vespra/astro/observer.h"

namespace vespra {

struct FirstStartPlace {
  bool found = false;                   // false: the shipped place stays
  std::string city;                     // 33 characters, as CITIES.DB holds names
  float latitude = 0, longitude = 0;    // decimal degrees, north and west positive
  std::string zoneName;                 // "MST", "GMT+1"
  float zoneOffset = 0;                 // hours, local time minus universal time
  int16_t daylightTime = 0;             // the U.S. daylight-time switch
};

// The place a first start takes in the zone at the instant (seconds since 1970, universal
// time). CITIES.DB is read from programPaths.programPath, without disk prompts.
FirstStartPlace firstStartPlace(std::string_view zoneName, int64_t unixSeconds);

// The universal time of the PC clock's present instant, its local time read in the zone.
int64_t clockInstant(std::string_view zoneName);

// A first start's place for the host's zone at the clock's instant, stored in the
// observer's city, latitude, longitude, zone and daylight switch; false (nothing changed)
// when the shipped place stays.
bool takeFirstStartPlace(ObserverSettings& observer);

}  // namespace vespra
