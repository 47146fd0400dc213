// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/console/keyscan.h"

#include <cmath>

#include "tests/console/console_fixture.h"

namespace vespra::testing {
namespace {

using pc::scan::Ctrl;
using pc::scan::LeftShift;

std::string ext(uint8_t scan) { return std::string(1, '\0') + char(scan); }

// Presses a key, then reads getKey until it gives something (at most a few calls, since
// the mouse is only read every second call).
class KeyscanTest : public ConsoleTest {
 protected:
  std::string nextKey() {
    for (int i = 0; i < 4; ++i) {
      std::string k = getKey(0);
      if (!k.empty()) return k;
    }
    return "";
  }
  void enableMouse() {
    initMouse();
    ASSERT_EQ(inputState.mousePresent, -1);
    int16_t dx, dy;
    readMouseMotion(dx, dy);   // forget what the reset left
  }
  // A 7 x 7 cursor like the plot's: a box outline in colour 2, captured.
  void drawCursor() {
    plat->box(viewState.cursorX - 3, viewState.cursorY - 3, viewState.cursorX + 3,
              viewState.cursorY + 3, 2);
    viewState.cursorImage = plat->getBlock(viewState.cursorX - 3, viewState.cursorY - 3,
                                           viewState.cursorX + 3, viewState.cursorY + 3);
  }
  int cursorPixels(int cx, int cy) {
    int n = 0;
    for (int y = cy - 3; y <= cy + 3; ++y)
      for (int x = cx - 3; x <= cx + 3; ++x) n += plat->point(x, y) == 2;
    return n;
  }
};

struct KeyCase {
  const char* name;
  Step press;
  std::string expected;
};

TEST_F(KeyscanTest, KeysArriveAsKeyStringsUpperCased) {
  defineTrappedKeys();
  const KeyCase cases[] = {
      {"lower-case letter", typed('a'), "A"},
      {"upper-case letter", typed('Q'), "Q"},
      {"digit", typed('7'), "7"},
      {"Enter", enter(), "\r"},
      {"Esc", escape(), "\x1B"},
      {"Backspace", backspace(), "\b"},
      {"Up", grey(pc::scan::Up), ext(72)},
      {"Down", grey(pc::scan::Down), ext(80)},
      {"Left", grey(pc::scan::Left), ext(75)},
      {"Right", grey(pc::scan::Right), ext(77)},
      {"Home", grey(pc::scan::Home), ext(71)},
      {"End", grey(pc::scan::End), ext(79)},
      {"PgUp", grey(pc::scan::PgUp), ext(73)},
      {"PgDn", grey(pc::scan::PgDn), ext(81)},
      {"F1", keypad(pc::scan::F1), ext(59)},
      {"Del", grey(pc::scan::Del), ext(83)},
      {"Shift+F1", with(LeftShift, pc::scan::F1, false), ext(84)},
      // 115 and 116 fall in the lower-case range and come up as 83 and 84.
      {"Ctrl+Left", with(Ctrl, pc::scan::Left, true), ext(83)},
      {"Ctrl+Right", with(Ctrl, pc::scan::Right, true), ext(84)},
      // The trapped combinations.
      {"keypad 5", keypad(pc::scan::Keypad5), "\xC8"},
      {"Ctrl+keypad Up", with(Ctrl, pc::scan::Up, false), "\xC9"},
      {"Ctrl+keypad Down", with(Ctrl, pc::scan::Down, false), "\xCA"},
      {"Shift+grey Up", with(LeftShift, pc::scan::Up, true), "8"},
      {"Shift+grey Down", with(LeftShift, pc::scan::Down, true), "2"},
      {"Shift+grey Left", with(LeftShift, pc::scan::Left, true), "4"},
      {"Shift+grey Right", with(LeftShift, pc::scan::Right, true), "6"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.press(*machine);
    EXPECT_EQ(nextKey(), c.expected);
    EXPECT_EQ(nextKey(), "");
    EXPECT_EQ(machine->keyboard.buffered(), 0u);
  }
}

TEST_F(KeyscanTest, TrappedKeysGoThroughTheQueueOnlyOnceDefined) {
  // Before defineTrappedKeys the keypad keys are ordinary keys.
  keypad(pc::scan::Keypad5)(*machine);
  EXPECT_NE(nextKey(), "\xC8");
  defineTrappedKeys();
  // A typed key waiting in the buffer comes after a trapped key pressed later: the trap
  // is serviced first and the queue is read before the keyboard.
  typed('x')(*machine);
  keypad(pc::scan::Keypad5)(*machine);
  EXPECT_EQ(machine->keyboard.buffered(), 1u);
  EXPECT_EQ(getKey(0), "\xC8");
  EXPECT_EQ(inputState.pendingKeys, "");
  EXPECT_EQ(getKey(0), "X");
  // Keypad 5 with Num Lock on is not trapped.
  keypad(pc::scan::NumLock)(*machine);
  keypad(pc::scan::Keypad5)(*machine);
  EXPECT_EQ(nextKey(), "5");
}

// The lock keys change what the letters and the keypad digits type, never what the
// trapped combinations mean; Ctrl with the grey Up and Down pans like Ctrl with the
// keypad's, for keyboards that have none.
TEST_F(KeyscanTest, TrappedKeysWhateverTheLocks) {
  defineTrappedKeys();
  const KeyCase cases[] = {
      {"Ctrl+keypad Up", with(Ctrl, pc::scan::Up, false), "\xC9"},
      {"Ctrl+keypad Down", with(Ctrl, pc::scan::Down, false), "\xCA"},
      {"Ctrl+grey Up", with(Ctrl, pc::scan::Up, true), "\xC9"},
      {"Ctrl+grey Down", with(Ctrl, pc::scan::Down, true), "\xCA"},
      {"Shift+grey Up", with(LeftShift, pc::scan::Up, true), "8"},
      {"Shift+grey Down", with(LeftShift, pc::scan::Down, true), "2"},
      {"Shift+grey Left", with(LeftShift, pc::scan::Left, true), "4"},
      {"Shift+grey Right", with(LeftShift, pc::scan::Right, true), "6"},
  };
  for (const bool numLock : {false, true})
    for (const bool capsLock : {false, true}) {
      machine->keyboard.setLocks(numLock, capsLock);
      for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (numLock ? " Num Lock" : "") + (capsLock ? " Caps Lock" : ""));
        c.press(*machine);
        EXPECT_EQ(nextKey(), c.expected);
        EXPECT_EQ(nextKey(), "");
      }
      // Keypad 5 centres the cursor in every state: trapped, or as the digit 5 that Num
      // Lock makes of it (and that the entry fields keep).
      SCOPED_TRACE(std::string("keypad 5") + (numLock ? " Num Lock" : "") + (capsLock ? " Caps Lock" : ""));
      keypad(pc::scan::Keypad5)(*machine);
      EXPECT_EQ(nextKey(), numLock ? "5" : "\xC8");
    }
}

TEST_F(KeyscanTest, TrappedKeysObeyTheQueueLimit) {
  defineTrappedKeys();
  inputState.pendingKeys.assign(kPendingKeysLimit, 'z');
  keypad(pc::scan::Keypad5)(*machine);
  getKey(0);
  EXPECT_EQ(inputState.pendingKeys.find('\xC8'), std::string::npos);
}

TEST_F(KeyscanTest, PushKeyStopsAtTheLimit) {
  struct {
    size_t held;
    std::string push;
    size_t after;
  } const cases[] = {
      {0, "abc", 3},
      {1022, "", 1022},
      {1022, "x", 1023},
      {1022, "12345", 1027},   // any length while under the limit
      {1023, "x", 1023},
      {1027, "x", 1027},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    inputState.pendingKeys.assign(c.held, 'q');
    pushKey(c.push);
    EXPECT_EQ(inputState.pendingKeys.size(), c.after);
  }
}

TEST_F(KeyscanTest, QueuedKeysLeaveOneAtATimeUpperCased) {
  pushKey("a\xFA");
  typed('b')(*machine);
  EXPECT_EQ(getKey(0), "A");
  EXPECT_EQ(getKey(0), "\xFA");
  EXPECT_EQ(getKey(0), "B");
  EXPECT_EQ(getKey(0), "");
}

TEST_F(KeyscanTest, WaitKeyIdlesUntilAKeyComes) {
  script({typed('k')});
  EXPECT_EQ(waitKey(), "K");
  EXPECT_GE(host.idles, 1);
}

TEST_F(KeyscanTest, InitMouseLooksAtTheInterruptVector) {
  // The driver sits at the segment of the interrupt 33h vector.
  initMouse();
  EXPECT_EQ(inputState.mousePresent, -1);
  const uint32_t entry = uint32_t(plat->peekWord(0xCE)) * 16 + plat->peekWord(0xCC);
  ASSERT_NE(entry, 0u);
  const uint8_t firstByte = plat->peekByte(entry);
  // A vector pointing at a bare IRET: no driver, and no reset is tried.
  machine->poke(entry, 0xCF);
  initMouse();
  EXPECT_EQ(inputState.mousePresent, 0);
  machine->poke(entry, firstByte);
  initMouse();
  EXPECT_EQ(inputState.mousePresent, -1);
  // No driver loaded: the vector is 0000:0000.
  machine->mouse.setInstalled(false);
  initMouse();
  EXPECT_EQ(inputState.mousePresent, 0);
  // A present flag from an earlier call does not survive.
  machine->mouse.setInstalled(true);
  initMouse();
  machine->mouse.setInstalled(false);
  initMouse();
  EXPECT_EQ(inputState.mousePresent, 0);
}

TEST_F(KeyscanTest, MouseIsReadEverySecondCall) {
  enableMouse();
  machine->mouse.button(0, true);
  machine->mouse.button(0, false);
  inputState.pollToggle = 0;
  EXPECT_EQ(getKey(0), "");     // this call skips the mouse
  EXPECT_EQ(inputState.pollToggle, -1);
  EXPECT_EQ(getKey(0), "\r");   // this one reads it
  EXPECT_EQ(inputState.pollToggle, 0);
}

// The chart polls through the inline pollKey: the same keys, in the same polls, leaving
// the same state as getKey, whatever waits: nothing, a typed key, mouse motion short of
// and past an arrow step (in cursor mode: moving the cursor), a press, a trapped key, keys
// pushed back.
TEST_F(KeyscanTest, TheChartsPollGivesWhatGetKeyGives) {
  graphics(12);
  defineTrappedKeys();
  enableMouse();
  const std::vector<Step> before = {
      [](pc::Machine&) {},
      [](pc::Machine&) {},
      typed('a'),
      [](pc::Machine& m) { m.mouse.move(-5, 3); },
      [](pc::Machine&) {},
      [](pc::Machine& m) { m.mouse.move(-30, 0); },
      [](pc::Machine&) {},
      keypad(pc::scan::Keypad5),
      [](pc::Machine&) { pushKey("xy"); },
      [](pc::Machine&) {},
      [](pc::Machine&) {},
      [](pc::Machine& m) {
        m.mouse.button(1, true);
        m.mouse.button(1, false);
      },
      [](pc::Machine&) {},
      [](pc::Machine&) {},
      grey(pc::scan::Up),
      [](pc::Machine&) {},
  };
  struct After {
    std::string key, pending;
    int16_t pollToggle, sumX, sumY;
    int cursorX, cursorY;
    bool operator==(const After&) const = default;
  };
  for (const int16_t cursorMode : {int16_t(0), int16_t(-1)}) {
    SCOPED_TRACE(cursorMode);
    auto run = [&](auto poll) {
      inputState.pollToggle = 0;
      inputState.sumX = inputState.sumY = 0;
      viewState.cursorX = 320;
      viewState.cursorY = 240;
      drawCursor();
      std::vector<After> seen;
      for (const Step& s : before) {
        s(*machine);
        const std::string k = poll();
        seen.push_back({k, inputState.pendingKeys, inputState.pollToggle, inputState.sumX,
                        inputState.sumY, viewState.cursorX, viewState.cursorY});
      }
      EXPECT_EQ(machine->keyboard.buffered(), 0u);
      EXPECT_FALSE(machine->mouse.unread());
      return seen;
    };
    const std::vector<After> polled = run([&] { return pollKey(cursorMode); });
    const std::vector<After> got = run([&] { return getKey(cursorMode); });
    ASSERT_EQ(polled.size(), got.size());
    int keys = 0;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_TRUE(polled[i] == got[i]) << "poll " << i;
      keys += !got[i].key.empty();
    }
    // A, keypad 5, X, Y, Esc and Up; outside cursor mode also an arrow from the motion.
    EXPECT_EQ(keys, cursorMode ? 6 : 7);
    if (cursorMode) {
      EXPECT_EQ(got.back().cursorX, 320 - 35);
    }
  }
}

