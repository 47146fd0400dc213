// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/keyboard.h"

#include <array>

namespace pc {

namespace {

// One row per set-1 make code: the BIOS words (scan << 8 | ascii) of the plain, Shift,
// Ctrl and Alt layers, as the AT BIOS with an enhanced keyboard gives them. 0 = the
// combination types nothing.
struct Layers {
  uint16_t normal, shift, ctrl, alt;
};

constexpr std::array<Layers, 0x59> kLayers = {{
    {0, 0, 0, 0},                               // 00
    {0x011B, 0x011B, 0x011B, 0x0100},           // 01 Esc
    {0x0231, 0x0221, 0, 0x7800},                // 02 1 !
    {0x0332, 0x0340, 0x0300, 0x7900},           // 03 2 @
    {0x0433, 0x0423, 0, 0x7A00},                // 04 3 #
    {0x0534, 0x0524, 0, 0x7B00},                // 05 4 $
    {0x0635, 0x0625, 0, 0x7C00},                // 06 5 %
    {0x0736, 0x075E, 0x071E, 0x7D00},           // 07 6 ^
    {0x0837, 0x0826, 0, 0x7E00},                // 08 7 &
    {0x0938, 0x092A, 0, 0x7F00},                // 09 8 *
    {0x0A39, 0x0A28, 0, 0x8000},                // 0A 9 (
    {0x0B30, 0x0B29, 0, 0x8100},                // 0B 0 )
    {0x0C2D, 0x0C5F, 0x0C1F, 0x8200},           // 0C - _
    {0x0D3D, 0x0D2B, 0, 0x8300},                // 0D = +
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00},           // 0E Backspace
    {0x0F09, 0x0F00, 0x9400, 0xA500},           // 0F Tab
    {0x1071, 0x1051, 0x1011, 0x1000},           // 10 q
    {0x1177, 0x1157, 0x1117, 0x1100},           // 11 w
    {0x1265, 0x1245, 0x1205, 0x1200},           // 12 e
    {0x1372, 0x1352, 0x1312, 0x1300},           // 13 r
    {0x1474, 0x1454, 0x1414, 0x1400},           // 14 t
    {0x1579, 0x1559, 0x1519, 0x1500},           // 15 y
    {0x1675, 0x1655, 0x1615, 0x1600},           // 16 u
    {0x1769, 0x1749, 0x1709, 0x1700},           // 17 i
    {0x186F, 0x184F, 0x180F, 0x1800},           // 18 o
    {0x1970, 0x1950, 0x1910, 0x1900},           // 19 p
    {0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},           // 1A [ {
    {0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},           // 1B ] }
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},           // 1C Enter
    {0, 0, 0, 0},                               // 1D Ctrl
    {0x1E61, 0x1E41, 0x1E01, 0x1E00},           // 1E a
    {0x1F73, 0x1F53, 0x1F13, 0x1F00},           // 1F s
    {0x2064, 0x2044, 0x2004, 0x2000},           // 20 d
    {0x2166, 0x2146, 0x2106, 0x2100},           // 21 f
    {0x2267, 0x2247, 0x2207, 0x2200},           // 22 g
    {0x2368, 0x2348, 0x2308, 0x2300},           // 23 h
    {0x246A, 0x244A, 0x240A, 0x2400},           // 24 j
    {0x256B, 0x254B, 0x250B, 0x2500},           // 25 k
    {0x266C, 0x264C, 0x260C, 0x2600},           // 26 l
    {0x273B, 0x273A, 0, 0x2700},                // 27 ; :
    {0x2827, 0x2822, 0, 0x2800},                // 28 ' "
    {0x2960, 0x297E, 0, 0x2900},                // 29 ` ~
    {0, 0, 0, 0},                               // 2A left Shift
    {0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},           // 2B \ |
    {0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},           // 2C z
    {0x2D78, 0x2D58, 0x2D18, 0x2D00},           // 2D x
    {0x2E63, 0x2E43, 0x2E03, 0x2E00},           // 2E c
    {0x2F76, 0x2F56, 0x2F16, 0x2F00},           // 2F v
    {0x3062, 0x3042, 0x3002, 0x3000},           // 30 b
    {0x316E, 0x314E, 0x310E, 0x3100},           // 31 n
    {0x326D, 0x324D, 0x320D, 0x3200},           // 32 m
    {0x332C, 0x333C, 0, 0x3300},                // 33 , <
    {0x342E, 0x343E, 0, 0x3400},                // 34 . >
    {0x352F, 0x353F, 0, 0x3500},                // 35 / ?
    {0, 0, 0, 0},                               // 36 right Shift
    {0x372A, 0x372A, 0x9600, 0x3700},           // 37 keypad *
    {0, 0, 0, 0},                               // 38 Alt
    {0x3920, 0x3920, 0x3920, 0x3920},           // 39 Space
    {0, 0, 0, 0},                               // 3A Caps Lock
    {0x3B00, 0x5400, 0x5E00, 0x6800},           // 3B F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},           // 3C F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},           // 3D F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},           // 3E F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},           // 3F F5
    {0x4000, 0x5900, 0x6300, 0x6D00},           // 40 F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},           // 41 F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},           // 42 F8
    {0x4300, 0x5C00, 0x6600, 0x7000},           // 43 F9
    {0x4400, 0x5D00, 0x6700, 0x7100},           // 44 F10
    {0, 0, 0, 0},                               // 45 Num Lock
    {0, 0, 0, 0},                               // 46 Scroll Lock
    // Keypad: the Shift column is the digit that Num Lock (or Shift) gives; the Alt
    // column holds what the grey key of the same name gives with Alt.
    {0x4700, 0x4737, 0x7700, 0x9700},           // 47 Home 7
    {0x4800, 0x4838, 0x8D00, 0x9800},           // 48 Up 8
    {0x4900, 0x4939, 0x8400, 0x9900},           // 49 PgUp 9
    {0x4A2D, 0x4A2D, 0x8E00, 0x4A00},           // 4A keypad -
    {0x4B00, 0x4B34, 0x7300, 0x9B00},           // 4B Left 4
    {0x4C00, 0x4C35, 0x8F00, 0},                // 4C keypad 5
    {0x4D00, 0x4D36, 0x7400, 0x9D00},           // 4D Right 6
    {0x4E2B, 0x4E2B, 0x9000, 0x4E00},           // 4E keypad +
    {0x4F00, 0x4F31, 0x7500, 0x9F00},           // 4F End 1
    {0x5000, 0x5032, 0x9100, 0xA000},           // 50 Down 2
    {0x5100, 0x5133, 0x7600, 0xA100},           // 51 PgDn 3
    {0x5200, 0x5230, 0x9200, 0xA200},           // 52 Ins 0
    {0x5300, 0x532E, 0x9300, 0xA300},           // 53 Del .
    {0, 0, 0, 0},                               // 54 SysRq
    {0, 0, 0, 0},                               // 55
    {0, 0, 0, 0},                               // 56
    {0x8500, 0x8700, 0x8900, 0x8B00},           // 57 F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},           // 58 F12
}};

