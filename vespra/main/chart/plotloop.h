// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plot loop: one chart per cycle, swept outward from the view centre, with the
// keyboard polled between any two drawing steps.
#include <cstdint>
#include <string>

namespace vespra {

// One key from the plot's key stream, run as a plot command if there is one.
void pollPlot(int16_t& action);
// Draws one complete chart, or as much of it as the commands let through.
void drawChart(int16_t& action);
// Polls, waiting, until a command sets a plot action.
void waitForCommand(int16_t& action);
// The plot loop; never returns.
[[noreturn]] void plotLoop(int16_t& action);

// The two passes, exposed for tests.
void linePass(int16_t& action);
void objectPass(int16_t& action);
// The first list position a pass visits for a view centre.
int sweepStart(int base, int step, float centreRA);

// Where polled keys go. The program installs its plot commands here; with none installed
// (nullptr) the chart drops the keys it polls.
using PlotCommandHandler = void (*)(const std::string& key, int16_t& action);
void setPlotCommandHandler(PlotCommandHandler handler);

}  // namespace vespra
