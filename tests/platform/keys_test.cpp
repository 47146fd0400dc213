// SPDX-License-Identifier: GPL-3.0-or-later
// Keys as key strings, the trapped combinations, the mouse, sound and the clock.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "screen.h"

namespace {

namespace scan = pc::scan;

// Plays scan codes into the emulated keyboard and checks what the platform gives the program back:
// key strings from inkey, list indexes from takeTrapped. The mouse, clock, sound and printer tests
// work the same way, acting on the machine or the platform and reading the result. Each test
// builds its own Screen, so queued keys and traps do not carry over. Reading is part of the
// contract: taking a key, a trapped index, a mouse motion or a press count also clears it.
struct Press {
  uint8_t code;
  bool extended = false;
};

// Holds the modifiers down, strikes the key, lets everything go again.
void strike(pc::Keyboard& k, const std::vector<Press>& modifiers, Press key) {
  // Modifiers go down before the key and come up after it, so their state holds for the whole
  // stroke.
  for (const Press& m : modifiers) k.press(m.code, m.extended);
  k.press(key.code, key.extended);
  k.release(key.code, key.extended);
  for (const Press& m : modifiers) k.release(m.code, m.extended);
}

// Appends one char at a time because many key strings begin with a zero byte, where a plain C
// string would end: bytes({0, 59}) has length 2.
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += char(c);
  return s;
}

TEST(Keys, KeyStringsFromKeyboardEvents) {
  struct Case {
    std::vector<Press> modifiers;
    Press key;
    std::string want;
  };
  const Press ctrl{scan::Ctrl}, shift{scan::LeftShift}, alt{scan::Alt};
  // Characters come back as one byte, other keys as a zero and a code. The extended flag separates
  // the grey keys from the keypad, which share scan codes: with Shift, keypad Up gives "8".
  const Case cases[] = {
      {{}, {0x1E}, "a"},                                  // not upper-cased here
      {{shift}, {0x1E}, "A"},
      {{}, {scan::Enter}, bytes({13})},
      {{}, {scan::Esc}, bytes({27})},
      {{}, {scan::Backspace}, bytes({8})},
      {{}, {scan::Space}, " "},
      {{}, {scan::F1}, bytes({0, 59})},
      {{shift}, {scan::F1}, bytes({0, 84})},
      {{}, {scan::Up, true}, bytes({0, 72})},
      {{}, {scan::Down}, bytes({0, 80})},
      {{}, {scan::Home, true}, bytes({0, 71})},
      {{}, {scan::PgDn, true}, bytes({0, 81})},
      {{}, {scan::Del, true}, bytes({0, 83})},
      {{ctrl}, {scan::Left, true}, bytes({0, 115})},
      {{ctrl}, {scan::Right, true}, bytes({0, 116})},
      {{alt}, {0x2D}, bytes({0, 45})},                    // Alt+X
      {{shift}, {scan::Up}, "8"},                         // keypad with Shift: the digit
  };
  for (const Case& c : cases) {
    Screen s;
    strike(s.machine.keyboard, c.modifiers, c.key);
    EXPECT_EQ(s.platform.inkey(), c.want) << "scan " << int(c.key.code);
    // The releases in strike must not add a key of their own.
    EXPECT_EQ(s.platform.inkey(), "") << "one key, once";
  }
}

// The digits build 2 * 100 + 2 * 10 + 4 = 224, and the character is read after Alt goes up. 224 is
// 0xE0, which the BIOS also uses to mark grey keys, so it must arrive as one plain byte.
TEST(Keys, AltKeypadCharacter224IsACharacter) {
  Screen s;
  pc::Keyboard& k = s.machine.keyboard;
  k.press(scan::Alt);
  for (const uint8_t digit : {uint8_t(0x50), uint8_t(0x50), uint8_t(0x4B)}) {   // 2 2 4
    k.press(digit);
    k.release(digit);
  }
  k.release(scan::Alt);
  EXPECT_EQ(s.platform.inkey(), bytes({224}));
}

TEST(Keys, TheSevenTrappedCombinations) {
  Screen s;
  vespra::Platform& p = s.platform;
  // Each pair is a shift state and a scan code, and its place in the list is the index takeTrapped
  // returns. State 4 is Ctrl; 129 is 128 for an extended key plus 1 for either Shift.
  p.trapKeys({{0, 76}, {4, 72}, {4, 80}, {129, 72}, {129, 80}, {129, 75}, {129, 77}});
  const Press ctrl{scan::Ctrl}, shift{scan::LeftShift}, rightShift{scan::RightShift};
  struct Case {
    std::vector<Press> modifiers;
    Press key;
    int trapped;          // index, or -1
    std::string passes;   // what reaches the key stream otherwise
  };
  // The state has to match exactly. Ctrl with keypad Up is {4, 72} and is trapped as 1, but Ctrl
  // with the grey Up also carries the 128, matches no pair and passes through as 0, 141.
  const Case cases[] = {
      {{}, {scan::Keypad5}, 0, ""},
      {{ctrl}, {scan::Up}, 1, ""},
      {{ctrl}, {scan::Down}, 2, ""},
      {{shift}, {scan::Up, true}, 3, ""},
      {{rightShift}, {scan::Down, true}, 4, ""},
      {{shift}, {scan::Left, true}, 5, ""},
      {{shift}, {scan::Right, true}, 6, ""},
      // Look-alikes that must not be taken.
      {{}, {scan::Up, true}, -1, bytes({0, 72})},
      {{}, {scan::Up}, -1, bytes({0, 72})},
      {{ctrl}, {scan::Up, true}, -1, bytes({0, 141})},
      {{shift}, {scan::Up}, -1, "8"},
      {{shift}, {scan::Keypad5}, -1, "5"},
  };
  // All cases share one Screen, so both queues must be emptied in each round or a leftover would
  // show up in the next case.
  for (const Case& c : cases) {
    strike(s.machine.keyboard, c.modifiers, c.key);
    const std::vector<int> got = p.takeTrapped();
    if (c.trapped >= 0)
      EXPECT_EQ(got, std::vector<int>{c.trapped}) << "scan " << int(c.key.code);
    else
      EXPECT_TRUE(got.empty()) << "scan " << int(c.key.code);
    EXPECT_EQ(p.inkey(), c.passes) << "scan " << int(c.key.code);
  }
  // Num Lock changes the state, so keypad 5 is no longer the trapped key.
  strike(s.machine.keyboard, {}, {scan::NumLock});
  // Num Lock has been released by now; its toggled state, not a held key, is what changes the
  // result.
  strike(s.machine.keyboard, {}, {scan::Keypad5});
  EXPECT_TRUE(p.takeTrapped().empty());
  EXPECT_EQ(p.inkey(), "5");
}

