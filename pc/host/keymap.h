// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Host keys by position (SDL scan codes) to the PC's set-1 make codes. Grey keys carry the
// E0 flag, so the cursor pad and the numeric keypad (whose arrows, with Num Lock off, give
// the same codes without it) stay apart, as keypad 5 and the Ctrl/Shift traps need.
#include <cstdint>

namespace pc {

struct PcKey {
  uint8_t scanCode = 0;
  bool extended = false;
};

// False for host keys the PC keyboard does not have.
bool pcKeyOfSdlScancode(int sdlScancode, PcKey& key);

}  // namespace pc
