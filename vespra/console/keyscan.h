// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every key the program reads: trapped key combinations, the mouse and the keyboard merged
// into one stream of key strings, and the plot's cross-hair cursor.
//
// A key string is "" (nothing waiting), one byte (a character, upper-cased, or one of the
// synthetic codes 200-202, 250, 251), or two bytes: 0 and a scan code.
#include <cstdint>
#include <string>
#include <string_view>

#include "vespra/platform/platform.h"
#include "vespra/state/state.h"

namespace vespra {

// Longest queue of synthetic keys that still accepts a push.
constexpr size_t kPendingKeysLimit = 1023;

// Registers the trapped combinations (keypad 5, Ctrl+keypad or grey Up/Down, Shift+grey
// arrows), recognised whatever the Num Lock and Caps Lock state.
void defineTrappedKeys();
// Looks for a mouse driver behind interrupt 33h and resets it; sets inputState.mousePresent.
void initMouse();
// One key without waiting; "" when none. cursorMode: mouse motion moves the plot cursor
// instead of giving arrow keys.
std::string getKey(int16_t cursorMode);
// The key waiting on the keyboard, upper-cased.
std::string typedKey();
// The same as getKey, inline for the polls between the objects of a chart, thousands a
// drawing: most find no trapped key, no mouse motion or press and no pending key, and only
// ask the keyboard. (A mouse with nothing to read gives zeros, which change no sum and make
// no key.)
inline std::string pollKey(int16_t cursorMode) {
  Platform& p = platform();
  const bool consultMouse = inputState.pollToggle != 0;
  if (p.anyTrapped() || (consultMouse && inputState.mousePresent && p.mouseUnread()) ||
      !inputState.pendingKeys.empty())
    return getKey(cursorMode);
  inputState.pollToggle = consultMouse ? 0 : -1;
  if (!p.keyWaiting()) return std::string();
  return typedKey();
}
// Waits (idling) until getKey gives a key.
std::string waitKey();
// Queues synthetic keys, unless the queue already holds kPendingKeysLimit characters.
void pushKey(std::string_view keys);
// Driver function 5 for buttons 0 and 1: the negated press counts since the last call.
void readMouseButtons(int16_t& left, int16_t& right);
// Driver function 0Bh: motion counters since the last call (positive right and down).
void readMouseMotion(int16_t& dx, int16_t& dy);
// Moves the cross-hair cursor by (dx, dy), kept 4 pixels from the left/top and 5 from the
// right/bottom edge; dx and dy come back holding the new position. highlight plays the
// target animation around it.
void moveCursor(int16_t& dx, int16_t& dy, int16_t highlight);

}  // namespace vespra