TEST_F(KeyscanTest, MouseWithoutDriverIsIgnored) {
  inputState.mousePresent = 0;
  machine->mouse.button(0, true);
  machine->mouse.move(-100, 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(getKey(0), "");
}

TEST_F(KeyscanTest, MouseMotionBecomesArrowKeys) {
  enableMouse();
  struct Move {
    int dx, dy;
    std::string key;
    int sumX, sumY;
  };
  struct Case {
    const char* name;
    std::vector<Move> moves;
  } const cases[] = {
      {"15 then 10 left", {{-15, 0, "", -15, 0}, {-10, 0, ext(75), 0, 0}}},
      {"right beyond 20", {{21, 0, ext(77), 0, 0}}},
      {"exactly 20 right is not enough", {{20, 0, "", 20, 0}}},
      {"down beyond 10", {{0, 11, ext(80), 0, 0}}},
      {"up beyond 10", {{0, -6, "", 0, -6}, {0, -5, ext(72), 0, 0}}},
      // Both axes over their thresholds: the vertical key wins, both sums are reset.
      {"both axes, down", {{-25, 12, ext(80), 0, 0}}},
      {"both axes, up", {{30, -15, ext(72), 0, 0}}},
      // Only the axis that passed is reset.
      {"one axis passes", {{5, -11, ext(72), 5, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    inputState.sumX = inputState.sumY = 0;
    for (const Move& m : c.moves) {
      machine->mouse.move(m.dx, m.dy);
      inputState.pollToggle = -1;   // the next call reads the mouse
      EXPECT_EQ(getKey(0), m.key);
      EXPECT_EQ(inputState.sumX, m.sumX);
      EXPECT_EQ(inputState.sumY, m.sumY);
    }
  }
}

TEST_F(KeyscanTest, MouseButtonsGiveEnterAndEsc) {
  enableMouse();
  for (int cursorMode : {0, -1}) {
    SCOPED_TRACE(cursorMode);
    machine->mouse.button(1, true);
    machine->mouse.button(1, false);
    inputState.pollToggle = -1;
    EXPECT_EQ(getKey(int16_t(cursorMode)), "\x1B");
    // Both pressed: left wins.
    machine->mouse.button(0, true);
    machine->mouse.button(1, true);
    machine->mouse.button(0, false);
    machine->mouse.button(1, false);
    inputState.pollToggle = -1;
    EXPECT_EQ(getKey(int16_t(cursorMode)), "\r");
    inputState.pollToggle = -1;
    EXPECT_EQ(getKey(int16_t(cursorMode)), "");
  }
  // An arrow key from motion comes before the buttons; the press is still counted.
  machine->mouse.move(30, 0);
  machine->mouse.button(0, true);
  machine->mouse.button(0, false);
  inputState.pollToggle = -1;
  EXPECT_EQ(getKey(0), ext(77));
}

TEST_F(KeyscanTest, CursorModeMotionMovesTheCursor) {
  graphics(12);
  enableMouse();
  viewState.cursorX = 320;
  viewState.cursorY = 240;
  drawCursor();
  inputState.sumX = 3;
  machine->mouse.move(-40, 25);
  inputState.pollToggle = -1;
  EXPECT_EQ(getKey(-1), "");
  EXPECT_EQ(viewState.cursorX, 280);
  EXPECT_EQ(viewState.cursorY, 265);
  EXPECT_EQ(inputState.sumX, 3);   // the sums are not touched
  EXPECT_EQ(inputState.sumY, 0);
  EXPECT_EQ(cursorPixels(320, 240), 0);
  EXPECT_EQ(cursorPixels(280, 265), 24);
  // The keyboard is still read in the same call when the mouse gave no key.
  machine->mouse.move(5, 0);
  typed('n')(*machine);
  inputState.pollToggle = -1;
  EXPECT_EQ(getKey(-1), "N");
  EXPECT_EQ(viewState.cursorX, 285);
}

TEST_F(KeyscanTest, MoveCursorStaysInsideTheScreen) {
  graphics(12);
  struct {
    int fromX, fromY, dx, dy, x, y;
  } const cases[] = {
      {320, 240, 3, -2, 323, 238},
      {320, 240, -1000, 0, 4, 240},
      {320, 240, 0, -1000, 320, 4},
      {320, 240, 1000, 1000, 635, 475},
      {5, 5, -1, -1, 4, 4},
      {4, 4, -3, -2, 4, 4},
      {634, 474, 3, 2, 635, 475},
      {100, 100, 0, 0, 100, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fromX << "," << c.fromY << " by " << c.dx << "," << c.dy);
    plat->clearScreen();
    viewState.cursorX = int16_t(c.fromX);
    viewState.cursorY = int16_t(c.fromY);
    drawCursor();
    int16_t dx = int16_t(c.dx), dy = int16_t(c.dy);
    moveCursor(dx, dy, 0);
    EXPECT_EQ(viewState.cursorX, c.x);
    EXPECT_EQ(viewState.cursorY, c.y);
    EXPECT_EQ(dx, c.x);   // the arguments come back holding the new position
    EXPECT_EQ(dy, c.y);
    EXPECT_EQ(cursorPixels(c.x, c.y), 24);
    if (std::abs(c.x - c.fromX) > 6 || std::abs(c.y - c.fromY) > 6) {
      EXPECT_EQ(cursorPixels(c.fromX, c.fromY), 0);
    }
  }
}

TEST_F(KeyscanTest, MoveCursorKeepsThePictureUnderIt) {
  graphics(12);
  fillPattern();
  viewState.cursorX = 200;
  viewState.cursorY = 200;
  std::vector<int> before = pixels();
  // The cursor image drawn once by exclusive-or, as the plot does.
  viewState.cursorImage = PixelBlock{};
  viewState.cursorImage.width = viewState.cursorImage.height = 7;
  viewState.cursorImage.pixels.assign(49, 2);
  plat->putBlock(197, 197, viewState.cursorImage, true);
  int16_t dx = 50, dy = 30;
  moveCursor(dx, dy, 0);
  dx = -50, dy = -30;
  moveCursor(dx, dy, 0);
  plat->putBlock(197, 197, viewState.cursorImage, true);
  EXPECT_EQ(pixels(), before);
}

TEST_F(KeyscanTest, TargetAnimationRingsAndRestores) {
  graphics(12);
  fillPattern();
  viewState.cursorX = 300;
  viewState.cursorY = 200;
  drawCursor();
  // What a plain move to the same place leaves on the screen.
  int16_t dx = -280, dy = -185;
  moveCursor(dx, dy, 0);
  std::vector<int> plain = pixels();
  dx = 280, dy = 185;
  moveCursor(dx, dy, 0);

  // Near the top-left corner, so that the saved patch is clipped. The rings (screen aspect
  // 1 in this mode) pass through (x, y + r).
  int outerOnly = 0, innerOnly = 0, both = 0, idlesSeen = 0;
  host.onIdle = [&](pc::Machine&) {
    ++idlesSeen;
    bool outer = plat->point(20, 45) == 12, inner = plat->point(20, 20) == 12;
    outerOnly += outer && !inner;
    innerOnly += inner && !outer;
    both += outer && inner;
  };
  double t0 = machine->clock.secondsSinceMidnight();
  dx = -280, dy = -185;
  moveCursor(dx, dy, -1);
  double elapsed = machine->clock.secondsSinceMidnight() - t0;
  EXPECT_EQ(viewState.cursorX, 20);
  EXPECT_EQ(viewState.cursorY, 15);
  // Drawn from the outside in, then wiped from the outside in.
  EXPECT_GT(outerOnly, 0);
  EXPECT_GT(both, 0);
  EXPECT_GT(innerOnly, 0);
  // Twelve waits of more than a tenth of a second each, all at idle points.
  EXPECT_GT(elapsed, 1.2);
  EXPECT_LT(elapsed, 1.5);
  EXPECT_GT(idlesSeen, 100);
  EXPECT_EQ(pixels(), plain);
}

}  // namespace
}  // namespace vespra::testing
