// SPDX-License-Identifier: GPL-3.0-or-later
// The headless presenter in this process: keys from the script as the program sees them,
// when they go in, the virtual clock, snapshots and the end of the run.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "../pc_devices/file_size_limit.h"
#include "pc/host/snapshot.h"
#include "test_support.h"

namespace pc {
namespace {

using test::runHeadless;
using test::scratchFolder;
using test::setupFor;

// What a program with the planetarium's seven traps receives.
std::vector<std::string> receivedKeys(const std::string& script) {
  // Filled by reference from inside the run, because the program below never returns a result of
  // its own: the run ends within waitKeyStroke once the script is used up.
  std::vector<std::string> got;
  auto dir = scratchFolder("keys");
  runHeadless(setupFor(script, dir), [&](Machine& m) {
    // Returning true swallows the key, so it shows up as TRAP and not as KEY as well. Returning
    // false lets it go on to the keyboard buffer.
    m.keyboard.setTrap([&](uint8_t state, uint8_t scanCode) {
      // Pairs of shift state and scan code, and both must match exactly. {SHIFT+UP} arrives with
      // state 129 and is trapped, while {SHIFT+KPUP} has the same scan code 72 with another state
      // and passes as KEY 56 72.
      static constexpr uint8_t traps[7][2] = {{0, 76},    {4, 72},    {4, 80},   {129, 72},
                                              {129, 80}, {129, 75}, {129, 77}};
      for (const auto& t : traps)
        if (t[0] == state && t[1] == scanCode) {
          got.push_back("TRAP " + std::to_string(state) + " " + std::to_string(scanCode));
          return true;
        }
      return false;
    });
    for (;;) {
      KeyStroke k = m.waitKeyStroke();
      got.push_back("KEY " + std::to_string(k.ascii) + " " + std::to_string(k.scan));
    }
    // Not reached; it gives the lambda the int result of a program body.
    return 0;
  });
  std::filesystem::remove_all(dir);
  return got;
}

TEST(HeadlessKeys, ReachTheProgramAsBiosWordsAndTrappedCombinations) {
  const struct {
    const char* script;
    const char* received;
  } cases[] = {
      {"{CTRL+LEFT}", "KEY 0 115"},   {"{CTRL+RIGHT}", "KEY 0 116"}, {"{DEL}", "KEY 0 83"},
      {"{F1}", "KEY 0 59"},           {"{SHIFT+F1}", "KEY 0 84"},    {"{KP5}", "TRAP 0 76"},
      {"{CTRL+KPUP}", "TRAP 4 72"},   {"{CTRL+KPDOWN}", "TRAP 4 80"},
      {"{SHIFT+UP}", "TRAP 129 72"},  {"{SHIFT+DOWN}", "TRAP 129 80"},
      {"{SHIFT+LEFT}", "TRAP 129 75"}, {"{SHIFT+RIGHT}", "TRAP 129 77"},
      // The plain keys stay apart from the trapped ones.
      {"{UP}", "KEY 0 72"},           {"{KPUP}", "KEY 0 72"},        {"{CTRL+UP}", "KEY 0 141"},
      {"{SHIFT+KPUP}", "KEY 56 72"},  {"{ENTER}", "KEY 13 28"},      {"{ESC}", "KEY 27 1"},
      {"{BKSP}", "KEY 8 14"},         {"{TAB}", "KEY 9 15"},         {"a", "KEY 97 30"},
      {"A", "KEY 65 30"},             {"{ALT+X}", "KEY 0 45"},       {"{F12}", "KEY 0 134"},
      {"{HOME}{END}{PGUP}{PGDN}", "KEY 0 71|KEY 0 79|KEY 0 73|KEY 0 81"},
  };
  for (const auto& c : cases) {
    std::string joined;
    // Each script gets a fresh run, so no key or trap carries over between cases. Several keys are
    // joined with a bar, as in the row for {HOME}{END}{PGUP}{PGDN}.
    for (const auto& k : receivedKeys(c.script)) joined += (joined.empty() ? "" : "|") + k;
    EXPECT_EQ(joined, c.received) << c.script;
  }
}

TEST(HeadlessKeys, GoInAtIdlePointsUnlessTheScriptSaysNow) {
  // Three polls, then an idle point, in rounds; where each key became visible.
  const struct {
    const char* script;
    const char* seen;
  } cases[] = {
      {"a", "idle1"},
      {"ab", "idle1 idle2"},
      {"{NOW}a", "poll1"},
      {"a{NOW}b", "idle1 poll4"},
      {"{WAIT 0.05}{NOW}a", "idle6"},   // time moves only at idle points
  };
  // An idle point takes 10 ms of virtual time. In the last case the wait begins at idle1, 10 ms
  // in, and its 50 ms are over at 60 ms, which is idle6.
  for (const auto& c : cases) {
    std::string seen;
    auto dir = scratchFolder("now");
    runHeadless(setupFor(c.script, dir), [&](Machine& m) {
      // Takes the key as soon as it is visible. This matters for ab: the second key is held back
      // until the first has been read.
      auto look = [&](const std::string& where) {
        if (m.keyboard.available()) {
          m.keyboard.read();
          seen += (seen.empty() ? "" : " ") + where;
        }
      };
      for (int round = 1;; ++round) {
        for (int p = 1; p <= 3; ++p) {
          m.poll();
          // Polls are numbered through all rounds, so poll4 is the first poll after idle1: 3 * (2
          // - 1) + 1.
          look("poll" + std::to_string(3 * (round - 1) + p));
        }
        m.idle();
        look("idle" + std::to_string(round));
      }
      return 0;
    });
    EXPECT_EQ(seen, c.seen) << c.script;
    std::filesystem::remove_all(dir);
  }
}

TEST(HeadlessKeys, WaitForTheProgramToTakeTheLastOne) {
  auto dir = scratchFolder("buffer");
  std::vector<size_t> buffered;
  std::string order;
  runHeadless(setupFor("abc", dir), [&](Machine& m) {
    // Five idle points pass without a read. The count stays at 1, since b and c wait until a has
    // been taken.
    for (int i = 0; i < 5; ++i) {
      m.idle();
      buffered.push_back(m.keyboard.buffered());
    }
    for (;;) {
      // Each read makes room for the next key, so the three still arrive complete and in order.
      order += char(m.waitKeyStroke().ascii);
    }
    return 0;
  });
  EXPECT_EQ(buffered, (std::vector<size_t>{1, 1, 1, 1, 1}));
  EXPECT_EQ(order, "abc");
  std::filesystem::remove_all(dir);
}

TEST(HeadlessMouse, MotionAndPressCountsFromTheScript) {
  auto dir = scratchFolder("mouse");
  std::string seen;
  runHeadless(setupFor("{MOUSE 8 -16}{LCLICK}{RCLICK}{RCLICK}{MOUSE -3 0}", dir), [&](Machine& m) {
    for (;;) {
      // Input enters at idle points, so the counters are read right after each one.
      m.idle();
      int16_t dx = 0, dy = 0;
      // Motion is the distance since the last call, so a turn without movement gives zeros and
      // adds nothing.
      m.mouse.motion(dx, dy);
      if (dx || dy) seen += "move " + std::to_string(dx) + " " + std::to_string(dy) + "; ";
      if (uint16_t n = m.mouse.pressCount(0)) seen += "left " + std::to_string(n) + "; ";
      // Reading a press count resets it. The two right clicks therefore appear as 1 and 1 and not
      // as 1 and 2.
      if (uint16_t n = m.mouse.pressCount(1)) seen += "right " + std::to_string(n) + "; ";
    }
    return 0;
  });
  EXPECT_EQ(seen, "move 8 -16; left 1; right 1; right 1; move -3 0; ");
  std::filesystem::remove_all(dir);
}

TEST(HeadlessClock, ALongWaitTakesNoRealTime) {
  auto dir = scratchFolder("wait");
  DateTime keyTime;
  int keys = 0;
  DateTime start;
  auto t0 = std::chrono::steady_clock::now();
  auto r = runHeadless(setupFor("{WAIT 3000}a", dir), [&](Machine& m) {
    start = m.clock.now();
    for (;;) {   // waits for a key the busy way
      // Polling does not move the virtual clock; only the idle call at the end of the round brings
      // the key nearer.
      for (int i = 0; i < 4; ++i) m.poll();
      if (m.keyboard.available()) {
        m.keyboard.read();
        keyTime = m.clock.now();
        ++keys;
      }
      m.idle();
    }
    return 0;
  });
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::cout << "{WAIT 3000} ran in " << seconds << " s of real time\n";
  // The limit is on real time: 3000 virtual seconds have to pass in less than one.
  EXPECT_LT(seconds, 1.0);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(keys, 1);
  // The time is packed as hours, minutes and seconds, so 21:30:00 is 213000. The wait of 3000
  // seconds is 50 minutes and leads to 22:20:00, or 222000.
  EXPECT_EQ(start.hour * 10000 + start.minute * 100 + start.second, 213000);
  // The wait starts at the first idle point (10 ms in) and the key goes at its end.
  EXPECT_EQ(keyTime.hour * 10000 + keyTime.minute * 100 + keyTime.second, 222000);
  EXPECT_EQ(keyTime.hundredths, 1);
  std::filesystem::remove_all(dir);
}

TEST(HeadlessClock, TonesTakeTheirTime) {
  auto dir = scratchFolder("tone");
  auto r = runHeadless(setupFor("", dir), [&](Machine& m) {
    m.tone(440, 0.5);
    m.tone(880, 0.25);
    m.bell();
    return 0;
  });
  // Stops the test before the indexing below if a tone is missing. The bell counts as the third.
  ASSERT_EQ(r.tones.size(), 3u);
  EXPECT_EQ(r.tones[1].hertz, 880);
  EXPECT_EQ(r.tones[1].atMicros - r.tones[0].atMicros, 500000);
  EXPECT_EQ(r.tones[2].atMicros - r.tones[1].atMicros, 250000);
  // Tones are played one after the other, each moving the clock on by its length. They start 0,
  // 500000 and 750000 microseconds after the first, and the bell lasts 200000, which gives 950000
  // in all.
  EXPECT_EQ(r.virtualMicros - r.tones[0].atMicros, 500000 + 250000 + 200000);
  std::filesystem::remove_all(dir);
}

// Bare names in a sorted set, so that two folders can be compared directly whatever order the
// directory is listed in.
std::set<std::string> filesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename());
  return names;
}

