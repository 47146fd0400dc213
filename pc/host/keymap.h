// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Host keys by position (SDL scan codes) to the PC's set-1 make codes. Grey keys carry the
// E0 flag, so the cursor pad and the numeric keypad (whose arrows, with Num Lock off, give
// the same codes without it) stay apart, as keypad 5 and the Ctrl/Shift traps need.
//
// What a key types comes from the host's own layout: a key of the main block that types
// a character waits for SDL's text event and hands the PC that character (in code page
// 437) with the key's own scan code, as a DOS keyboard driver for that layout does. Keys
// that type nothing (Esc, Enter, Backspace, Tab, the space bar, the function keys, the
// cursor pad, the keypad, the Shift, Ctrl, Alt and lock keys) and Ctrl or Alt combinations
// go to the PC by position, letters of a combination by the letter the layout puts there.
#include <bitset>
#include <cstdint>
#include <string_view>

#include <SDL_events.h>

namespace pc {

class Keyboard;

struct PcKey {
  uint8_t scanCode = 0;
  bool extended = false;
};

// False for host keys the PC keyboard does not have.
bool pcKeyOfSdlScancode(int sdlScancode, PcKey& key);

// The code page 437 byte of a Unicode character: printable ASCII as it is, the letters,
// signs and symbols of codes 128-255; 0 for what the code page lacks.
uint8_t cp437OfUnicode(char32_t c);

class KeyTranslator {
 public:
  void keyDown(Keyboard& keyboard, const SDL_KeyboardEvent& e);
  void keyUp(Keyboard& keyboard, const SDL_KeyboardEvent& e);
  void text(Keyboard& keyboard, std::string_view utf8);
  // The window lost the keyboard: every key the PC holds is let go.
  void releaseAll(Keyboard& keyboard);

 private:
  // Whose text the next text event is.
  enum class TextOwner {
    None,      // nobody's (an input method's): typed with the scan code of its character
    Pending,   // pending_'s: the character it types
    Typed,     // a key already handed over by position: its text is dropped
  };
  void pressByPosition(Keyboard& keyboard, int sdlScancode, PcKey key);

  TextOwner owner_ = TextOwner::None;
  PcKey pending_;
  int pendingSdl_ = 0;
  char32_t pendingOwn_ = 0;    // the character on the pending key's cap, lower case
  bool pendingAlt_ = false;    // pressed with Alt held
  // Keys pressed on the PC, by SDL scan code, and the PC key each went as.
  std::bitset<SDL_NUM_SCANCODES> held_;
  PcKey heldAs_[SDL_NUM_SCANCODES];
};

}  // namespace pc