bool isLetter(uint8_t s) {
  return (s >= 0x10 && s <= 0x19) || (s >= 0x1E && s <= 0x26) || (s >= 0x2C && s <= 0x32);
}

// Keys of the numeric keypad that Num Lock turns into digits (or the decimal point).
bool isKeypadDigit(uint8_t s) { return s >= 0x47 && s <= 0x53 && s != 0x4A && s != 0x4E; }

int keypadDigitValue(uint8_t s) {
  static constexpr int8_t kValue[13] = {7, 8, 9, -1, 4, 5, 6, -1, 1, 2, 3, 0, -1};
  return kValue[s - 0x47];
}

KeyStroke word(uint16_t w) { return KeyStroke{uint8_t(w & 0xFF), uint8_t(w >> 8)}; }

}  // namespace

uint8_t Keyboard::trapState(bool extended) const {
  uint8_t state = flags_ & (CtrlKey | AltKey | NumLock | CapsLock);
  if (flags_ & (RightShift | LeftShift)) state |= 0x01;
  if (extended) state |= 0x80;
  return state;
}

void Keyboard::updateFlags() {
  flags_ = uint8_t(flags_ & ~(CtrlKey | AltKey));
  if (leftCtrl_ || rightCtrl_) flags_ |= CtrlKey;
  if (leftAlt_ || rightAlt_) flags_ |= AltKey;
}

