// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/chartcli/settings.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "vespra/astro/angles.h"
#include "vespra/astro/calendar.h"
#include "vespra/astro/clocktime.h"
#include "vespra/astro/constants.h"
#include "vespra/astro/sidereal.h"
#include "vespra/console/names.h"
#include "vespra/main/chart/frame.h"
#include "vespra/main/chart/horizon.h"
#include "vespra/main/chart/solarsystem.h"
#include "vespra/main/status/status.h"
#include "vespra/settings/cities.h"
#include "vespra/settings/timeentry.h"
#include "vespra/startup/designation.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// The lengths of the entry fields of "L" and of Find.
constexpr size_t kCityField = 35, kNameField = 13;

std::string upper(std::string s) {
  // The cast matters: toupper is undefined for a negative char other than EOF, which a byte above
  // 127 can be.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

template <typename T>
void setIf(const std::optional<T>& value, T& target) {
  if (value) target = *value;
}

// The entry form is what gets read, against the date in force, but the message repeats what the
// user typed. The observer's date changes only on success.
bool setDate(const ChartOptions::Date& date, std::string& error) {
  ObserverSettings& o = observerSettings;
  CalendarDate d;
  if (!dateOfEntry(date.entry, o.date, d)) {
    error = "--date " + date.typed + ": not a date from 01-01-4000B to 12-31-9999";
    return false;
  }
  o.date = formatDate(d.day, d.month, d.year);
  return true;
}

// A relative time moves the date across as many midnights as it crosses, as "T" does.
bool setTime(const std::string& text, std::string& error) {
  ObserverSettings& o = observerSettings;
  int days = 0;
  const float t = timeOfEntry(text, o.localTime, days);
  // Written as a negated range so that a NaN is refused too, which a test for t < 0 or t >= 24
  // would let through.
  if (!(t >= 0 && t < 24)) {
    error = "--time " + text + ": not a time from 00:00:00 to 23:59:59";
    return false;
  }
  if (days != 0) {
    std::string moved = o.date;
    shiftDateText(moved, o.minDayNumber, o.maxDayNumber, int16_t(days));
    // An unchanged text after a shift of at least one day means the move was refused at a calendar
    // limit. The time is stored only after this check, so a refused entry leaves both date and
    // time as they were.
    if (moved == o.date) {
      error = "--time " + text + ": moves the date past the calendar's first or last day";
      return false;
    }
    o.date = moved;
  }
  o.localTime = t;
  return true;
}

bool setCity(const std::string& text, std::string& error) {
  // Only the lookup sees the name cut to the length of the entry field; the message below shows it
  // as typed.
  std::string typed = text.substr(0, kCityField);
  std::vector<std::string> nearest;
  switch (matchCity(programPaths.programPath, typed, observerSettings, &nearest)) {
    case CityMatch::found: return true;
    case CityMatch::noFile: error = "--city: CITIES.DB cannot be read"; return false;
    case CityMatch::notFound: break;
  }
  error = "--city " + text + ": no city of CITIES.DB begins so; the nearest names:";
  for (const std::string& name : nearest) error += "\n  " + name;
  return false;
}

// A place typed as coordinates names itself, as the printed map's heading shows it.
std::string coordinatesName(float latitude, float longitude) {
  return formatAngle(latitude, 2) + (latitude >= 0 ? " N  " : " S  ") + formatAngle(longitude, 3) +
         (longitude >= 0 ? " W" : " E");
}

bool lookupNamed(const std::string& name, const std::string& constellation, const std::string& option,
                 FoundObject& found, std::string& error) {
  if (name.size() > kNameField) {
    error = option + ": " + name + " is longer than the 13 characters Find takes";
    return false;
  }
  const ObjectLookup l = lookupObject(name, constellation);
  switch (l.outcome) {
    case ObjectLookup::found: found = l.object; return true;
    // Breaking out here leads to the "not on file" message at the end. A name of one or two
    // characters gets the advice to add a constellation instead, which would mislead for a
    // misspelt proper name.
    case ObjectLookup::needsConstellation:
      // A longer name read as letters is a proper name Find does not know.
      if (l.kind == kindLatinLetter && name.size() > 2) break;
      error = option + " " + name + ": a designation that needs its constellation after it, as in \"" +
              name + " ORI\"";
      return false;
    case ObjectLookup::unknownConstellation:
      error = option + ": " + constellation + " is not a constellation's three letters";
      return false;
    case ObjectLookup::notOnFile: break;
  }
  error = option + " " + (constellation.empty() ? name : name + " " + constellation) +
          ": object not on file (Find takes a planet, the Sun or the Moon, a proper name, a "
          "Greek letter or Flamsteed number with its constellation, YBS, M and NGC numbers, "
          "LMC and SMC)";
  return false;
}

// The Sun, the Moon and the planets for the instant, as the status screen's hand-over
// computes them.
void computeBodies() {
  // The instant is taken from the observer's settings, so date, time and zone must be final before
  // this runs. Setting planetsComputed afterwards marks the positions as current, and the "P"
  // command then does not compute them again.
  const Instant now = currentInstant(observerSettings);
  int16_t mode = 0;
  computeSolarSystem(now.dayNumber, now.gst, mode);
  catalog.planetsComputed = -1;
}

bool setCentre(const ChartOptions& options, std::string& error) {
  ViewState& v = viewState;
  // A named centre wins over coordinates, and coordinates win over the overhead view, which is
  // also what a chart gets when no centre is given. The overhead option therefore needs no test of
  // its own.
  if (options.centre) {
    FoundObject f;
    if (!findNamed("--center", *options.centre, f, error)) return false;
    v.centreRA = f.ra;
    v.centreDec = f.dec;
  } else if (options.centreRaDec) {
    // A place of date, kept as such, so that a chart centred on the pole of date keeps its
    // orientation.
    setViewCentreOfDate(options.centreRaDec->hours * kRadiansPerHour,
                        options.centreRaDec->degrees * kRadiansPerDegree);
  } else {
    setOverheadView();
  }
  // Applied after the centre, so that a width given on the command line has the last word; without
  // one the width in force stays.
  if (options.fieldWidth) {
    v.fieldWidth = *options.fieldWidth;
    // As the zoom leaves it.
    displayOptions.lineStyle = v.fieldWidth >= 150 ? 0xAAAA : 0x8888;
  }
  return true;
}

}  // namespace

