// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/settings/location.h"

#include <cmath>

#include "vespra/astro/angles.h"
#include "vespra/astro/clocktime.h"
#include "vespra/console/numberfield.h"
#include "vespra/console/support.h"
#include "vespra/platform/basictext.h"
#include "vespra/settings/cities.h"
#include "vespra/settings/config.h"
#include "vespra/settings/statusframe.h"
#include "vespra/settings/timeentry.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// Runs the place dialogue in the data-entry panel and keeps the place lines of the status screen
// in step with it. chooseLocation sends a typed city to lookupCity and an empty entry to
// defaultCity; a place that was found then passes through enterTimeZone. It works directly on the
// caller's settings, so an entry given up is undone from a copy taken at the start. enterLatLong
// stands apart and hands back two angles only once both are accepted.
constexpr char kEsc = 27;
constexpr size_t kCityWidth = 33;
// Code page 437 pointers of the format diagrams.
constexpr char kBar = char(179), kCorner = char(192), kDash = char(196);

std::string dashes(int n) { return std::string(size_t(n), kDash); }

void printAt(int row, int column, const std::string& text) {
  Platform& p = platform();
  p.locate(row, column);
  p.print(text);
}

std::string latitudeText(float latitude) {
  return formatAngle(latitude, 2) + (latitude >= 0 ? "   North" : "   South");
}
std::string longitudeText(float longitude) {
  return formatAngle(longitude, 3) + (longitude >= 0 ? "  West" : "  East");
}

// One of the two angle entries: where its texts go, and the format diagram whose
// pointers stand under the sign and the last digit of the degrees, minutes and seconds.
struct AnglePrompt {
  const char* label;
  int currentColumn;      // "(current value)" on the label's row
  int degreeDigits;
  int column;             // of the format line and the diagram
  const char* format;
  int diagramIndent;      // blanks before the first pointer
  int pointers[4];        // sign, degrees, minutes, seconds, from the first pointer
  const char* signs;
  const char* limits[2];
};
constexpr AnglePrompt kLatitudePrompt = {
    "Latitude:", 54, 2, 34, "  Format: +DD.MMSS", 10, {0, 2, 5, 7}, " +North, -South",
    {"  Limits:-89.5959 to", "         +89.5959"}};
constexpr AnglePrompt kLongitudePrompt = {
    "Longitude:", 56, 3, 38, "Format: +DDD.MMSS", 8, {0, 2, 5, 8}, " +West, -East",
    {"Limits: -179.5959 to", "        +179.5959"}};

void showAnglePrompt(const AnglePrompt& a, float current) {
  clearEntryPanel();
  printAt(15, 34, a.label);
  std::string shown = "(";
  shown.append(formatAngle(current, a.degreeDigits)).append(")");
  printAt(15, a.currentColumn, shown);
  printAt(17, a.column, a.format);
  // Each row ends one pointer in a corner and runs a line from it past the seconds.
  const char* parts[4] = {a.signs, " Degrees", " Minutes", " Seconds"};
  // The lines run two columns past the seconds pointer. For the latitude end is 9 and each row has
  // 10 + 9 + 1 = 20 characters, so the four texts start in the same column.
  const int end = a.pointers[3] + 2;
  // Works from the seconds, on row 18, back to the sign, on row 21. Each row further down has one
  // bar fewer, so no line crosses a pointer that is still going down.
  for (int last = 3; last >= 0; --last) {
    std::string row(size_t(a.diagramIndent + end + 1), ' ');
    for (int i = 0; i < last; ++i) row[size_t(a.diagramIndent + a.pointers[i])] = kBar;
    row[size_t(a.diagramIndent + a.pointers[last])] = kCorner;
    row.replace(size_t(a.diagramIndent + a.pointers[last] + 1), size_t(end - a.pointers[last]),
                dashes(end - a.pointers[last]));
    printAt(18 + 3 - last, a.column, row + parts[last]);
  }
  printAt(22, a.column, a.limits[0]);
  printAt(23, a.column, a.limits[1]);
}

void showCityPrompt() {
  printAt(15, 34, "City:");
  printAt(17, 34, "Format: CITY, STATE    -or-");
  printAt(18, 34, "        CITY, COUNTRY");
  printAt(19, 34, "        Press ENTER for default city.");
  printAt(21, 34, "Note:   Enter as much of the data as");
  printAt(22, 34, "        necessary to make it unique.");
  printAt(23, 34, "        Normally, just the first few");
  printAt(24, 34, "        letters of city will suffice.");
}

