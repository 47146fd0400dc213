// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help: the topic menu and pages of VESPRA.HLP, and the instructions screen shown at
// start-up.
#include <cstdint>
#include <string>

namespace vespra {

// The whole help dialogue on the text screen; returns with the screen cleared (colours 0
// on 0). The caller redraws its own screen afterwards.
void showHelp(const std::string& helpFileName);
// The start-up instructions screen, in text mode.
void showInstructions(int16_t configuredMode);

}  // namespace vespra
