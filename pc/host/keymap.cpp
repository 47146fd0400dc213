// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/host/keymap.h"

#include <SDL.h>

#include "pc/display/display.h"
#include "pc/keyboard.h"

namespace pc {
namespace {

struct Mapping {
  SDL_Scancode sdl;
  uint8_t scanCode;
  bool extended;
};

constexpr Mapping kKeys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, false},
    {SDL_SCANCODE_1, 0x02, false}, {SDL_SCANCODE_2, 0x03, false}, {SDL_SCANCODE_3, 0x04, false},
    {SDL_SCANCODE_4, 0x05, false}, {SDL_SCANCODE_5, 0x06, false}, {SDL_SCANCODE_6, 0x07, false},
    {SDL_SCANCODE_7, 0x08, false}, {SDL_SCANCODE_8, 0x09, false}, {SDL_SCANCODE_9, 0x0A, false},
    {SDL_SCANCODE_0, 0x0B, false}, {SDL_SCANCODE_MINUS, 0x0C, false},
    {SDL_SCANCODE_EQUALS, 0x0D, false}, {SDL_SCANCODE_BACKSPACE, 0x0E, false},
    {SDL_SCANCODE_TAB, 0x0F, false},
    {SDL_SCANCODE_Q, 0x10, false}, {SDL_SCANCODE_W, 0x11, false}, {SDL_SCANCODE_E, 0x12, false},
    {SDL_SCANCODE_R, 0x13, false}, {SDL_SCANCODE_T, 0x14, false}, {SDL_SCANCODE_Y, 0x15, false},
    {SDL_SCANCODE_U, 0x16, false}, {SDL_SCANCODE_I, 0x17, false}, {SDL_SCANCODE_O, 0x18, false},
    {SDL_SCANCODE_P, 0x19, false}, {SDL_SCANCODE_LEFTBRACKET, 0x1A, false},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, false}, {SDL_SCANCODE_RETURN, 0x1C, false},
    {SDL_SCANCODE_LCTRL, 0x1D, false},
    {SDL_SCANCODE_A, 0x1E, false}, {SDL_SCANCODE_S, 0x1F, false}, {SDL_SCANCODE_D, 0x20, false},
    {SDL_SCANCODE_F, 0x21, false}, {SDL_SCANCODE_G, 0x22, false}, {SDL_SCANCODE_H, 0x23, false},
    {SDL_SCANCODE_J, 0x24, false}, {SDL_SCANCODE_K, 0x25, false}, {SDL_SCANCODE_L, 0x26, false},
    {SDL_SCANCODE_SEMICOLON, 0x27, false}, {SDL_SCANCODE_APOSTROPHE, 0x28, false},
    {SDL_SCANCODE_GRAVE, 0x29, false}, {SDL_SCANCODE_LSHIFT, 0x2A, false},
    {SDL_SCANCODE_BACKSLASH, 0x2B, false},
    {SDL_SCANCODE_Z, 0x2C, false}, {SDL_SCANCODE_X, 0x2D, false}, {SDL_SCANCODE_C, 0x2E, false},
    {SDL_SCANCODE_V, 0x2F, false}, {SDL_SCANCODE_B, 0x30, false}, {SDL_SCANCODE_N, 0x31, false},
    {SDL_SCANCODE_M, 0x32, false}, {SDL_SCANCODE_COMMA, 0x33, false},
    {SDL_SCANCODE_PERIOD, 0x34, false}, {SDL_SCANCODE_SLASH, 0x35, false},
    {SDL_SCANCODE_RSHIFT, 0x36, false}, {SDL_SCANCODE_KP_MULTIPLY, 0x37, false},
    {SDL_SCANCODE_LALT, 0x38, false}, {SDL_SCANCODE_SPACE, 0x39, false},
    {SDL_SCANCODE_CAPSLOCK, 0x3A, false},
    {SDL_SCANCODE_F1, 0x3B, false}, {SDL_SCANCODE_F2, 0x3C, false},
    {SDL_SCANCODE_F3, 0x3D, false}, {SDL_SCANCODE_F4, 0x3E, false},
    {SDL_SCANCODE_F5, 0x3F, false}, {SDL_SCANCODE_F6, 0x40, false},
    {SDL_SCANCODE_F7, 0x41, false}, {SDL_SCANCODE_F8, 0x42, false},
    {SDL_SCANCODE_F9, 0x43, false}, {SDL_SCANCODE_F10, 0x44, false},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, false}, {SDL_SCANCODE_SCROLLLOCK, 0x46, false},
    // The numeric keypad: the same codes as the cursor pad, without E0.
    {SDL_SCANCODE_KP_7, 0x47, false}, {SDL_SCANCODE_KP_8, 0x48, false},
    {SDL_SCANCODE_KP_9, 0x49, false}, {SDL_SCANCODE_KP_MINUS, 0x4A, false},
    {SDL_SCANCODE_KP_4, 0x4B, false}, {SDL_SCANCODE_KP_5, 0x4C, false},
    {SDL_SCANCODE_KP_6, 0x4D, false}, {SDL_SCANCODE_KP_PLUS, 0x4E, false},
    {SDL_SCANCODE_KP_1, 0x4F, false}, {SDL_SCANCODE_KP_2, 0x50, false},
    {SDL_SCANCODE_KP_3, 0x51, false}, {SDL_SCANCODE_KP_0, 0x52, false},
    {SDL_SCANCODE_KP_PERIOD, 0x53, false},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, false},
    {SDL_SCANCODE_F11, 0x57, false}, {SDL_SCANCODE_F12, 0x58, false},
    // Grey keys, E0-prefixed.
    {SDL_SCANCODE_KP_ENTER, 0x1C, true}, {SDL_SCANCODE_RCTRL, 0x1D, true},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, true}, {SDL_SCANCODE_PRINTSCREEN, 0x37, true},
    {SDL_SCANCODE_RALT, 0x38, true},
    {SDL_SCANCODE_HOME, 0x47, true}, {SDL_SCANCODE_UP, 0x48, true},
    {SDL_SCANCODE_PAGEUP, 0x49, true}, {SDL_SCANCODE_LEFT, 0x4B, true},
    {SDL_SCANCODE_RIGHT, 0x4D, true}, {SDL_SCANCODE_END, 0x4F, true},
    {SDL_SCANCODE_DOWN, 0x50, true}, {SDL_SCANCODE_PAGEDOWN, 0x51, true},
    {SDL_SCANCODE_INSERT, 0x52, true}, {SDL_SCANCODE_DELETE, 0x53, true},
    {SDL_SCANCODE_LGUI, 0x5B, true}, {SDL_SCANCODE_RGUI, 0x5C, true},
    {SDL_SCANCODE_APPLICATION, 0x5D, true},
};

