// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The planetarium's records as a fresh start has them, for a test that runs a piece of it:
// the program's one reset of its shared records (resetProgramState).
namespace testsupport {

void freshProgram();

}  // namespace testsupport
