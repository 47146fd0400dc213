// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The object under the plot cursor, and the data of one catalog slot as the commands show
// it, subject to the display filters.
#include <cstdint>
#include <string>

namespace vespra {

struct ObjectData {
  std::string name;      // designation padded to 10 characters plus the constellation, or a body name
  float ra = 0, dec = 0; // radians, catalog epoch
  int16_t magnitude = 0; // magnitude code (the Moon: its lit percentage)
  int16_t kind = 0;
  int16_t objectClass = 0;   // colour code, or the deep-sky class
};

// The data of slot index when the display options show its kind and magnitude (force: in
// any case); false leaves out untouched.
bool objectData(int index, bool force, ObjectData& out);
// The object within 3 pixels of the cursor: the one found last by Find first, then the
// plotted objects in the order they were plotted. false leaves out untouched.
bool objectAtCursor(ObjectData& out);

}  // namespace vespra