void firstStartSettings() { firstVisitSettings(observerSettings, displayOptions, false); }

bool findNamed(const std::string& option, const std::string& text, FoundObject& found, std::string& error) {
  const std::string t = upper(text);
  const size_t blank = t.find_last_of(' ');
  // The last word counts as a constellation only if it is exactly three letters. "47 TUC" has 6
  // characters with the blank at 2, and 6 - 2 is 4, the blank plus three letters. "NGC 224" also
  // gives 4 but fails the letter test, so it is looked up whole. The text must be in capitals by
  // now.
  const bool threeLetters = blank != std::string::npos && t.size() - blank == 4 &&
                            std::all_of(t.begin() + long(blank) + 1, t.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  if (!threeLetters) return lookupNamed(t, "", option, found, error);
  std::string head = t.substr(0, blank);
  while (!head.empty() && head.back() == ' ') head.pop_back();
  if (lookupNamed(head, t.substr(blank + 1), option, found, error)) return true;
  // A proper name of several words may end in three letters.
  std::string unused;
  // The second try has its own error string, so when both fail the user reads the message of the
  // first, which knew the constellation. On success error may still hold that message, so callers
  // must go by the return value.
  return t.size() <= kNameField && lookupNamed(t, "", option, found, unused);
}

// The order of the steps matters, as later ones build on what earlier ones stored. On failure the
// settings already made are not undone, so the caller should not go on to draw with them.
bool applyChartOptions(const ChartOptions& options, std::string& error) {
  ObserverSettings& o = observerSettings;
  DisplayOptions& d = displayOptions;
  setIf(options.showLines, d.showLines);
  setIf(options.showDeepSky, d.showDeepSky);
  setIf(options.showPlanets, d.showPlanets);
  setIf(options.showTags, d.showTags);
  setIf(options.showLabels, d.showLabels);
  setIf(options.lineColour, d.lineColour);
  setIf(options.magnitudeLimit, d.magnitudeLimit);
  // Zero means that no printer was asked for, so it must not overwrite the first-start type.
  if (options.printerType != 0) d.printerType = options.printerType;
  setIf(options.daylightTime, o.daylightTime);

  // The date comes before the time because a relative time that crosses midnight shifts the date
  // stored here.
  if (options.date && !setDate(*options.date, error)) return false;
  if (options.time && !setTime(*options.time, error)) return false;
  if (options.city && !setCity(*options.city, error)) return false;
  // Set after the city, so that a zone given explicitly prevails over anything the city lookup
  // stores. Name and offset are changed together to stay in step.
  if (options.zone) {
    o.zoneName = *options.zone;
    o.zoneOffset = lookupZoneOffset(o.zoneName);
  }
  // One coordinate alone is enough; the other keeps the value of the city or the first start. A
  // city that was named keeps its name even when coordinates adjust its position.
  if (options.latitude || options.longitude) {
    setIf(options.latitude, o.latitude);
    setIf(options.longitude, o.longitude);
    if (!options.city) o.city = coordinatesName(o.latitude, o.longitude);
  }

  // A named centre or object may be a body, whose place comes from the solar system.
  if (d.showPlanets || options.centre || options.info) computeBodies();
  // The centre comes last: a named body needs the positions just computed, and the overhead view
  // needs the final place and time.
  return setCentre(options, error);
}

}  // namespace vespra