TEST(HeadlessRun, EndsWithALastSnapshotWhenTheScriptIsUsedUp) {
  const struct {
    const char* script;
    const char* typed;
    std::set<std::string> files;
  } cases[] = {
      {"", "", {"probe-001.png", "probe-001.txt"}},
      {"ab", "ab", {"probe-001.png", "probe-001.txt"}},
      {"a{QUIT}b", "a", {"probe-001.png", "probe-001.txt"}},
      {"a{SHOT}b{SHOT menu}",
       "ab",
       {"probe-001.png", "probe-001.txt", "menu.png", "menu.txt", "probe-002.png",
        "probe-002.txt"}},
  };
  // An unnamed {SHOT} takes the next number and a named one takes none. In the last case the files
  // are therefore probe-001, menu and, from the end of the run, probe-002.
  for (const auto& c : cases) {
    auto dir = scratchFolder("end");
    std::string typed;
    auto r = runHeadless(setupFor(c.script, dir), [&](Machine& m) {
      for (;;) {
        char ch = char(m.waitKeyStroke().ascii);
        typed += ch;
        m.dosWrite(std::string(1, ch));
      }
      // Not reached. A status of 0 shows that the end of the script decides the result here.
      return 9;
    });
    EXPECT_EQ(r.status, 0) << c.script;
    EXPECT_EQ(typed, c.typed) << c.script;
    EXPECT_EQ(filesIn(dir), c.files) << c.script;
    std::filesystem::remove_all(dir);
  }
}

