// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "vespra --chart" and "vespra --info": the sky drawn, printed or described from the command
// line in one run, on the emulated PC without a window, from the same start-up, settings
// and drawing as the interactive program.
namespace vespra {

// argv[1] is "--chart" or "--info". Returns the process's exit status: 0, 64 for a value
// that does not fit, 66 when a data file stops the program, 74 when the output fails.
int runChartCommand(int argc, char** argv);

}  // namespace vespra
