// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// VESPRA.CFG: the place and the display switches, thirteen text lines in the current
// directory (started from the desktop's menu: in its configuration folder); the load/save
// dialogue. Without a file of the user's own, the one in the data folder is read.
#include <cstdint>
#include <string>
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

// The user's own VESPRA.CFG, as a DOS name: in the settings folder, else in the current
// directory; "" when there is none (the shipped one aside).
std::string ownConfigFile();

// A number item of the file: the typed form with an optional exponent (1E30, 2.5D-3).
double configNumber(std::string_view item);

}  // namespace vespra
