// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/program.h"

#include "vespra/state/state.h"

namespace testsupport {

void freshProgram() { vespra::resetProgramState(); }

}  // namespace testsupport
