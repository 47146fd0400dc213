// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The information panel of the object under the cursor: name, class or proper name,
// magnitude, place of date, altitude and azimuth, rising and setting or the Moon's phase.
#include <cstdint>
#include <string>

namespace vespra {

struct PanelPlace {
  int16_t top = 0, bottom = 0, left = 0, right = 0;   // text rows and columns
};

// The text cells of a panel of height x width beside the cursor, on the side that faces
// the middle of the screen.
PanelPlace panelPlacement(int16_t height, int16_t width);

// The nine rows of the panel as they are printed (tests read them).
struct PanelText {
  std::string rows[9];
};
PanelText objectInfoText(const std::string& name, float ra, float dec, int16_t magnitude,
                         int16_t kind, int16_t objectClass);

// Shows the panel, waits for a key and puts the chart back.
void showObjectInfo(const std::string& name, float ra, float dec, int16_t magnitude, int16_t kind,
                    int16_t objectClass);

}  // namespace vespra
