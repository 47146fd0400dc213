// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a test reads off the emulated screen: the character cells as text.
#include <string>
#include <vector>

#include "pc/machine.h"

namespace testsupport {

// Every row of the cell grid as shown, in full (text and graphics screens alike).
std::vector<std::string> shownRows(const pc::Machine& m);
// The text screen's 25 rows without their trailing blanks, empty rows at the end dropped.
std::vector<std::string> textRows(const pc::Machine& m);

}  // namespace testsupport
