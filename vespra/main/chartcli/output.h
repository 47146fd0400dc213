// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a command-line chart produces: the chart drawn by the plot loop's own drawing on the
// screen of the configured mode, written as the headless snapshot writes a screen; the
// printed star map of "D", through the built-in page renderer or the printer port; and the
// object panel's lines as text.
#include <string>

#include "pc/machine.h"
#include "vespra/main/chartcli/options.h"

namespace vespra {

// Exit statuses beside 0 and the 64 of a wrong value.
inline constexpr int kChartWriteFailed = 74;   // the output file or the printer failed

// One complete chart of the view in force, on the graphics screen.
void drawOneChart();

// The screen as a PNG into path ("-": standard output; none: a new vespra-chart-NNN.png in
// the current folder, named on standard error). false with the message.
bool writeScreen(pc::Machine& machine, const std::optional<std::string>& path, std::string& error);

// The printed map of the chart on the screen: the first sheet of the built-in printer as a
// PNG into path ("-": standard output), or without a path through the printer port as "D"
// sends it. false with the message.
bool printChart(const std::optional<std::string>& path, std::string& error);

// The panel's rows of a named object for the instant and place in force, as UTF-8 lines.
bool objectPanelText(const std::string& name, std::string& text, std::string& error);

}  // namespace vespra
