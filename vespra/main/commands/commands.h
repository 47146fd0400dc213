#pragma once
// The plot commands: every key the chart answers, through the plot action.
#include <cstdint>
#include <string>

namespace vespra {

// Runs the command of one key read on the chart. Called by the plot loop for each key and
// by long-running commands that poll the keyboard themselves.
void plotCommand(const std::string& key, int16_t& action);

}  // namespace vespra
