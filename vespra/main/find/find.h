// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Find: an object asked for by name, put under the plot cursor or made the centre of the
// next chart.
#include <cstdint>
#include <string>

namespace vespra {

struct FoundObject {
  bool found = false;
  int16_t index = 0;       // the catalog slot found
  float ra = 0, dec = 0;   // radians, catalog epoch
  int16_t plotState = 0;   // after projection: positive when it is on this chart
  float x = 0, y = 0;      // its pixel position
};

// Asks for a planet, the Sun or the Moon, a proper name, a Greek letter or Flamsteed
// number with its constellation, a catalog number, M or NGC number, or the Clouds. An
// object off the chart is offered as the next centre ("Not on screen. Move there?").
FoundObject findObject();

// The same search without the box, for a name as Find takes it and the constellation it may
// ask for ("" when none was given): found (with the slot and its place, catalog epoch), or why
// not. A Sun, Moon or planet is computed first when the slots are not current.
struct ObjectLookup {
  enum Outcome { found, notOnFile, needsConstellation, unknownConstellation };
  Outcome outcome = notOnFile;
  int16_t kind = 0;     // the kind of designation the name reads as
  FoundObject object;   // not projected: plotState 0
  std::string shown;    // the name as Find's box shows it (a body's, a proper name), or ""
};
ObjectLookup lookupObject(const std::string& name, const std::string& constellation);

}  // namespace vespra
