// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The planetarium's records as a fresh start has them, for a test that runs a piece of it:
// the shared records (resetProgramState) and the console's own, the keyboard's and the
// progress bar's.
namespace testsupport {

void freshProgram();

}  // namespace testsupport
