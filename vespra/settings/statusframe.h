// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status screen's frame: the value boxes, the command frame and the data-entry panel
// in which every entry dialogue runs.
#include <cstdint>

namespace vespra {

// Clears the screen and draws the whole frame with its labels.
void drawStatusFrame();
// Blanks the data-entry panel (rows 15-24 from column 34).
void clearEntryPanel();
// "ON " or "OFF" for the six switches in the lower right box, in the caller's colours.
void showOptionFlags(int16_t showLines, int16_t showDeepSky, int16_t showPlanets,
                     int16_t showTags, int16_t showLabels, int16_t daylightTime);

}  // namespace vespra
