// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status screen: the text screen the program starts on and the plot command "S"
// returns to, with its command menu, the exit question and the hand-over to the plot.
#include <cstdint>

#include "vespra/astro/observer.h"
#include "vespra/state/state.h"

namespace vespra {

// Runs the status screen until the user chooses to plot (or the program ends). On return
// the plot action is 2 (redraw from the cache) or 1 (recompute and redraw) and the graphics
// screen of the configured mode is showing.
void statusScreen(int16_t& action);
// The settings of the first visit: the place, zone and switches of the configuration file,
// or the defaults without one (no city, GMT, grey lines), and the DOS clock's date and time.
// Without a configuration of the user's own the place and zone are those of the host's
// time zone (firststart.h).
// tellMissingFile: a file that cannot be read is told as any failed open is (the first
// visit); otherwise a missing one quietly leaves the defaults.
void firstVisitSettings(ObserverSettings& observer, DisplayOptions& options, bool tellMissingFile);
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
