// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program learns from its command line before anything else: the display mode,
// the laptop aspect, and where the data, the pictures and the viewer are.
#include <cstdint>
#include <string>

namespace vespra {

// Sets the display modes, the laptop flag and the three paths, and tests the display mode.
void readCommandLine(const std::string& commandLine);
// Switches to the mode once to prove the adapter shows it; falls back 12, 9, 8, 2, 3 when
// allowed, and otherwise ends the program with the installation message.
void testDisplayMode(int16_t& mode, bool allowFallback);
// On a floppy start: the drive that holds the data disk.
void checkDataDisk(std::string& drive);

}  // namespace vespra