TEST(HeadlessRun, AProgramThatEndsByItselfKeepsItsStatusAndLeavesNoSnapshot) {
  auto dir = scratchFolder("own");
  auto r = runHeadless(setupFor("ab", dir), [&](Machine& m) {
    m.waitKeyStroke();
    // Thrown while b is still in the script. The run has to stop at once with this status, without
    // the last snapshot that a used-up script brings.
    throw Shutdown{2};
    return 0;
  });
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(filesIn(dir).empty());
  std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, RefusesABadEnvironmentBeforeTheProgramRuns) {
  auto dir = scratchFolder("bad");
  auto blocked = dir / "blocked";
  // A plain file in the place of a folder makes it impossible to create anything below it, for any
  // user.
  std::ofstream(blocked) << "a file where the snapshot folder should be";
  const struct {
    std::string script, clock;
    std::filesystem::path shots;
    int status;
    bool bodyRuns;
  } cases[] = {
      {"{FOO}", "2024-03-20 21:30:00", dir, kStatusBadEnvironment, false},
      {"a{ENTER", "2024-03-20 21:30:00", dir, kStatusBadEnvironment, false},
      {"a", "2024-13-20 21:30:00", dir, kStatusBadEnvironment, false},
      {"a", "2024-03-20 21:30:00", blocked / "shots", kStatusSnapshotFailed, true},
  };
  // An unknown key, an unclosed brace and month 13 are found before the program starts. The
  // snapshot folder of the fourth case fails only when a snapshot is written, so there the body
  // has run.
  for (const auto& c : cases) {
    auto setup = setupFor(c.script, c.shots);
    setup.clock = c.clock;
    bool ran = false;
    auto r = runHeadless(setup, [&](Machine& m) {
      ran = true;
      for (;;) m.waitKeyStroke();
      return 0;
    });
    EXPECT_EQ(r.status, c.status) << c.script << " " << c.clock;
    EXPECT_EQ(ran, c.bodyRuns) << c.script;
  }
  std::filesystem::remove_all(dir);
}