// The place of the configuration file, with its zone settled; false when it cannot be read.
bool defaultCity(ObserverSettings& observer) {
  // The file is read into a copy: a failed read leaves observer as it was, and after a good one
  // only the place and zone are taken over, not the file's daylight switch.
  ObserverSettings fromFile = observer;
  DisplayOptions unused = displayOptions;
  if (!transferConfig(kReadConfig, fromFile, unused)) return false;
  observer.city = fromFile.city;
  observer.latitude = fromFile.latitude;
  observer.longitude = fromFile.longitude;
  observer.zoneName = fromFile.zoneName;
  observer.zoneOffset = fromFile.zoneOffset;
  showLocation(observer);
  // Renamed before the lookup, so that the offset belongs to the final name, EDT rather than EST.
  applyDaylightTime(observer.zoneName, observer.daylightTime);
  observer.zoneOffset = lookupZoneOffset(observer.zoneName);
  if (observer.zoneOffset == kNoZone) {
    observer.zoneName = "GMT";
    observer.zoneOffset = 0;
  }
  return true;
}

}  // namespace

std::string printable(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return text;
}

void applyDaylightTime(std::string& zoneName, int16_t daylightTime) {
  const size_t n = zoneName.size();
  // Hawaii has no daylight time. GMT and names already ending in DT fail the test, so a second
  // call changes nothing: EST becomes EDT and stays so.
  if (daylightTime && zoneName != "HST" && n >= 2 && zoneName.compare(n - 2, 2, "ST") == 0)
    zoneName[1] = 'D';
}

void showLocation(const ObserverSettings& o) {
  std::string zone;
  if (o.zoneName.compare(0, 3, "GMT") != 0)
    zone = usingText("###", o.zoneOffset) + " (" + o.zoneName + ")";
  else
    zone = o.zoneName;
  // Padded, so that a shorter value covers a longer one shown before.
  if (zone.size() < 10) zone.resize(10, ' ');
  printAt(6, 9, zone);
  std::string city = o.city;
  if (city.size() < kCityWidth) city.resize(kCityWidth, ' ');
  printAt(9, 15, city);
  printAt(10, 15, latitudeText(o.latitude));
  printAt(11, 15, longitudeText(o.longitude));
}

void enterLatLong(float& latitude, float& longitude, int16_t& done) {
  Platform& p = platform();
  done = 0;
  for (;;) {
    showAnglePrompt(kLatitudePrompt, latitude);
    p.locate(15, 44);
    std::string typed;
    float packedLatitude = numberField(typed, 0, 8, -89.5959f, 89.5959f);
    if (typed == std::string(1, kEsc)) return;
    // Enter keeps the current angle, packed here so that typed and kept values take the same way
    // back: 40.3000 stands for 40 degrees 30 minutes and becomes 40.5.
    if (typed.empty()) packedLatitude = packAngle(latitude);
    printAt(10, 15, latitudeText(packedAngleToDegrees(packedLatitude)));

    showAnglePrompt(kLongitudePrompt, longitude);
    p.locate(15, 46);
    float packedLongitude = numberField(typed, 0, 9, -179.5959f, 179.5959f);
    // Esc here goes back to the latitude; the caller's angles are still untouched, since both are
    // stored together below.
    if (typed == std::string(1, kEsc)) continue;
    if (typed.empty()) packedLongitude = packAngle(longitude);
    latitude = packedAngleToDegrees(packedLatitude);
    longitude = packedAngleToDegrees(packedLongitude);
    done = -1;
    return;
  }
}

void chooseLocation(const std::string& programPath, ObserverSettings& o, int16_t& changed) {
  Platform& p = platform();
  changed = 0;
  const ObserverSettings old = o;
  auto restore = [&] {
    o.city = old.city;
    o.latitude = old.latitude;
    o.longitude = old.longitude;
    o.zoneName = old.zoneName;
    o.zoneOffset = old.zoneOffset;
  };
  std::string typed;
  do {
    clearEntryPanel();
    setColour(15, 1);
    showLocation(o);
    setColour(14, 1);
    showCityPrompt();
    p.locate(15, 40);
    typed = inputField(35, 0);
    if (typed == kLeave) break;
    int16_t cancelled = 0;
    if (!typed.empty()) {
      // The lookup answers through typed: empty when a place was set, otherwise kTryAgain or
      // kLeave, which both lead to restore below.
      lookupCity(programPath, typed, o);
      if (typed.empty()) {
        showLocation(o);
        enterTimeZone(o.zoneName, o.zoneOffset, changed, cancelled);
        // Any text that is neither empty nor kLeave will do: it makes the loop restore the old
        // place and ask for a city again.
        if (cancelled) typed = std::string("_");
      }
    } else if (defaultCity(o)) {
      // A zone cancelled here leaves typed empty, so the old place comes back and the dialogue
      // ends instead of asking again.
      enterTimeZone(o.zoneName, o.zoneOffset, changed, cancelled);
    }
    if (!typed.empty() || cancelled) restore();
  } while (!typed.empty() && typed != kLeave);
  // A new city name alone does not count. The test can only set the flag, so one set by
  // enterTimeZone stands.
  if (o.latitude != old.latitude || o.longitude != old.longitude || o.zoneOffset != old.zoneOffset)
    changed = -1;
}

}  // namespace vespra