TEST(Keys, TrappedKeysAreKeptInOrderUntilTaken) {
  Screen s;
  vespra::Platform& p = s.platform;
  p.trapKeys({{0, 76}, {4, 72}});
  strike(s.machine.keyboard, {{scan::Ctrl}}, {scan::Up});
  strike(s.machine.keyboard, {}, {scan::Keypad5});
  strike(s.machine.keyboard, {{scan::Ctrl}}, {scan::Up});
  // Repeats are kept, not merged: Ctrl+Up, keypad 5, Ctrl+Up give 1, 0, 1.
  EXPECT_EQ(p.takeTrapped(), (std::vector<int>{1, 0, 1}));
  EXPECT_TRUE(p.takeTrapped().empty());
}

TEST(Mouse, DriverCallsAndItsVector) {
  Screen s;
  vespra::Platform& p = s.platform;
  const uint32_t vector = 0x33 * 4;
  // An interrupt vector holds the offset in its low word and the segment in its high word, so for
  // 0x33 they lie at 0xCC and 0xCE. Segment * 16 + offset is the linear address.
  const uint32_t entry = uint32_t(p.peekWord(vector + 2)) * 16 + p.peekWord(vector);
  EXPECT_NE(entry, 0u);
  EXPECT_NE(p.peekByte(entry), 0xCF) << "an installed driver is not an IRET";
  EXPECT_EQ(p.mouseReset(), 0xFFFF);
  s.machine.mouse.move(15, -4);
  s.machine.mouse.move(10, 0);
  s.machine.mouse.button(0, true);
  s.machine.mouse.button(0, false);
  int16_t dx = 0, dy = 0;
  // Motion adds up between reads, 15 + 10 across and -4 + 0 down, and reading sets it back to
  // zero.
  p.mouseMotion(dx, dy);
  EXPECT_EQ(dx, 25);
  EXPECT_EQ(dy, -4);
  p.mouseMotion(dx, dy);
  EXPECT_EQ(dx, 0);
  // The press counts although the button was let go before the call.
  EXPECT_EQ(p.mousePresses(0), 1);
  EXPECT_EQ(p.mousePresses(0), 0);
  EXPECT_EQ(p.mousePresses(1), 0);
}

TEST(Clock, TextsAndTimer) {
  Screen s;   // the clock starts at 2024-03-05 07:08:09
  vespra::Platform& p = s.platform;
  EXPECT_EQ(p.date(), "03-05-2024");
  EXPECT_EQ(p.time(), "07:08:09");
  // Seconds since midnight: 25200 + 480 + 9 = 25689.
  EXPECT_NEAR(p.timer(), 7 * 3600 + 8 * 60 + 9, 0.01);
}

TEST(Sound, TonesLastTheirTicks) {
  Screen s;   // without a presenter, time passes by the length of the tone
  vespra::Platform& p = s.platform;
  const double t0 = p.timer();
  // The length is in timer ticks, 18.2 to the second, so 2 ticks take about 0.11 s.
  p.sound(220, 2);
  EXPECT_NEAR(p.timer() - t0, 2 / 18.2, 0.002);
  p.beep();
  // Still measured from t0, so the tone and the quarter-second beep add up to about 0.36 s.
  EXPECT_NEAR(p.timer() - t0, 2 / 18.2 + 0.25, 0.002);
}

TEST(Printer, BytesGoToThePortTarget) {
  const std::string path = ::testing::TempDir() + "platform-printer.prn";
  // A file left from an earlier run must not mix with the bytes checked below.
  std::remove(path.c_str());
  pc::Environment env = Screen::environment("vga");
  env.printer = path;
  Screen s(env);
  ASSERT_TRUE(s.platform.printerOpen());
  // The length is given because the data holds a zero byte. The literal is split so that the hex
  // escapes do not swallow the "3" and the "da" after them.
  const std::string stream("\x1B" "3\x18" "data\r\n\x0C\x00\xFF", 12);
  ASSERT_TRUE(s.platform.printerWrite(stream));
  ASSERT_TRUE(s.platform.printerClose());
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), stream);
  std::remove(path.c_str());

  env.printer = ::testing::TempDir() + "no-such-folder/lpt1";
  Screen none(env);   // a port that cannot be opened: not ready
  EXPECT_FALSE(none.platform.printerOpen());
  EXPECT_FALSE(none.platform.printerWrite("x"));
}

}  // namespace
