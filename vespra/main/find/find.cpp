// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/find/find.h"

#include <string>

#include "vespra/astro/angles.h"
#include "vespra/console/names.h"
#include "vespra/console/support.h"
#include "vespra/main/chart/framedbox.h"
#include "vespra/main/chart/projection.h"
#include "vespra/main/chart/solarsystem.h"
#include "vespra/startup/catalog.h"
#include "vespra/startup/designation.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

const std::string kEsc(1, '\x1B');

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return s;
}

std::string withoutTrailingBlanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// What one search has gathered so far.
struct Search {
  std::string name, constellation;
  Designation designation;
  bool constellationNeeded = true;
  bool body = false;       // the Sun, the Moon or a planet: its slot is result.index
  std::string shown;       // what the box shows of the name once it is known
  FoundObject result;
};

// The Sun, the Moon and the planets by the beginning of their names (two letters at least).
bool findBody(Search& s) {
  const size_t length = s.name.size();
  if (length < 2) return false;
  for (int i = 1; i <= 10; ++i) {
    const std::string body = nameTables().bodyNames[size_t(i)];
    if (upper(body).substr(0, length) != s.name) continue;
    s.name = body;
    s.designation.kind = int16_t(i + 10);
    s.constellationNeeded = false;
    s.shown = s.name;
    s.body = true;
    s.result.found = true;
    s.result.index = int16_t(catalog.slot(i));
    return true;
  }
  return false;
}

// A proper name of the name list, matched on the characters typed (three at least).
void findProperName(Search& s) {
  if (s.designation.kind != kindLatinLetter || s.name.size() <= 2 || !s.constellationNeeded) return;
  for (const NameRecord& n : catalog.names) {
    if (n.properName.compare(0, s.name.size(), s.name) != 0) continue;
    s.constellationNeeded = false;
    s.name = n.designationText.substr(0, 8);
    s.constellation = n.designationText.size() >= 11 ? n.designationText.substr(8, 3) : "";
    s.designation = parseDesignation(s.name, s.constellation);
    s.shown = withoutTrailingBlanks(n.properName);
    return;
  }
}

// What the typed name is: a body, a designation (that may still want a constellation), a
// proper name; Enter alone stands for a star's Alpha.
void identifyName(Search& s) {
  if (s.name.empty()) {
    s.name = "Alpha";
    s.designation = parseDesignation(s.name, "");
    s.shown = s.name;
  } else if (!findBody(s)) {
    if (s.constellationNeeded) s.designation = parseDesignation(s.name, "");
    findProperName(s);
    // Catalog numbers and the Clouds name one object in the whole sky.
    if (s.designation.kind >= kindBrightStar && s.designation.kind <= kindSmc) s.constellationNeeded = false;
  }
}

// A constellation abbreviation (capitals) for the designation; false when it is none.
bool addConstellation(Search& s, const std::string& abbreviation) {
  const int number = abbreviation.size() == 3 ? constellationNumber(abbreviation) : 0;
  if (number <= 0) return false;
  s.designation.code += number;
  s.constellationNeeded = false;
  return true;
}

// Asks for the constellation until a known abbreviation (or Esc) is typed.
void askConstellation(Search& s) {
  while (s.constellation != kEsc && s.constellationNeeded) {
    printAt(10, 12, "Constellation: ");
    s.constellation = inputField(3, 0);
    if (s.constellation == kEsc) return;
    if (s.constellation.size() != 3) continue;
    if (!addConstellation(s, s.constellation)) errorBeep();
  }
}

// The two clusters that carry star names.
void clusterNames(Search& s) {
  std::string cluster;
  if (s.name == "47" && s.constellation == "TUC") cluster = "NGC104";
  if (s.name.compare(0, 3, "OME") == 0 && s.constellation == "CEN") cluster = "NGC5139";
  if (cluster.empty()) return;
  s.name = cluster;
  s.designation = parseDesignation(s.name, s.constellation);
}

// The catalog entry of what the search names, with its place: a body's after the Sun, the
// Moon and the planets are brought up to date.
void resolve(Search& s) {
  FoundObject& r = s.result;
  if (s.body) {
    if (!catalog.planetsComputed) computePlanets();
    r.ra = catalog.rightAscension[size_t(r.index)];
    r.dec = arcsin(catalog.sinDeclination[size_t(r.index)]);
    return;
  }
  clusterNames(s);
  const FoundEntry e = findByDesignation(s.designation.code, catalog.lastCatalogIndex);
  r.found = e.found != 0;
  r.index = e.index;
  r.ra = e.ra;
  r.dec = e.dec;
}

// A hidden object on the chart is pointed at with a note saying what hides it; one off the
// chart is offered as the next centre, with the options changed so that it shows.
void placeFound(Search& s) {
  FoundObject& r = s.result;
  DisplayOptions& d = displayOptions;
  const int kind = s.designation.kind;
  const int m = catalog.magnitude(r.index);
  const bool deepSky = kind >= 5 && kind <= 8;
  r.plotState = projectObject(r.index, true, r.x, r.y);
  if (r.plotState > 0) {
    int16_t note = 0;
    if (deepSky && !d.showDeepSky) note = 10;
    if (kind > 10 && !d.showPlanets) note = 11;
    if (kind < 19 && m > d.magnitudeLimit) note = int16_t(note + 12);
    if (note > 0) showNote(note);
    return;
  }
  setColour(3, -1);
  printAt(11, 12, "Not on screen. Move there? ");
  if (!askYesNo()) {
    r.found = false;
    r.plotState = 0;
    return;
  }
  int16_t note = 0;
  if (deepSky && !d.showDeepSky) {
    note = 30;
    d.showDeepSky = -1;
  }
  if (kind > 10 && !d.showPlanets) {
    note = 31;
    d.showPlanets = -1;
  }
  if (kind < 19 && m > d.magnitudeLimit) {
    note = int16_t(note + 32);
    d.magnitudeLimit = int16_t(m);
  }
  if (note > 0) showNote(note);
  r.plotState = projectObject(r.index, true, r.x, r.y);
}

}  // namespace

FoundObject findObject() {
  FramedBox box;
  openFramedBox(box, 9, 11, 12, 40, 14);
  setColour(3, -1);
  printAt(9, 12, "Object name: ");
  Search s;
  s.name = inputField(13, 0);
  bool cancelled = s.name == kEsc;
  if (!cancelled) {
    identifyName(s);
    if (!s.shown.empty()) printAt(9, 25, s.shown);
    askConstellation(s);
    cancelled = s.constellation == kEsc;
  }
  if (!cancelled) {
    resolve(s);
    if (s.result.found)
      placeFound(s);
    else
      showNote(1);
  }
  // A chart about to be centred on the object wipes the box itself.
  if (!s.result.found || s.result.plotState > 0) closeFramedBox(box);
  return s.result;
}

ObjectLookup lookupObject(const std::string& name, const std::string& constellation) {
  Search s;
  s.name = upper(name);
  identifyName(s);
  ObjectLookup out;
  out.shown = s.shown;
  out.kind = s.designation.kind;
  if (s.constellationNeeded) {
    if (constellation.empty()) {
      out.outcome = ObjectLookup::needsConstellation;
      return out;
    }
    s.constellation = upper(constellation);
    if (!addConstellation(s, s.constellation)) {
      out.outcome = ObjectLookup::unknownConstellation;
      return out;
    }
  }
  resolve(s);
  out.object = s.result;
  out.outcome = s.result.found ? ObjectLookup::found : ObjectLookup::notOnFile;
  return out;
}

}  // namespace vespra
