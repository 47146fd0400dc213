// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/program.h"

#include "vespra/console/keyscan.h"
#include "vespra/console/support.h"
#include "vespra/state/state.h"

namespace testsupport {

void freshProgram() {
  vespra::resetProgramState();
  vespra::inputState = vespra::InputState{};
  vespra::progressBarState = vespra::ProgressBarState{};
}

}  // namespace testsupport