void Keyboard::push(KeyStroke k) {
  // The BIOS ring holds 15 keystrokes; a full buffer drops what comes (the BIOS beeps).
  if (buffer_.size() < kBufferSize) buffer_.push_back(k);
}

void Keyboard::press(uint8_t scanCode, bool extended) {
  scanCode &= 0x7F;
  switch (scanCode) {
    case scan::LeftShift:
    case scan::RightShift:
      // E0 2A / E0 36 are the keyboard's fake shifts around grey keys.
      if (!extended) flags_ |= scanCode == scan::LeftShift ? LeftShift : RightShift;
      return;
    case scan::Ctrl:
      (extended ? rightCtrl_ : leftCtrl_) = true;
      updateFlags();
      altCompose_ = -1;
      return;
    case scan::Alt:
      if (!leftAlt_ && !rightAlt_) altCompose_ = -1;   // a fresh Alt starts a fresh code
      (extended ? rightAlt_ : leftAlt_) = true;
      updateFlags();
      return;
    case scan::Caps:
    case scan::NumLock:
    case scan::ScrollLock: {
      if (extended) return;   // E0 46 is Ctrl+Break, not Scroll Lock
      const uint8_t bit = scanCode == scan::Caps ? CapsLock : scanCode == scan::NumLock ? NumLock : ScrollLock;
      if (!(held_ & bit)) flags_ ^= bit;   // typematic repeats do not toggle again
      held_ |= bit;
      return;
    }
    default:
      break;
  }

  if (trap_ && trap_(trapState(extended), scanCode)) return;
  if (scanCode >= kLayers.size()) return;

  const bool shift = flags_ & (RightShift | LeftShift);
  const Layers& row = kLayers[scanCode];
  uint16_t w = 0;

  if (flags_ & AltKey) {
    if (!extended && isKeypadDigit(scanCode) && keypadDigitValue(scanCode) >= 0) {
      // Alt + keypad digits compose a character code, typed when Alt is let go.
      altCompose_ = ((altCompose_ < 0 ? 0 : altCompose_) * 10 + keypadDigitValue(scanCode)) & 0xFF;
      return;
    }
    altCompose_ = -1;
    if (extended && scanCode == scan::Enter) w = 0xA600;
    else if (extended && scanCode == 0x35) w = 0xA400;
    else w = row.alt;
  } else if (flags_ & CtrlKey) {
    if (extended && scanCode == 0x35) w = 0x9500;
    else w = row.ctrl;
  } else if (isKeypadDigit(scanCode)) {
    // Grey cursor keys ignore Num Lock and Shift.
    const bool digits = !extended && (bool(flags_ & NumLock) != shift);
    w = digits ? row.shift : row.normal;
  } else if (extended && scanCode == 0x35) {
    w = 0x352F;
  } else if (isLetter(scanCode)) {
    w = (shift != bool(flags_ & CapsLock)) ? row.shift : row.normal;
  } else {
    w = shift ? row.shift : row.normal;
  }
  if (w == 0) return;

  if (scanCode == scan::Ins && w == 0x5200) {
    if (!(held_ & InsertOn)) flags_ ^= InsertOn;
    held_ |= InsertOn;
  }
  push(word(w));
}

