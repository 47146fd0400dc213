// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keyboard: raw make/break codes from the host, shift states, the BIOS type-ahead
// buffer with the standard translation to (ASCII, scan) words, and a hook that can take
// chosen key combinations out of the stream before they reach the buffer.
#include <cstdint>
#include <deque>
#include <functional>

namespace pc {

struct KeyStroke {
  uint8_t ascii = 0;   // 0 for extended keys (function keys, cursor keys, Alt combinations)
  uint8_t scan = 0;    // BIOS scan code (translated: Ctrl+Left gives 115, F1 59, Shift+F1 84 ...)
};

// Bits of the shift-state byte (BIOS data area 0040:0017).
enum ShiftFlag : uint8_t {
  RightShift = 0x01, LeftShift = 0x02, CtrlKey = 0x04, AltKey = 0x08,
  ScrollLock = 0x10, NumLock = 0x20, CapsLock = 0x40, InsertOn = 0x80,
};

// Set-1 make codes of the keys the host talks about.
namespace scan {
constexpr uint8_t Esc = 0x01, Backspace = 0x0E, Tab = 0x0F, Enter = 0x1C, Ctrl = 0x1D,
                  LeftShift = 0x2A, RightShift = 0x36, Alt = 0x38, Space = 0x39, Caps = 0x3A,
                  F1 = 0x3B, F10 = 0x44, NumLock = 0x45, ScrollLock = 0x46, Home = 0x47,
                  Up = 0x48, PgUp = 0x49, KpMinus = 0x4A, Left = 0x4B, Keypad5 = 0x4C,
                  Right = 0x4D, KpPlus = 0x4E, End = 0x4F, Down = 0x50, PgDn = 0x51,
                  Ins = 0x52, Del = 0x53, F11 = 0x57, F12 = 0x58;
}

class Keyboard {
 public:
  // A trap sees the make code of every key that can type (not Shift, Ctrl, Alt or the lock
  // keys themselves), typematic repeats included, before it is translated, together with
  // a state byte of that moment:
  //   0x01  either Shift key held (left and right Shift both give 0x01)
  //   0x04  Ctrl held      0x08  Alt held
  //   0x20  Num Lock on    0x40  Caps Lock on
  //   0x80  the key came E0-prefixed (a grey cursor-pad key, grey Enter or grey /)
  // Scroll Lock and Insert are not part of it. So keypad 5 alone is (0, 0x4C), Ctrl +
  // keypad Up (4, 0x48), Shift + grey Left (0x81, 0x4B), and Ctrl + grey Up (0x84, 0x48).
  // It returns true to swallow the keystroke.
  using Trap = std::function<bool(uint8_t state, uint8_t scanCode)>;

  // Host side. extended: the E0-prefixed grey keys (cursor pad, grey Enter, right Ctrl/Alt).
  void press(uint8_t scanCode, bool extended = false);
  void release(uint8_t scanCode, bool extended = false);
  // Types one character as a user would (Shift pressed or let go where needed, with Caps
  // Lock taken into account); for scripts. Printable ASCII, CR/LF (Enter), tab,
  // backspace and Esc; false for anything the main keyboard block cannot type.
  bool typeCharacter(char c);
  // A character the host's keyboard layout typed (a code page 437 byte), with the scan
  // code of the key that typed it (0 when none did), as a DOS keyboard driver for that
  // layout puts it in the buffer. The trap sees it as that key.
  void typeTranslated(uint8_t code, uint8_t scanCode);
  // The host's own Num Lock and Caps Lock, taken over when it hands the keyboard to the
  // PC, so that the keypad and the letters type what the host's lights say.
  void setLocks(bool numLock, bool capsLock);
  void setTrap(Trap trap);
  uint8_t shiftFlags() const { return flags_; }   // 0040:0017
  uint8_t heldFlags() const;                       // 0040:0018
  // The state byte a trap sees for a key pressed now (see Trap).
  uint8_t trapState(bool extended) const;

  // BIOS keyboard service (int 16h, functions 00h and 01h), without waiting.
  bool available() const { return !buffer_.empty(); }
  KeyStroke peek() const;      // {0,0} when empty
  KeyStroke read();            // {0,0} when empty
  size_t buffered() const { return buffer_.size(); }
  void flush() { buffer_.clear(); }

 private:
  static constexpr size_t kBufferSize = 15;
  void push(KeyStroke k);
  void updateFlags();

  std::deque<KeyStroke> buffer_;   // 15 entries, as the BIOS ring holds; more are dropped
  uint8_t flags_ = 0;
  uint8_t held_ = 0;               // lock and Insert keys held down (no toggling on repeat)
  bool leftCtrl_ = false, rightCtrl_ = false, leftAlt_ = false, rightAlt_ = false;
  int altCompose_ = -1;            // Alt + keypad digits typed so far, -1 none
  Trap trap_;
};

}  // namespace pc
