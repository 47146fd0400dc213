// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/settings/cities.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "vespra/astro/angles.h"
#include "vespra/astro/clocktime.h"
#include "vespra/console/support.h"
#include "vespra/diskio/diskopen.h"
#include "vespra/platform/basictext.h"
#include "vespra/settings/location.h"
#include "vespra/settings/statusframe.h"
#include "vespra/settings/timeentry.h"
#include "vespra/startup/datafiles.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// Resolves typed text to an observing place by searching fixed-width records that are sorted by
// name. The signature line is read through a sequential open first; that open is closed before the
// same file number is reopened for record access. A binary search and a walk back give the first
// match, whose record is parsed into a city, signed coordinates and a zone. Comparison is
// case-sensitive, and matchCity upper-cases its input while citiesBeginningWith takes the prefix
// as given. lookupCity puts the menu on top of matchCity.
constexpr int kCityFile = 12;
constexpr float kLatitudeLimit = 89.999f, kLongitudeLimit = 179.999f;
constexpr size_t kNearestCities = 5;

// The views point into bytes, so reading another record into the same object changes what they
// show; copy the text to keep it.
struct CityRecord {
  char bytes[kCityRecordBytes] = {};
  std::string_view name() const { return {bytes, size_t(kCityNameBytes)}; }
  std::string_view field(size_t from, size_t width) const { return {bytes + from, width}; }
};

// The sign survives the clamp: -180 with a limit of 179.999 becomes -179.999.
float clampAngle(float degrees, float limit) {
  return std::fabs(degrees) > limit ? std::copysign(limit, degrees) : degrees;
}

std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The city, place and zone of one record.
CityEntry entryOf(const CityRecord& r) {
  // Each field ends in its hemisphere letter: latitude fills bytes 33 to 38 and longitude bytes 40
  // to 46, counted from 0.
  const std::string_view lat = r.field(33, 6), lon = r.field(40, 7);
  float latitude = packedAngleToDegrees(float(numberValue(lat)));
  if (lat.back() == 'S') latitude = -latitude;
  float longitude = packedAngleToDegrees(float(numberValue(lon)));
  if (lon.back() == 'E') longitude = -longitude;
  CityEntry e;
  e.city = printable(std::string(r.name()));
  e.latitude = clampAngle(latitude, kLatitudeLimit);
  e.longitude = clampAngle(longitude, kLongitudeLimit);
  // The zone loses its padding, while the city name above keeps its full width.
  e.zoneName = trimRight(printable(std::string(r.field(48, 7))));
  return e;
}

// The place of one record, as lookupCity stores it.
void takePlace(const CityRecord& r, ObserverSettings& o) {
  CityEntry e = entryOf(r);
  o.city = e.city;
  o.latitude = e.latitude;
  o.longitude = e.longitude;
  o.zoneName = e.zoneName;
  // The offset must be looked up after this call, from the zone name it leaves behind.
  applyDaylightTime(o.zoneName, o.daylightTime);
  o.zoneOffset = lookupZoneOffset(o.zoneName);
  if (o.zoneOffset == kNoZone) {
    o.zoneName = "GMT";
    o.zoneOffset = 0;
  }
}

// The first record, in file order, whose name begins with typed; 0 when none. Record 1 is
// the signature line, never a city.
int64_t findCity(Platform& p, const std::string& typed, CityRecord& found) {
  // Adding half a record rounds to the nearest whole count, so a last record short of its line end
  // still counts: with 57-byte records, 56998 bytes give 1000.
  const int64_t count = (p.fileLength(kCityFile) + kCityRecordBytes / 2) / kCityRecordBytes;
  if (typed.size() > size_t(kCityNameBytes)) return 0;
  auto beginsWith = [&](const CityRecord& r) { return r.name().substr(0, typed.size()) == typed; };
  int64_t lo = 2, hi = count, mid = 0;
  CityRecord r;
  for (;;) {
    if (hi < lo) return 0;
    // Rounds up: 2 and 9 give 6, and if that name sorts too low, 7 and 9 give 8. Both branches
    // step past mid, so the range shrinks until a match or hi < lo.
    mid = (lo + hi + 1) / 2;
    if (!p.readRecord(kCityFile, mid, r.bytes)) return 0;
    if (beginsWith(r)) break;
    // Matches were caught above, so this name lies wholly before or after the run of matches, and
    // comparing it with the shorter typed text picks the right half.
    if (r.name() <= std::string_view(typed)) lo = mid + 1;
    else hi = mid - 1;
  }
  found = r;
  // The search may land anywhere in a run of matches. Each read overwrites r, so found keeps the
  // last one that matched.
  while (mid > 2 && p.readRecord(kCityFile, mid - 1, r.bytes) && beginsWith(r)) {
    found = r;
    --mid;
  }
  return mid;
}

