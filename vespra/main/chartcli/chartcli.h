// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "vespra --chart" and "vespra --info": the sky drawn, printed or described from the command
// line in one run, on the emulated PC without a window, from the same start-up, settings
// and drawing as the interactive program.
#include <string>

#include "vespra/main/chartcli/options.h"

namespace vespra {

// The program's start-up for a chart, without its screens (the display mode of the options,
// the catalog, the name tables, the first start's settings), and the options applied on top:
// then drawOneChart (output.h) draws it. false with the message of the first value that does
// not fit. The platform must be set.
bool prepareChart(const ChartOptions& options, std::string& error);

// argv[1] is "--chart" or "--info". Returns the process's exit status: 0, 64 for a value
// that does not fit, 66 when a data file stops the program, 74 when the output fails.
int runChartCommand(int argc, char** argv);

}  // namespace vespra
