// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plot commands: every key the chart answers, through the plot action, and the command
// menu over the chart.
#include <cstdint>
#include <string>
#include <string_view>

#include "vespra/main/chart/framedbox.h"

namespace vespra {

// The command letters of the menu's rows 7-21, in order.
inline constexpr std::string_view kMenuLetters = "frozmcnptlvahds";

struct CommandState {
  int16_t menuRow = 0;     // text row of the menu pointer; 0 until the menu first opens
  int16_t lastFound = -1;  // catalog index of the object Find found last; -1 before any
  FramedBox menu;          // the command menu; menu.open is the menu-open flag
};

extern CommandState commandState;

// Runs the command of one key read on the chart. Called by the plot loop for each key and
// by long-running commands that poll the keyboard themselves. While the menu is open it
// reads the following keys itself.
void plotCommand(const std::string& key, int16_t& action);

void openMenu();
void closeMenu();

}  // namespace vespra
