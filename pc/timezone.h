// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time zone the host's clock keeps, and what the tz database says of a zone: the
// offset and daylight time in force at an instant, and its principal place (the country and
// city that name it in zone1970.tab, or zone.tab, with the city's coordinates).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pc {

inline const std::filesystem::path kZoneInfo = "/usr/share/zoneinfo";

// The zone the host's clock keeps: TZ ("Europe/Berlin", ":Europe/Berlin"), else the zone
// /etc/localtime links to, else /etc/timezone; "" when none of them names one.
std::string hostZoneName();

struct ZoneFacts {
  bool known = false;               // the database has the zone
  int32_t offsetSeconds = 0;        // local time minus universal time at the instant
  bool daylight = false;            // daylight time is in force at the instant
  bool observesDaylight = false;    // the offset changes in the course of the instant's year
  // The zone's principal place; empty when the tables list no place for it (Etc/UTC).
  std::string country;              // ISO 3166 code, "US"
  std::string countryName;          // as iso3166.tab names it, "United States"
  std::string city;                 // "Denver", "New York"
  double latitude = 0, longitude = 0;   // of the city, degrees, north and east positive
};

// What the database under zoneInfo says of the zone at unixSeconds (universal time).
ZoneFacts zoneFacts(std::string_view zoneName, int64_t unixSeconds,
                    const std::filesystem::path& zoneInfo = kZoneInfo);

}  // namespace pc
