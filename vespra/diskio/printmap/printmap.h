// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed star map of the "D" command.
#include <string>

namespace vespra {

// Prints the chart on the screen, with a heading of the place and instant, on the printer
// type of the display options. Called with the plot showing; returns with it unchanged.
void printMap(const std::string& city, const std::string& date, float localTime,
              const std::string& zoneName);

}  // namespace vespra
