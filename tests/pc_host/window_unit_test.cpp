// SPDX-License-Identifier: GPL-3.0-or-later
// The window presenter's pure parts: where the 4:3 picture goes, and the key map.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pc/machine.h"

#include "pc/host/keymap.h"
#include "pc/host/window.h"

namespace pc {
namespace {

TEST(WindowPicture, IsTheLargestCentred4To3Rectangle) {
  const struct {
    int ww, wh, x, y, w, h;
  } cases[] = {
      {1280, 960, 0, 0, 1280, 960},    {640, 480, 0, 0, 640, 480},
      {1920, 1080, 240, 0, 1440, 1080}, {1280, 1024, 0, 32, 1280, 960},
      {1281, 960, 0, 0, 1280, 960},    {0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    auto r = WindowHost::pictureRect(c.ww, c.wh);
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}), (std::vector<int>{c.x, c.y, c.w, c.h}))
        << c.ww << "x" << c.wh;
  }
}

TEST(WindowKeys, HostKeysMapToPcMakeCodesWithTheGreyKeysApart) {
  const struct {
    SDL_Scancode sdl;
    int scanCode;
    bool extended;
  } cases[] = {
      {SDL_SCANCODE_KP_5, 0x4C, false},    {SDL_SCANCODE_KP_8, 0x48, false},
      {SDL_SCANCODE_UP, 0x48, true},       {SDL_SCANCODE_KP_2, 0x50, false},
      {SDL_SCANCODE_DOWN, 0x50, true},     {SDL_SCANCODE_LEFT, 0x4B, true},
      {SDL_SCANCODE_KP_4, 0x4B, false},    {SDL_SCANCODE_RIGHT, 0x4D, true},
      {SDL_SCANCODE_DELETE, 0x53, true},   {SDL_SCANCODE_KP_PERIOD, 0x53, false},
      {SDL_SCANCODE_F1, 0x3B, false},      {SDL_SCANCODE_F11, 0x57, false},
      {SDL_SCANCODE_RETURN, 0x1C, false},  {SDL_SCANCODE_KP_ENTER, 0x1C, true},
      {SDL_SCANCODE_LCTRL, 0x1D, false},   {SDL_SCANCODE_RCTRL, 0x1D, true},
      {SDL_SCANCODE_LSHIFT, 0x2A, false},  {SDL_SCANCODE_RSHIFT, 0x36, false},
      {SDL_SCANCODE_LALT, 0x38, false},    {SDL_SCANCODE_RALT, 0x38, true},
      {SDL_SCANCODE_A, 0x1E, false},       {SDL_SCANCODE_Q, 0x10, false},
      {SDL_SCANCODE_M, 0x32, false},       {SDL_SCANCODE_0, 0x0B, false},
      {SDL_SCANCODE_ESCAPE, 0x01, false},  {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, false},
  };
  for (const auto& c : cases) {
    PcKey k;
    ASSERT_TRUE(pcKeyOfSdlScancode(c.sdl, k)) << SDL_GetScancodeName(c.sdl);
    EXPECT_EQ(k.scanCode, c.scanCode) << SDL_GetScancodeName(c.sdl);
    EXPECT_EQ(k.extended, c.extended) << SDL_GetScancodeName(c.sdl);
  }
  PcKey k;
  EXPECT_FALSE(pcKeyOfSdlScancode(SDL_SCANCODE_F13, k));
  EXPECT_FALSE(pcKeyOfSdlScancode(SDL_SCANCODE_UNKNOWN, k));
}

// Key events as SDL gives them on a layout: the key's position, the character on its cap
// (SDL's key code), the modifiers held and the text it types. A stroke presses the
// modifiers' own keys around it, as a hand does.
struct Stroke {
  SDL_Scancode where;
  SDL_Keycode cap;
  uint16_t mod;
  const char* text;   // nullptr: the key types nothing (SDL sends no text event)
};

struct Typed {
  int ascii, scan;
};

std::vector<Typed> typeStrokes(const std::vector<Stroke>& strokes, bool numLock = false) {
  Keyboard kb;
  kb.setLocks(numLock, false);
  KeyTranslator keys;
  auto event = [](Uint32 type, SDL_Scancode sc, SDL_Keycode sym, uint16_t mod) {
    SDL_KeyboardEvent e{};
    e.type = type;
    e.keysym.scancode = sc;
    e.keysym.sym = sym;
    e.keysym.mod = mod;
    return e;
  };
  const struct {
    uint16_t mod;
    SDL_Scancode key;
    SDL_Keycode sym;
  } modifiers[] = {{KMOD_LSHIFT, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT},
                   {KMOD_LCTRL, SDL_SCANCODE_LCTRL, SDLK_LCTRL},
                   {KMOD_LALT, SDL_SCANCODE_LALT, SDLK_LALT},
                   {KMOD_RALT, SDL_SCANCODE_RALT, SDLK_RALT}};
  for (const Stroke& s : strokes) {
    for (const auto& m : modifiers)
      if (s.mod & m.mod) keys.keyDown(kb, event(SDL_KEYDOWN, m.key, m.sym, s.mod));
    if (s.where != SDL_SCANCODE_UNKNOWN) keys.keyDown(kb, event(SDL_KEYDOWN, s.where, s.cap, s.mod));
    if (s.text) keys.text(kb, s.text);
    if (s.where != SDL_SCANCODE_UNKNOWN) keys.keyUp(kb, event(SDL_KEYUP, s.where, s.cap, s.mod));
    for (const auto& m : modifiers)
      if (s.mod & m.mod) keys.keyUp(kb, event(SDL_KEYUP, m.key, m.sym, 0));
  }
  std::vector<Typed> out;
  while (kb.available()) {
    KeyStroke k = kb.read();
    out.push_back({k.ascii, k.scan});
  }
  return out;
}