TEST(HeadlessSnapshots, HaveTheModesSizeItsPixelsAndTheVisibleCharacters) {
  const struct {
    int mode, width, height, rows;
  } cases[] = {
      {3, 640, 400, 25},    {0x12, 640, 480, 30}, {0x10, 640, 350, 25}, {0x0E, 640, 200, 25},
      {0x0D, 320, 200, 25}, {0x13, 320, 200, 25}, {4, 320, 200, 25},    {6, 640, 200, 25},
  };
  for (const auto& c : cases) {
    auto dir = scratchFolder("mode");
    Frame frame;
    runHeadless(setupFor("", dir), [&](Machine& m) {
      // EXPECT and not ASSERT, because ASSERT returns without a value and the lambda returns int.
      EXPECT_TRUE(m.display.setMode(c.mode)) << c.mode;
      m.display.setCursor(1, 2);
      for (char ch : std::string("Sky \x10 42")) m.display.teletype(uint8_t(ch), 3);
      // Kept as the reference for the PNG. Nothing is drawn after it, so the last snapshot must
      // show the same pixels.
      frame = m.display.scanOut();
      // With an empty script the run ends at an idle point, after the drawing is done.
      for (;;) m.idle();
      return 0;
    });
    Frame png;
    ASSERT_TRUE(readPng(dir / "probe-001.png", png)) << c.mode;
    EXPECT_EQ(png.width, c.width) << c.mode;
    EXPECT_EQ(png.height, c.height) << c.mode;
    EXPECT_TRUE(png.rgb == frame.rgb) << "mode " << c.mode << ": the PNG is not the scan-out";
    auto rows = test::lines(test::readFile(dir / "probe-001.txt"));
    ASSERT_EQ(int(rows.size()), c.rows) << c.mode;
    // Character 0x10 is written to the text file as the UTF-8 form of U+25BA, three bytes long.
    // Two spaces, four bytes for Sky and its space, the three and the last three make the 12
    // compared.
    EXPECT_EQ(rows[1].substr(0, 12), "  Sky \u25BA 42") << c.mode;
    std::filesystem::remove_all(dir);
  }
}

TEST(HeadlessSnapshots, ASnapshotThatCannotBeWrittenWholeLeavesNoFile) {
  // A disk that fills up (or a kill) while a snapshot is written: no cut PNG, no empty
  // text, only whole files under the snapshot names.
  auto dir = scratchFolder("cut");
  Display d(Adapter::Vga);
  d.setMode(0x12);
  // Neighbouring pixels differ, the first line beginning 0, 7, 14, 5. A file of the snapshot must
  // outgrow the 2000 bytes allowed below, or the first write would not fail.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) d.writePixel(x, y, uint8_t((x * 7 + y * 13) % 16));
  bool written = true;
  // written starts as true, so the false expected next can only come from writeSnapshot itself.
  ASSERT_TRUE(pctest::withFileSizeLimit(2000, [&] { written = writeSnapshot(dir / "probe-001", d); }));
  EXPECT_FALSE(written);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  // The same name works once the limit is gone, so the failed attempt has left nothing in the way.
  ASSERT_TRUE(writeSnapshot(dir / "probe-001", d));
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"probe-001.png", "probe-001.txt"}));
  std::filesystem::remove_all(dir);
}

