// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "O: Change config options": the six switches, the colour of lines and cursor, and the
// printer type.
#include <cstdint>

#include "vespra/astro/observer.h"
#include "vespra/state/state.h"

namespace vespra {

// sel is the item last used, kept by the caller. The colour item is offered only on
// screens of more than two colours (configuredMode above 7).
void optionsMenu(int16_t& sel, int16_t configuredMode, ObserverSettings& observer,
                 DisplayOptions& options);
// Eight colours for constellation lines, tags and cursor; Esc keeps the old one.
void colourMenu(int16_t& lineColour);
// Epson/IBM dot matrix (1) or HP LaserJet (2); Esc keeps the old one.
void printerMenu(int16_t& printerType);

}  // namespace vespra
