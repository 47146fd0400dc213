// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The title lines at the top of the start-up screen.

namespace vespra {

// The product line and the two notice lines; plain text on a Hercules screen.
void showTitle();

}  // namespace vespra