// Edits (insertions, deletions, changes) that turn a into b.
size_t editDistance(std::string_view a, std::string_view b) {
  // One row of the distance table: row[j] is the cost of turning the part of a handled so far into
  // the first j characters of b. PARSI against PARIS gives 2, since a swap counts as two changes.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten, because the next column needs the previous row's value as
      // its diagonal.
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The names closest to what was typed, compared with as much of each name as was typed, in
// file order among equals.
std::vector<std::string> nearestCities(Platform& p, const std::string& typed, size_t count) {
  const int64_t records = (p.fileLength(kCityFile) + kCityRecordBytes / 2) / kCityRecordBytes;
  std::vector<std::pair<size_t, std::string>> ranked;
  CityRecord r;
  for (int64_t n = 2; n <= records && p.readRecord(kCityFile, n, r.bytes); ++n) {
    const std::string name = trimRight(printable(std::string(r.name())));
    // Cutting the name to the typed length keeps its remainder from adding cost: LONDN is compared
    // with LONDO and scores 1.
    ranked.emplace_back(editDistance(typed, std::string_view(name).substr(0, typed.size())), name);
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (size_t i = 0; i < ranked.size() && i < count; ++i) names.push_back(ranked[i].second);
  return names;
}

// What the not-found menu makes of typed.
void cityNotFound(std::string& typed, ObserverSettings& o) {
  Platform& p = platform();
  clearEntryPanel();
  p.locate(15, 34);
  p.print("  City: " + typed);
  p.locate(17, 34);
  p.print("  ** City not found **");
  const std::vector<std::string> items = {"Try again", "Enter new latitude/longitude",
                                          "Leave current city unchanged"};
  int16_t sel = 1;
  if (!selectMenu(items, 3, sel,
      {.topRow = 19, .bottomRow = 21, .leftCol = 36, .colWidth = 29, .letterSelects = -1})) return;
  switch (sel) {
    case 1: typed = std::string(kTryAgain); break;
    case 2: {
      // Cut or padded to the width of a record's name, so a typed city has the same form as one
      // from the file.
      std::string name = typed.substr(0, size_t(kCityNameBytes));
      name.resize(size_t(kCityNameBytes), ' ');
      setColour(14, 1);
      p.locate(9, 15);
      p.print(name);
      int16_t done = 0;
      enterLatLong(o.latitude, o.longitude, done);
      // If done stays 0, the city name and typed both keep their text.
      if (done) {
        o.city = name;
        typed.clear();
      }
      break;
    }
    default: typed = std::string(kLeave); break;
  }
}

// Whether the file open as kCityFile begins with the program's signature line.
bool ownCityFile(Platform& p, const std::string& fileName) {
  std::string first;
  const bool read = p.openInput(kCityFile, fileName) && p.readLine(kCityFile, first);
  p.close(kCityFile);
  return read && first.find(kCitySignature) != std::string::npos;
}

}  // namespace

std::vector<CityEntry> citiesBeginningWith(const std::string& programPath, const std::string& prefix,
                                           size_t limit) {
  Platform& p = platform();
  const std::string fileName = programPath + "CITIES.DB";
  std::vector<CityEntry> found;
  // An empty prefix would match every record, so it is refused before the file is touched.
  if (prefix.empty() || !ownCityFile(p, fileName) || !p.openRecords(kCityFile, fileName, kCityRecordBytes))
    return found;
  CityRecord r;
  for (int64_t n = findCity(p, prefix, r); n != 0 && found.size() < limit; ++n) {
    // Sorted names keep the matches together, so the first one that differs ends the list.
    if (!p.readRecord(kCityFile, n, r.bytes) || r.name().substr(0, prefix.size()) != prefix) break;
    found.push_back(entryOf(r));
  }
  p.close(kCityFile);
  return found;
}

CityMatch matchCity(const std::string& programPath, std::string& typed, ObserverSettings& o,
                    std::vector<std::string>* nearest) {
  Platform& p = platform();
  const std::string fileName = programPath + "CITIES.DB";
  if (!diskOpen(kProgramDisk2, fileName, kCityFile, kOpenRead)) return CityMatch::noFile;
  std::string first;
  p.readLine(kCityFile, first);
  p.close(kCityFile);
  if (first.find(kCitySignature) == std::string::npos) {
    // Not our city file: say which file it is before the program ends.
    messageBox("CITIES.DB ERROR", "", "");
    exitProgram();
  }
  if (!p.openRecords(kCityFile, fileName, kCityRecordBytes)) return CityMatch::noFile;
  // The caller sees the upper-cased text after a miss. The unsigned char parameter matters because
  // toupper is undefined for negative values other than EOF.
  std::transform(typed.begin(), typed.end(), typed.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  CityRecord found;
  const bool match = findCity(p, typed, found) != 0;
  // Runs before the close because it reads every record again; found is a copy and stays usable
  // afterwards.
  if (!match && nearest) *nearest = nearestCities(p, typed, kNearestCities);
  p.close(kCityFile);
  if (!match) return CityMatch::notFound;
  takePlace(found, o);
  typed.clear();
  return CityMatch::found;
}

void lookupCity(const std::string& programPath, std::string& typed, ObserverSettings& o) {
  // Passing nullptr skips the scan for near names, and noFile returns without the menu.
  if (matchCity(programPath, typed, o, nullptr) == CityMatch::notFound) cityNotFound(typed, o);
}

}  // namespace vespra