// A snapshot, and the end of the script, come after the program has taken the input
// before them, even when it looks for input only now and then: a slide show that reads
// the keyboard once a tenth of a second, a program that reads the mouse every second turn.
TEST(HeadlessSnapshots, ShowWhatTheProgramDidWithTheInputBeforeThem) {
  const struct {
    const char* script;
    const char* shot;   // what the snapshot's first row begins with
    const char* last;   // and the last snapshot's
  } cases[] = {
      {"x{SHOT after}", "x", "x"},
      {"xy{SHOT after}", "xy", "xy"},
      {"{LCLICK}{SHOT after}", "L", "L"},
      {"{MOUSE 5 0}{SHOT after}x", "M", "Mx"},
      {"x{SHOT after}{LCLICK}", "x", "xL"},
  };
  for (const auto& c : cases) {
    auto dir = scratchFolder("taken");
    runHeadless(setupFor(c.script, dir), [&](Machine& m) {
      // Resetting the driver marks the program as one that reads the mouse, so snapshots wait for
      // its clicks and motion too.
      m.mouse.reset();
      for (int turn = 0;; ++turn) {
        // Takes one key a turn at most, so xy needs two turns before the snapshot may be made.
        if (m.keyboard.available()) m.dosWrite(std::string(1, char(m.keyboard.read().ascii)));
        // The mouse is read on odd turns only. A click that arrives in turn 0 or 1 may sit unread
        // for a while, and the snapshot has to wait for it.
        if (turn % 2) {
          int16_t dx = 0, dy = 0;
          m.mouse.motion(dx, dy);
          if (dx || dy) m.dosWrite("M");
          if (m.mouse.pressCount(0)) m.dosWrite("L");
        }
        for (int i = 0; i < 10; ++i) m.idle();   // a tenth of a second
      }
      return 0;
    });
    auto firstRow = [&](const char* name) {
      auto rows = test::lines(test::readFile(dir / name));
      // The program writes no spaces, so everything before the first one is what it printed. An
      // empty file gives a visible marker instead of an index past the end.
      return rows.empty() ? std::string("(none)") : rows[0].substr(0, rows[0].find(' '));
    };
    EXPECT_EQ(firstRow("after.txt"), c.shot) << c.script;
    EXPECT_EQ(firstRow("probe-001.txt"), c.last) << c.script;
    std::filesystem::remove_all(dir);
  }
}

// A program that never resets the mouse driver does not read it: a click for it holds
// nothing up.
TEST(HeadlessMouse, AProgramWithoutTheDriverDoesNotHoldTheScriptUp) {
  auto dir = scratchFolder("nodriver");
  std::string typed;
  auto r = runHeadless(setupFor("{LCLICK}{MOUSE 3 3}ab", dir), [&](Machine& m) {
    // Keys are the only input this program takes. If the script waited for the click to be read,
    // neither a nor b would arrive.
    for (;;) typed += char(m.waitKeyStroke().ascii);
    return 0;
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(typed, "ab");
  std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, TwoRunsOfOneScriptGiveIdenticalFiles) {
  auto body = [](Machine& m) {
    for (;;) {
      KeyStroke k = m.waitKeyStroke();
      if (k.ascii == 'g') {
        m.display.setMode(0x12);
        // The remainder keeps the curve inside the 480 lines; x * x is at most 408321 and fits an
        // int.
        for (int x = 0; x < 640; ++x) m.display.writePixel(x, (x * x) % 480, uint8_t(x % 16));
      }
      DateTime t = m.clock.now();
      // The printed time makes the files depend on the virtual clock, so any real time leaking
      // into a run would show as a difference.
      m.dosWrite(std::string(1, char(k.ascii)) + " " + std::to_string(t.second) + "." +
                 std::to_string(t.hundredths) + "\r\n");
      m.tone(220, 0.11);
    }
    return 0;
  };
  const std::string script = "ab{SHOT}{WAIT 1.5}g{MOUSE 3 4}{SHOT}c";
  auto one = scratchFolder("det1"), two = scratchFolder("det2");
  runHeadless(setupFor(script, one), body);
  runHeadless(setupFor(script, two), body);
  auto names = filesIn(one);
  // Two {SHOT} events and the end of the run give three snapshots, each a PNG and a text file.
  EXPECT_EQ(names.size(), 6u);
  EXPECT_EQ(names, filesIn(two));
  for (const auto& n : names)
    EXPECT_EQ(test::readFile(one / n), test::readFile(two / n)) << n;
  std::filesystem::remove_all(one);
  std::filesystem::remove_all(two);
}

}  // namespace
}  // namespace pc