std::string shown(const std::vector<Typed>& typed) {
  std::string s;
  for (const Typed& t : typed) s += "(" + std::to_string(t.ascii) + "," + std::to_string(t.scan) + ")";
  return s;
}

constexpr uint16_t kShift = KMOD_LSHIFT, kCtrl = KMOD_LCTRL, kAlt = KMOD_LALT, kAltGr = KMOD_RALT;

TEST(WindowKeys, TypeWhatTheHostLayoutTypes) {
  const struct {
    const char* layout;
    const char* what;
    std::vector<Stroke> strokes;
    std::vector<Typed> typed;
    bool numLock = false;
  } cases[] = {
      // German (QWERTZ): Z and Y trade places, + has a key of its own, umlauts and sharp s.
      {"de", "the key marked Z", {{SDL_SCANCODE_Y, 'z', 0, "z"}}, {{'z', 0x15}}},
      {"de", "the key marked Y", {{SDL_SCANCODE_Z, 'y', 0, "y"}}, {{'y', 0x2C}}},
      {"de", "GMT+1",
       {{SDL_SCANCODE_G, 'g', kShift, "G"}, {SDL_SCANCODE_M, 'm', kShift, "M"},
        {SDL_SCANCODE_T, 't', kShift, "T"}, {SDL_SCANCODE_RIGHTBRACKET, '+', 0, "+"},
        {SDL_SCANCODE_1, '1', 0, "1"}},
       {{'G', 0x22}, {'M', 0x32}, {'T', 0x14}, {'+', 0x1B}, {'1', 0x02}}},
      {"de", "umlauts and sharp s",
       {{SDL_SCANCODE_APOSTROPHE, 0xE4, 0, "\xC3\xA4"}, {SDL_SCANCODE_SEMICOLON, 0xF6, kShift, "\xC3\x96"},
        {SDL_SCANCODE_LEFTBRACKET, 0xFC, 0, "\xC3\xBC"}, {SDL_SCANCODE_MINUS, 0xDF, 0, "\xC3\x9F"}},
       {{0x84, 0x28}, {0x99, 0x27}, {0x81, 0x1A}, {0xE1, 0x0C}}},
      {"de", "AltGr+Q types @", {{SDL_SCANCODE_Q, 'q', kAltGr, "@"}}, {{'@', 0x10}}},
      {"de", "Ctrl and Alt with the key marked Z are Ctrl+Z and Alt+Z",
       {{SDL_SCANCODE_Y, 'z', kCtrl, nullptr}, {SDL_SCANCODE_Y, 'z', kAlt, "z"}},
       {{0x1A, 0x2C}, {0, 0x2C}}},
      {"de", "a dead circumflex and e",
       {{SDL_SCANCODE_GRAVE, '^', 0, nullptr}, {SDL_SCANCODE_E, 'e', 0, "\xC3\xAA"}}, {{0x88, 0x12}}},
      {"de", "the euro sign is not on the PC", {{SDL_SCANCODE_E, 'e', kAltGr, "\xE2\x82\xAC"}}, {}},
      {"de", "keypad 5 with Num Lock on, once", {{SDL_SCANCODE_KP_5, SDLK_KP_5, 0, "5"}}, {{'5', 0x4C}}, true},
      {"de", "space bar, Enter and F1 by position",
       {{SDL_SCANCODE_SPACE, ' ', 0, " "}, {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, nullptr},
        {SDL_SCANCODE_F1, SDLK_F1, 0, nullptr}},
       {{' ', 0x39}, {13, 0x1C}, {0, 0x3B}}},
      // French (AZERTY): A and Q, M beside L, digits with Shift, accented letters unshifted.
      {"fr", "the key marked A", {{SDL_SCANCODE_Q, 'a', 0, "a"}}, {{'a', 0x10}}},
      {"fr", "GMT+1",
       {{SDL_SCANCODE_G, 'g', kShift, "G"}, {SDL_SCANCODE_SEMICOLON, 'm', kShift, "M"},
        {SDL_SCANCODE_T, 't', kShift, "T"}, {SDL_SCANCODE_EQUALS, '=', kShift, "+"},
        {SDL_SCANCODE_1, '&', kShift, "1"}},
       {{'G', 0x22}, {'M', 0x27}, {'T', 0x14}, {'+', 0x0D}, {'1', 0x02}}},
      {"fr", "accented letters",
       {{SDL_SCANCODE_2, 0xE9, 0, "\xC3\xA9"}, {SDL_SCANCODE_7, 0xE8, 0, "\xC3\xA8"},
        {SDL_SCANCODE_9, 0xE7, 0, "\xC3\xA7"}, {SDL_SCANCODE_0, 0xE0, 0, "\xC3\xA0"},
        {SDL_SCANCODE_APOSTROPHE, 0xF9, 0, "\xC3\xB9"}},
       {{0x82, 0x03}, {0x8A, 0x08}, {0x87, 0x0A}, {0x85, 0x0B}, {0x97, 0x28}}},
      {"fr", "AltGr+0 types @ and Ctrl+A is Ctrl+A",
       {{SDL_SCANCODE_0, 0xE0, kAltGr, "@"}, {SDL_SCANCODE_Q, 'a', kCtrl, nullptr}},
       {{'@', 0x0B}, {0x01, 0x1E}}},
      {"fr", "a dead diaeresis and e",
       {{SDL_SCANCODE_LEFTBRACKET, '^', kShift, nullptr}, {SDL_SCANCODE_E, 'e', 0, "\xC3\xAB"}},
       {{0x89, 0x12}}},
      // U.S.: either Alt with a letter is the PC's Alt combination.
      {"us", "Alt+X and right Alt+X",
       {{SDL_SCANCODE_X, 'x', kAlt, "x"}, {SDL_SCANCODE_X, 'x', kAltGr, "x"}}, {{0, 0x2D}, {0, 0x2D}}},
      // An input method's text, with no key of its own.
      {"any", "text without a key", {{SDL_SCANCODE_UNKNOWN, 0, 0, "\xC3\xA9!"}}, {{0x82, 0}, {'!', 0}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shown(typeStrokes(c.strokes, c.numLock)), shown(c.typed)) << c.layout << ": " << c.what;
}

TEST(WindowKeys, CodePage437OfUnicode) {
  const struct {
    char32_t c;
    int code;
  } cases[] = {{U'A', 'A'}, {U'~', '~'},   {0x7F, 0},     {0x09, 0},     {U'\u00E4', 0x84},
               {U'\u00C4', 0x8E}, {U'\u00DF', 0xE1}, {U'\u00E9', 0x82}, {U'\u00A3', 0x9C},
               {U'\u00B0', 0xF8}, {U'\u00B5', 0xE6}, {U'\u20AC', 0},    {U'\u263A', 0}};
  for (const auto& c : cases) EXPECT_EQ(cp437OfUnicode(c.c), c.code) << uint32_t(c.c);
}

// SDL's disk driver stands in for a sound card: what reaches it is a square wave of the
// tone's pitch; with no device at all the tone still lasts its time.
TEST(WindowTone, PlaysASquareWaveOrAtLeastTakesItsTime) {
  auto raw = std::filesystem::temp_directory_path() / ("pc_host_tone_" + std::to_string(getpid()));
  for (const char* driver : {"disk", "no-such-driver"}) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    std::filesystem::remove(raw);
    Environment env;
    env.video = "window";
    Machine m(env);
    WindowHost host(env, "probe");
    m.attach(&host);
    auto t0 = std::chrono::steady_clock::now();
    m.tone(441, 0.3);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    host.finish(m, 0);
    EXPECT_GE(seconds, 0.3) << driver;
    if (std::string(driver) != "disk") continue;
    std::ifstream f(raw, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), {});
    ASSERT_GE(bytes.size(), 2u * 4410u) << "the disk driver got " << bytes.size() << " bytes";
    // The device runs from the moment it opens, so on a busy machine it may write silence
    // before the tone's samples are queued; the tone follows as one unbroken wave.
    const auto* all = reinterpret_cast<const int16_t*>(bytes.data());
    size_t total = bytes.size() / 2, lead = 0;
    while (lead < total && all[lead] == 0) ++lead;
    ASSERT_GE(total - lead, 4410u) << "only silence in the first " << lead << " samples";
    // 441 Hz at 44100 samples a second: 50 samples up, 50 down, for 0.3 s (13230 samples;
    // the device may not have taken them all yet when it closes).
    const int16_t* samples = all + lead;
    size_t n = std::min<size_t>(total - lead, 13230), changes = 0;
    for (size_t i = 0; i < n; ++i) {
      ASSERT_EQ(samples[i], (i / 50) % 2 == 0 ? 6000 : -6000) << "sample " << i;
      if (i > 0 && samples[i] != samples[i - 1]) ++changes;
    }
    EXPECT_GE(changes, 80u);
  }
  std::filesystem::remove(raw);
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace pc