// Keys of the main block that type a character in some layout.
bool typesCharacter(const PcKey& k) {
  if (k.extended) return false;
  const uint8_t s = k.scanCode;
  return (s >= 0x02 && s <= 0x0D) || (s >= 0x10 && s <= 0x1B) || (s >= 0x1E && s <= 0x29) ||
         (s >= 0x2B && s <= 0x35) || s == 0x56;
}

bool isModifier(const PcKey& k) {
  switch (k.scanCode) {
    case scan::LeftShift:
    case scan::RightShift:
    case scan::Ctrl:
    case scan::Alt:
    case scan::Caps:
    case scan::NumLock:
    case scan::ScrollLock:
      return true;
    default:
      return false;
  }
}

// The lower-case character of a key code that is one (SDL key codes of printable keys
// are their characters).
char32_t ownCharacter(SDL_Keycode sym) {
  if (sym <= 0 || (sym & SDLK_SCANCODE_MASK)) return 0;
  char32_t c = char32_t(sym);
  if (c >= U'A' && c <= U'Z') c += 32;
  return c;
}

// The key of a letter or digit on the PC's own (U.S.) keyboard, where the PC's Ctrl and Alt
// combinations of that letter live.
bool usKeyOfCharacter(char32_t c, PcKey& key) {
  if (c >= U'a' && c <= U'z') return pcKeyOfSdlScancode(SDL_SCANCODE_A + int(c - U'a'), key);
  if (c >= U'1' && c <= U'9') return pcKeyOfSdlScancode(SDL_SCANCODE_1 + int(c - U'1'), key);
  if (c == U'0') return pcKeyOfSdlScancode(SDL_SCANCODE_0, key);
  return false;
}

// An Alt combination: the PC's Alt and the letter the layout puts on the key.
void pressAltCombination(Keyboard& keyboard, PcKey key, char32_t own) {
  usKeyOfCharacter(own, key);
  keyboard.press(key.scanCode, key.extended);
  keyboard.release(key.scanCode, key.extended);
}

// The next Unicode character of UTF-8 text; malformed bytes give U+FFFD.
char32_t nextCharacter(std::string_view text, size_t& i) {
  const auto b = static_cast<unsigned char>(text[i++]);
  if (b < 0x80) return b;
  int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (more < 0 || b >= 0xF8) return 0xFFFD;
  char32_t c = b & (0x3F >> more);
  for (; more > 0; --more) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return c;
}

}  // namespace

