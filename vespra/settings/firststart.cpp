// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/settings/firststart.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "vespra/state/state.h"
#include "vespra/platform/platform.h"
#include "vespra/settings/cities.h"

namespace vespra {
namespace {

constexpr size_t kCityWidth = 33;
// Offsets the zone entries take: beyond them a zone cannot be kept in VESPRA.CFG.
constexpr int kLargestOffsetMinutes = 12 * 60;
// A CITIES.DB record this near the tables' coordinates is the zone's city (about 110 km).
constexpr double kSameCityDegrees = 1.0;

struct UsZone {
  int standardMinutes;
  const char* standard;
  const char* daylight;   // nullptr: the name table has none
};
constexpr UsZone kUsZones[] = {{-300, "EST", "EDT"}, {-360, "CST", "CDT"}, {-420, "MST", "MDT"},
                               {-480, "PST", "PDT"}, {-600, "HST", nullptr}};

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string fitted(std::string name) {
  name.resize(kCityWidth, ' ');
  return name;
}

// "GMT" with the signed offset in hours, as the zone entry reads it: GMT+1, GMT-3.5.
std::string gmtName(int offsetMinutes) {
  if (offsetMinutes == 0) return "GMT";
  char text[16];
  std::snprintf(text, sizeof text, "GMT%+g", offsetMinutes / 60.0);
  return text;
}

// Degrees apart on the sphere, near enough for telling one city from another.
double degreesApart(double lat1, double lon1, double lat2, double lon2) {
  const double dLon = std::remainder(lon1 - lon2, 360.0);
  const double midCos = std::cos((lat1 + lat2) / 2 * 3.14159265358979 / 180);
  return std::hypot(lat1 - lat2, dLon * midCos);
}

}  // namespace

FirstStartPlace firstStartPlace(std::string_view zoneName, int64_t unixSeconds) {
  FirstStartPlace place;
  const ZoneFacts facts = platform().zoneFacts(zoneName, unixSeconds);
  const int offsetMinutes = facts.offsetSeconds / 60;
  if (!facts.known || facts.city.empty() || std::abs(offsetMinutes) > kLargestOffsetMinutes) return place;
  place.found = true;

  // The city: CITIES.DB's record of that name nearest the tables' place of it.
  const double westLongitude = -facts.longitude;
  const std::string name = upper(facts.city);
  double best = kSameCityDegrees;
  for (const CityEntry& e : citiesBeginningWith(programPaths.programPath, name + ",")) {
    const double apart = degreesApart(e.latitude, e.longitude, facts.latitude, westLongitude);
    if (apart > best) continue;
    best = apart;
    place.city = e.city;
    place.latitude = e.latitude;
    place.longitude = e.longitude;
  }
  if (place.city.empty()) {
    place.city = fitted(facts.countryName.empty() ? name : name + ", " + upper(facts.countryName));
    place.latitude = float(std::clamp(facts.latitude, -89.999, 89.999));
    place.longitude = float(std::clamp(westLongitude, -179.999, 179.999));
  }

  place.zoneName = gmtName(offsetMinutes);
  if (facts.country == "US") {
    const int standard = offsetMinutes - (facts.daylight ? 60 : 0);
    for (const UsZone& z : kUsZones) {
      if (z.standardMinutes != standard || (facts.daylight && !z.daylight)) continue;
      place.zoneName = facts.daylight ? z.daylight : z.standard;
      place.daylightTime = facts.observesDaylight ? int16_t(-1) : int16_t(0);
    }
  }
  place.zoneOffset = float(offsetMinutes / 60.0);
  return place;
}

int64_t clockInstant(std::string_view zoneName) {
  Platform& p = platform();
  const int64_t local = int64_t(std::floor(p.clockSeconds()));
  // The offset at the local time taken as universal, then at the instant that gives; only
  // an hour around a change of daylight time needs the second look.
  int64_t instant = local - p.zoneFacts(zoneName, local).offsetSeconds;
  instant = local - p.zoneFacts(zoneName, instant).offsetSeconds;
  return instant;
}

bool takeFirstStartPlace(ObserverSettings& o) {
  const std::string zone = platform().hostZoneName();
  const FirstStartPlace place = firstStartPlace(zone, clockInstant(zone));
  if (!place.found) return false;
  o.city = place.city;
  o.latitude = place.latitude;
  o.longitude = place.longitude;
  o.zoneName = place.zoneName;
  o.zoneOffset = place.zoneOffset;
  o.daylightTime = place.daylightTime;
  return true;
}

}  // namespace vespra
