// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status screen: the text screen the program starts on and the plot command "S"
// returns to, with its command menu, the exit question and the hand-over to the plot.
#include <cstdint>

namespace vespra {

// Runs the status screen until the user chooses to plot (or the program ends). On return
// the plot action is 2 (redraw from the cache) or 1 (recompute and redraw) and the graphics
// screen of the configured mode is showing.
void statusScreen(int16_t& action);
// Prints every value of the status screen.
void refreshStatusValues();

// The highlighted items the status screen's menus reopen on, kept for the whole run.
struct StatusMenus {
  int16_t statusSelection = 0;
  int16_t optionsSelection = 0;
  int16_t exitSelection = 0;
  int16_t handoverSelection = 0;
};
extern StatusMenus statusMenus;

}  // namespace vespra