uint8_t cp437OfUnicode(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return uint8_t(c);
  if (c < 0xA0) return 0;
  for (int code = 0x80; code <= 0xFF; ++code)
    if (cp437ToUnicode(uint8_t(code)) == c) return uint8_t(code);
  return 0;
}

void KeyTranslator::pressByPosition(Keyboard& keyboard, int sdlScancode, PcKey key) {
  keyboard.press(key.scanCode, key.extended);   // repeats too, as typematic makes
  held_.set(size_t(sdlScancode));
  heldAs_[sdlScancode] = key;
}

void KeyTranslator::keyDown(Keyboard& keyboard, const SDL_KeyboardEvent& e) {
  const int sdl = e.keysym.scancode;
  PcKey key;
  if (sdl <= 0 || sdl >= SDL_NUM_SCANCODES || !pcKeyOfSdlScancode(sdl, key)) {
    owner_ = TextOwner::None;
    return;
  }
  if (isModifier(key)) {
    pressByPosition(keyboard, sdl, key);
    return;
  }
  const char32_t own = ownCharacter(e.keysym.sym);
  if (typesCharacter(key) && !(e.keysym.mod & KMOD_CTRL)) {
    // Its character comes with the text event that follows (none for a dead key).
    owner_ = TextOwner::Pending;
    pending_ = key;
    pendingSdl_ = sdl;
    pendingOwn_ = own;
    pendingAlt_ = (e.keysym.mod & KMOD_ALT) != 0;
    return;
  }
  // Ctrl combinations of a letter are the combinations of that letter wherever the layout
  // has put it (Ctrl+Z is Ctrl+Z on a German keyboard too).
  PcKey letter;
  if (typesCharacter(key) && usKeyOfCharacter(own, letter)) key = letter;
  pressByPosition(keyboard, sdl, key);
  owner_ = TextOwner::Typed;
}

void KeyTranslator::keyUp(Keyboard& keyboard, const SDL_KeyboardEvent& e) {
  const int sdl = e.keysym.scancode;
  if (sdl <= 0 || sdl >= SDL_NUM_SCANCODES) return;
  if (owner_ == TextOwner::Pending && sdl == pendingSdl_) {
    // It typed nothing: a dead key, which types with the next key; or an Alt combination.
    owner_ = TextOwner::None;
    if (pendingAlt_) pressAltCombination(keyboard, pending_, pendingOwn_);
    return;
  }
  if (!held_.test(size_t(sdl))) return;
  held_.reset(size_t(sdl));
  keyboard.release(heldAs_[sdl].scanCode, heldAs_[sdl].extended);
}

void KeyTranslator::text(Keyboard& keyboard, std::string_view utf8) {
  const TextOwner owner = owner_;
  owner_ = TextOwner::None;
  if (owner == TextOwner::Typed) return;
  size_t i = 0;
  if (owner == TextOwner::Pending && pendingAlt_ && !utf8.empty()) {
    // Alt with a key that types its own character is the PC's Alt combination; a
    // character of its own (AltGr+Q gives @ on a German keyboard) is typed.
    char32_t c = nextCharacter(utf8, i);
    if (c >= U'A' && c <= U'Z') c += 32;
    if (c == pendingOwn_ && i == utf8.size()) {
      pressAltCombination(keyboard, pending_, pendingOwn_);
      return;
    }
    i = 0;
  }
  while (i < utf8.size()) {
    const uint8_t code = cp437OfUnicode(nextCharacter(utf8, i));
    if (code == 0) continue;   // the PC has no such character
    uint8_t scanCode = 0;
    if (owner == TextOwner::Pending) {
      scanCode = pending_.scanCode;
    } else {
      PcKey k;
      const SDL_Scancode where = SDL_GetScancodeFromKey(SDL_Keycode(code < 0x80 ? code : 0));
      if (where != SDL_SCANCODE_UNKNOWN && pcKeyOfSdlScancode(where, k)) scanCode = k.scanCode;
    }
    keyboard.typeTranslated(code, scanCode);
  }
}

void KeyTranslator::releaseAll(Keyboard& keyboard) {
  for (int sdl = 0; sdl < SDL_NUM_SCANCODES; ++sdl)
    if (held_.test(size_t(sdl))) keyboard.release(heldAs_[sdl].scanCode, heldAs_[sdl].extended);
  held_.reset();
  owner_ = TextOwner::None;
}

bool pcKeyOfSdlScancode(int sdlScancode, PcKey& key) {
  for (const Mapping& m : kKeys)
    if (m.sdl == sdlScancode) {
      key = {m.scanCode, m.extended};
      return true;
    }
  return false;
}

}  // namespace pc
