#pragma once
// The program from its command line to the first chart.
#include <string>

namespace vespra {

[[noreturn]] void runVespra(const std::string& commandLine);

// Until the status screen exists: the DOS date and time, and the place and switches of
// VESPRA.CFG when one can be read.
void takeStartingSettings();

}  // namespace vespra
