// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program from its command line to the plot loop.
#include <string>

namespace vespra {

[[noreturn]] void runVespra(const std::string& commandLine);

// The settings a run starts from, before the status screen's first visit reads the
// configuration file and the DOS clock: no date (which marks the first visit), no place,
// every display switch off, the field and magnitude defaults.
void startingSettings();

}  // namespace vespra
