// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialogues of the plot commands: the field (zoom), the magnitude filter and the
// overhead view.
#include <cstdint>

namespace vespra {

// The zoom: arrow keys step the field width, Enter takes it, Esc keeps the old one.
// Returns the plot action (0 unchanged, 1 new field).
int16_t zoomField();
// A new magnitude limit; returns 2 when it changed, else 0.
int16_t magnitudeFilter();
// Offers the DOS date and time and the standard magnitude limit, then centres on the zenith.
void overheadViewCommand(int16_t& action);

// One step of the zoom from a field width; wider or narrower.
float zoomStep(float width, bool wider);

}  // namespace vespra
