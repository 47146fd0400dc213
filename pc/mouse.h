// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mouse driver (int 33h): reset, button press counts and motion counters.
#include <cstdint>

namespace pc {

class Mouse {
 public:
  // Host side.
  void move(int dxMickeys, int dyMickeys);
  void button(int which, bool down);         // 0 left, 1 right

  // Driver functions.
  bool installed() const { return installed_; }
  void setInstalled(bool yes) { installed_ = yes; }
  uint16_t reset();                          // function 0: 0xFFFF when present
  // function 5: presses of the button since the last call; also its current state.
  uint16_t pressCount(int which, bool* downNow = nullptr);
  void motion(int16_t& dx, int16_t& dy);     // function 0Bh: counters since the last call

  // Whether a program has reset the driver (as every program that reads it must first),
  // and whether motion or presses are waiting that it has not read yet.
  bool inUse() const { return used_; }
  bool unread() const { return dx_ != 0 || dy_ != 0 || presses_[0] != 0 || presses_[1] != 0; }

 private:
  bool installed_ = true;
  bool used_ = false;
  int32_t dx_ = 0, dy_ = 0;
  uint16_t presses_[2] = {0, 0};
  bool down_[2] = {false, false};
};

}  // namespace pc
