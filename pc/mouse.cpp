// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/mouse.h"

#include <algorithm>

namespace pc {

namespace {
int16_t saturate16(int32_t v) { return int16_t(std::clamp<int32_t>(v, -32768, 32767)); }
}  // namespace

void Mouse::move(int dxMickeys, int dyMickeys) {
  // The driver's counters are 16-bit; keep them from running away between reads.
  dx_ = std::clamp<int32_t>(dx_ + dxMickeys, -32768, 32767);
  dy_ = std::clamp<int32_t>(dy_ + dyMickeys, -32768, 32767);
}

void Mouse::button(int which, bool down) {
  if (which < 0 || which > 1) return;
  // Only a change from up to down counts, so repeated down reports for a held button add nothing.
  // The count stops at 65535 instead of wrapping to 0.
  if (down && !down_[which] && presses_[which] < 0xFFFF) ++presses_[which];
  down_[which] = down;
}

// The held state in down_ survives a reset: a button held across it still reads as down, and must
// be let go before its next press counts.
uint16_t Mouse::reset() {
  if (!installed_) return 0;
  used_ = true;
  dx_ = dy_ = 0;
  presses_[0] = presses_[1] = 0;
  return 0xFFFF;
}

uint16_t Mouse::pressCount(int which, bool* downNow) {
  if (which < 0 || which > 1 || !installed_) {
    if (downNow) *downNow = false;
    return 0;
  }
  if (downNow) *downNow = down_[which];
  const uint16_t n = presses_[which];
  // Reading takes the count, for this button only.
  presses_[which] = 0;
  return n;
}

void Mouse::motion(int16_t& dx, int16_t& dy) {
  if (!installed_) {
    dx = dy = 0;
    return;
  }
  dx = saturate16(dx_);
  dy = saturate16(dy_);
  dx_ = dy_ = 0;
}

}  // namespace pc
