// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// VESPRA.CFG: the place and the display switches, thirteen text lines in the current
// directory; the load/save dialogue.
#include <cstdint>
#include <string_view>

#include "vespra/astro/observer.h"
#include "vespra/state/state.h"

namespace vespra {

inline constexpr std::string_view kConfigFileName = "VESPRA.CFG";
inline constexpr int16_t kReadConfig = -1, kWriteConfig = 1;

// direction < 0 reads the file into the place (city, latitude, longitude, zone name and
// offset, daylight time) and the options (five switches, printer type, line colour);
// otherwise writes them. A value the file holds out of its range is clamped, or the one
// already in force is kept. Returns false when the file could not be read, or could not be
// written whole (the user has been told; the old file is kept).
bool transferConfig(int16_t direction, ObserverSettings& observer, DisplayOptions& options);
// "C: Load/Save configuration". reloaded is -1 after a load.
void configDialogue(int16_t& reloaded, ObserverSettings& observer, DisplayOptions& options);

// A number item of the file: the typed form with an optional exponent (1E30, 2.5D-3).
double configNumber(std::string_view item);

}  // namespace vespra
