// SPDX-License-Identifier: GPL-3.0-or-later
#include "piktor/options/settings.h"

namespace piktor {
namespace {

// Builds the list of display modes that modeIndex selects from: these fixed modes, then the
// driver's, then the user-defined one.
const VideoModeEntry kFixedTable[kFixedModes] = {
    {4, 320, 200, 4, "CGA "},    {6, 640, 200, 2, "CGA "},  {7, 720, 348, 2, "HERC"},
    {14, 640, 200, 16, "EGA "},  {15, 640, 350, 2, "EGA "}, {16, 640, 350, 16, "EGA "},
    {17, 640, 480, 2, "MCGA"},   {18, 640, 480, 16, "VGA "}, {19, 320, 200, 256, "MCGA"},
    {64, 640, 400, 2, "ATT "},   {66, 640, 400, 16, "DEB "},
};

}  // namespace

void buildModeTable(ModeTable& table, const ViewerSettings& settings, bool driverPresent,
                    const std::vector<ExtendedMode>& driverModes) {
  for (int i = 0; i < kFixedModes; ++i) table[i + 1] = kFixedTable[i];
  table.modeCount = kFixedModes;
  if (driverPresent) {
    // The driver answers "first mode", then "next mode" until a mode number of 0.
    for (const ExtendedMode& m : driverModes) {
      // Stopping at 19 leaves entry 20 for the user-defined mode, so at most 8 driver modes are
      // taken, as entries 12 to 19.
      if (m.mode == 0 || table.modeCount >= kLastDriverEntry) break;
      ++table.modeCount;
      table[table.modeCount] = {int16_t(m.mode), m.columns, m.rows, m.colours, "EXT."};
    }
  }
  ++table.modeCount;
  table[table.modeCount] = settings.userMode;
  // Set after the copy, so the label is the same whatever settings.userMode carries.
  table[table.modeCount].label = "BIOS";
}

}  // namespace piktor