void Keyboard::release(uint8_t scanCode, bool extended) {
  scanCode &= 0x7F;
  switch (scanCode) {
    case scan::LeftShift:
    case scan::RightShift:
      if (!extended) flags_ &= uint8_t(~(scanCode == scan::LeftShift ? LeftShift : RightShift));
      return;
    case scan::Ctrl:
      (extended ? rightCtrl_ : leftCtrl_) = false;
      updateFlags();
      return;
    case scan::Alt:
      (extended ? rightAlt_ : leftAlt_) = false;
      updateFlags();
      if (!(flags_ & AltKey) && altCompose_ > 0) push(KeyStroke{uint8_t(altCompose_), 0});
      if (!(flags_ & AltKey)) altCompose_ = -1;
      return;
    case scan::Caps:
      if (!extended) held_ &= uint8_t(~CapsLock);
      return;
    case scan::NumLock:
      if (!extended) held_ &= uint8_t(~NumLock);
      return;
    case scan::ScrollLock:
      if (!extended) held_ &= uint8_t(~ScrollLock);
      return;
    case scan::Ins:
      held_ &= uint8_t(~InsertOn);
      return;
    default:
      return;
  }
}

bool Keyboard::typeCharacter(char c) {
  uint8_t code = 0;
  bool needShift = false;
  const auto ch = static_cast<unsigned char>(c);
  switch (ch) {
    case '\r':
    case '\n': code = scan::Enter; break;
    case '\t': code = scan::Tab; break;
    case '\b': code = scan::Backspace; break;
    case 27: code = scan::Esc; break;
    default:
      // The main block of the keyboard only: the keypad would depend on Num Lock.
      for (uint8_t s = 0x02; s <= scan::Space && !code; ++s) {
        if (!kLayers[s].normal || isKeypadDigit(s)) continue;
        if ((kLayers[s].normal & 0xFF) == ch) code = s;
        else if ((kLayers[s].shift & 0xFF) == ch) {
          code = s;
          needShift = true;
        }
      }
      if (!code || ch < 0x20) return false;
      if (isLetter(code) && (flags_ & CapsLock)) needShift = !needShift;
      break;
  }
  const uint8_t shiftsHeld = flags_ & (RightShift | LeftShift);
  const bool shiftNow = shiftsHeld != 0;
  if (needShift && !shiftNow) press(scan::LeftShift);
  if (!needShift && shiftNow) {
    if (shiftsHeld & LeftShift) release(scan::LeftShift);
    if (shiftsHeld & RightShift) release(scan::RightShift);
  }
  press(code);
  release(code);
  if (needShift && !shiftNow) release(scan::LeftShift);
  if (!needShift && shiftNow) {
    if (shiftsHeld & LeftShift) press(scan::LeftShift);
    if (shiftsHeld & RightShift) press(scan::RightShift);
  }
  return true;
}

void Keyboard::typeTranslated(uint8_t code, uint8_t scanCode) {
  if (scanCode && trap_ && trap_(trapState(false), scanCode)) return;
  push(KeyStroke{code, scanCode});
}

void Keyboard::setLocks(bool numLock, bool capsLock) {
  flags_ = uint8_t((flags_ & ~(NumLock | CapsLock)) | (numLock ? NumLock : 0) | (capsLock ? CapsLock : 0));
}

void Keyboard::setTrap(Trap trap) { trap_ = std::move(trap); }

KeyStroke Keyboard::peek() const { return buffer_.empty() ? KeyStroke{} : buffer_.front(); }

KeyStroke Keyboard::read() {
  if (buffer_.empty()) return {};
  const KeyStroke k = buffer_.front();
  buffer_.pop_front();
  return k;
}

uint8_t Keyboard::heldFlags() const {
  // 0040:0018: left Ctrl, left Alt, then the lock keys held down.
  uint8_t b = held_ & (ScrollLock | NumLock | CapsLock | InsertOn);
  if (leftCtrl_) b |= 0x01;
  if (leftAlt_) b |= 0x02;
  return b;
}

}  // namespace pc
