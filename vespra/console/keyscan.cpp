// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/console/keyscan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "vespra/state/state.h"

namespace vespra {

namespace {

// Shift-state values of the trap: 0 no Shift/Ctrl/Alt/Num Lock/Caps Lock, 4 Ctrl,
// 129 a grey cursor-pad key with Shift, 132 a grey one with Ctrl.
struct TrappedKey {
  uint8_t state, scanCode;
  const char* keys;
  uint8_t locks;   // lock states that leave the meaning of the key alone
};
constexpr uint8_t kNumLock = 0x20, kCapsLock = 0x40, kBothLocks = kNumLock | kCapsLock;
constexpr std::array<TrappedKey, 9> kTrappedKeys{{
    // Keypad 5: centre the cursor. With Num Lock on it types the digit 5, which centres
    // the cursor as well and stays a digit in the entry fields.
    {0, 76, "\xC8", kCapsLock},
    {4, 72, "\xC9", kBothLocks},     // Ctrl+keypad Up
    {4, 80, "\xCA", kBothLocks},     // Ctrl+keypad Down
    {132, 72, "\xC9", kBothLocks},   // Ctrl+grey Up, for keyboards without a keypad
    {132, 80, "\xCA", kBothLocks},   // Ctrl+grey Down
    {129, 72, "8", kBothLocks},       // Shift+grey arrows: the big cursor steps
    {129, 80, "2", kBothLocks},
    {129, 75, "4", kBothLocks},
    {129, 77, "6", kBothLocks},
}};

struct TrapCombination {
  uint8_t state, scanCode;
  const char* keys;
};

// Every state a trapped key is recognised in: its own, with any of its locks on.
const std::vector<TrapCombination>& trapCombinations() {
  static const std::vector<TrapCombination> combinations = [] {
    std::vector<TrapCombination> all;
    for (const TrappedKey& k : kTrappedKeys)
      for (uint8_t locks : {uint8_t(0), kNumLock, kCapsLock, kBothLocks})
        if ((locks & k.locks) == locks) all.push_back({uint8_t(k.state | locks), k.scanCode, k.keys});
    return all;
  }();
  return combinations;
}

// Mouse motion (in mickeys) that makes one arrow key outside cursor mode.
constexpr int16_t kMouseStepX = 20, kMouseStepY = 10;

void upperCase(std::string& s) {
  for (char& c : s) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 97 && b <= 122) c = static_cast<char>(b - 32);
  }
}

const std::string kLeft("\0K", 2), kRight("\0M", 2), kUp("\0H", 2), kDown("\0P", 2);

// Waits until more than a tenth of a second has passed on the time-of-day clock.
void pause() {
  Platform& p = platform();
  double start = p.timer();
  while (std::fabs(p.timer() - start) <= 0.1) p.idle();
}

}  // namespace

void defineTrappedKeys() {
  std::vector<std::pair<uint8_t, uint8_t>> combos;
  for (const TrapCombination& k : trapCombinations()) combos.emplace_back(k.state, k.scanCode);
  platform().trapKeys(combos);
}

void initMouse() {
  Platform& p = platform();
  inputState.mousePresent = 0;
  uint16_t offset = p.peekWord(0xCC);
  uint16_t segment = p.peekWord(0xCE);
  if (offset == 0 && segment == 0) return;
  // A vector pointing at a bare IRET means no driver is loaded.
  if (p.peekByte(uint32_t(segment) * 16 + offset) == 0xCF) return;
  if (p.mouseReset() == 0xFFFF) inputState.mousePresent = -1;
}

void pushKey(std::string_view keys) {
  if (inputState.pendingKeys.size() < kPendingKeysLimit) inputState.pendingKeys.append(keys);
}

void readMouseButtons(int16_t& left, int16_t& right) {
  left = static_cast<int16_t>(-static_cast<int16_t>(platform().mousePresses(0)));
  right = static_cast<int16_t>(-static_cast<int16_t>(platform().mousePresses(1)));
}

void readMouseMotion(int16_t& dx, int16_t& dy) { platform().mouseMotion(dx, dy); }

std::string typedKey() {
  std::string k = platform().takeKey();
  upperCase(k);
  return k;
}

std::string getKey(int16_t cursorMode) {
  Platform& p = platform();
  if (p.anyTrapped()) {
    const std::vector<TrapCombination>& trapped = trapCombinations();
    for (int index : p.takeTrapped()) {
      if (index >= 0 && size_t(index) < trapped.size()) pushKey(trapped[size_t(index)].keys);
    }
  }
  std::string result;

  bool consultMouse = inputState.pollToggle != 0;
  inputState.pollToggle = consultMouse ? 0 : -1;
  if (consultMouse && inputState.mousePresent) {
    int16_t dx = 0, dy = 0;
    readMouseMotion(dx, dy);
    if (cursorMode) {
      if (dx != 0 || dy != 0) moveCursor(dx, dy, 0);
    } else {
      inputState.sumX = static_cast<int16_t>(inputState.sumX + dx);
      inputState.sumY = static_cast<int16_t>(inputState.sumY + dy);
      if (inputState.sumX < -kMouseStepX) {
        result = kLeft;
        inputState.sumX = 0;
      } else if (inputState.sumX > kMouseStepX) {
        result = kRight;
        inputState.sumX = 0;
      }
      if (inputState.sumY < -kMouseStepY) {
        result = kUp;
        inputState.sumY = 0;
      } else if (inputState.sumY > kMouseStepY) {
        result = kDown;
        inputState.sumY = 0;
      }
    }
    if (result.empty()) {
      int16_t left = 0, right = 0;
      readMouseButtons(left, right);
      if (left != 0)
        result.assign(1, '\r');
      else if (right != 0)
        result.assign(1, '\x1B');
    }
  }

  if (result.empty()) {
    if (!inputState.pendingKeys.empty()) {
      result = inputState.pendingKeys.substr(0, 1);
      inputState.pendingKeys.erase(0, 1);
    } else if (p.keyWaiting()) {
      result = p.takeKey();
    }
  }
  upperCase(result);
  return result;
}

std::string waitKey() {
  for (;;) {
    std::string k = getKey(0);
    if (!k.empty()) return k;
    platform().idle();
  }
}

void moveCursor(int16_t& dx, int16_t& dy, int16_t highlight) {
  Platform& p = platform();
  ViewState& v = viewState;
  int x = std::clamp(v.cursorX + dx, 4, v.W - 5);
  int y = std::clamp(v.cursorY + dy, 4, v.H - 5);
  dx = static_cast<int16_t>(x);
  dy = static_cast<int16_t>(y);

  p.putBlock(v.cursorX - 3, v.cursorY - 3, v.cursorImage, true);
  v.cursorX = static_cast<int16_t>(x);
  v.cursorY = static_cast<int16_t>(y);
  p.putBlock(x - 3, y - 3, v.cursorImage, true);

  if (!highlight) return;
  // The target: shrinking rings drawn, then wiped from the outside in, over a saved patch.
  int left = std::max(x - 30, 0), top = std::max(y - 30, 0);
  int right = std::min(x + 30, v.W - 1), bottom = std::min(y + 30, v.H - 1);
  PixelBlock saved = p.getBlock(left, top, right, bottom);
  for (int r = 30; r >= 5; r -= 5) {
    p.circle(x, y, r, 12);
    pause();
  }
  for (int r = 30; r >= 5; r -= 5) {
    pause();
    p.circle(x, y, r, 0);
  }
  p.putBlock(left, top, saved);
}

}  // namespace vespra
