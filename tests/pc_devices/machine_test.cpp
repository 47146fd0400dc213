// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "pc/machine.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using pctest::readFile;
using pctest::TempFolder;

// Headless video lets a Machine be built without a display. The tests that need more settings
// start from this and add to it.
pc::Environment quietEnvironment() {
  pc::Environment env;
  env.video = "headless";
  return env;
}

// A key without a character takes two reads, first 0 and then its scan code, while an ordinary
// character takes one. The three keys here therefore need five reads, and a key must count as
// waiting between the two halves.
TEST(Machine, DosReadCharGivesExtendedKeysInTwoCalls) {
  pc::Machine m(quietEnvironment());
  m.keyboard.press(pc::scan::F1);
  m.keyboard.typeCharacter('a');
  m.keyboard.press(pc::scan::Left, true);   // grey Left
  EXPECT_TRUE(m.dosKeyWaiting());
  EXPECT_EQ(m.dosReadChar(), 0);
  EXPECT_TRUE(m.dosKeyWaiting()) << "the scan code is still to come";
  EXPECT_EQ(m.dosReadChar(), 59);
  EXPECT_EQ(m.dosReadChar(), 'a');
  EXPECT_EQ(m.dosReadChar(), 0);
  EXPECT_EQ(m.dosReadChar(), 75);
  EXPECT_FALSE(m.dosKeyWaiting());
}

TEST(Machine, AKeyWaitWithNothingToTypeEndsTheRun) {
  pc::Machine m(quietEnvironment());
  // With an empty buffer and nobody to press a key the wait could never end, so it throws instead
  // of blocking. The machine stays usable afterwards: the next wait returns the Esc.
  EXPECT_THROW(m.waitKeyStroke(), pc::Shutdown);
  m.keyboard.press(pc::scan::Esc);
  EXPECT_EQ(m.waitKeyStroke().ascii, 27);
}

TEST(Machine, MouseVectorPointsAtTheDriverOnlyWhenInstalled) {
  pc::Machine m(quietEnvironment());
  // Vector n takes four bytes at n * 4, the offset word first and then the segment word; for 0x33
  // these are at 0xCC and 0xCE. The linear address is segment * 16 + offset. Memory is read anew
  // on each call, so later changes show.
  auto vector = [&](int n) {
    const uint32_t off = m.peekWord(n * 4), seg = m.peekWord(n * 4 + 2);
    return seg * 16 + off;
  };
  ASSERT_TRUE(m.mouse.installed());
  const uint32_t driver = vector(0x33);
  EXPECT_NE(driver, 0u);
  // DOS programs commonly take a null vector or one that points at an IRET (0xCF) to mean that
  // there is no mouse driver.
  EXPECT_NE(m.peek(driver), 0xCF) << "not an IRET";
  EXPECT_EQ(m.mouse.reset(), 0xFFFF);
  // Vectors without a handler of their own end at an IRET.
  EXPECT_EQ(m.peek(vector(0x60)), 0xCF);
  m.mouse.setInstalled(false);
  // Removing the driver clears the vector at once, on a machine that is already running.
  EXPECT_EQ(vector(0x33), 0u);
}

TEST(Machine, MemoryAndTheLiveBiosDataArea) {
  pc::Machine m(quietEnvironment());
  // The last byte of conventional memory: 640 * 1024 is 0xA0000. The word at 0x413 gives the same
  // size in kilobytes.
  m.poke(0x9FFFF, 0x5A);
  EXPECT_EQ(m.peek(0x9FFFF), 0x5A);
  m.poke(0x1234, 0xA5);
  EXPECT_EQ(m.peek(0x1234), 0xA5);
  EXPECT_EQ(m.peekWord(0x413), 640);
  m.keyboard.press(pc::scan::LeftShift);
  m.keyboard.press(pc::scan::Ctrl);
  // The shift flags in memory follow the keyboard with no call in between to update them.
  EXPECT_EQ(m.peek(0x417), pc::LeftShift | pc::CtrlKey);
  m.keyboard.release(pc::scan::Ctrl);
  EXPECT_EQ(m.peek(0x417), pc::LeftShift);
  // The data area is checked only if the mode could be set.
  if (m.setVideoMode(3)) {
    EXPECT_EQ(m.peek(0x449), 3);
    EXPECT_EQ(m.peekWord(0x44A), 80);
  }
  m.clock.setVirtual(true);
  m.clock.startAt("2024-01-01 01:00:00");
  // The tick count is a double word, low half first. One hour at about 18.2065 ticks a second is
  // 65543, or 65536 + 7, so the high word is 1 and a reader that ignored it would see 7. The
  // virtual clock keeps time from moving on between the reads.
  const uint32_t ticks = m.peekWord(0x46C) | uint32_t(m.peekWord(0x46E)) << 16;
  EXPECT_EQ(ticks, m.clock.ticksSinceMidnight());
  EXPECT_EQ(ticks, 65543u);
}

TEST(Machine, WaitingWithoutAPresenterMovesAVirtualClock) {
  pc::Machine m(quietEnvironment());
  m.clock.setVirtual(false);
  // The first idle call only has to switch the clock to virtual; the start time is taken after it.
  // Each of the ten that follow adds 0.01 s.
  m.idle();
  EXPECT_TRUE(m.clock.isVirtual());
  const double t0 = m.clock.epochSeconds();
  for (int i = 0; i < 10; ++i) m.idle();
  EXPECT_NEAR(m.clock.epochSeconds() - t0, 0.1, 1e-6);
  m.tone(440, 1.5);
  EXPECT_NEAR(m.clock.epochSeconds() - t0, 1.6, 1e-6);
  // The bell takes 0.2 s, so the total goes from 1.6 to 1.8.
  m.bell();
  EXPECT_NEAR(m.clock.epochSeconds() - t0, 1.8, 1e-6);
  m.dosWrite("A\a");   // the bell character sounds the bell
  EXPECT_NEAR(m.clock.epochSeconds() - t0, 2.0, 1e-6);
}

TEST(Machine, DataFolderComesFromTheEnvironmentFirst) {
  TempFolder tmp;
  tmp.folder("mydata");
  pc::Environment env = quietEnvironment();
  env.data = (tmp / "mydata").string();
  pc::Machine m(env);
  EXPECT_EQ(m.files.dataFolder(), tmp / "mydata");
  // On Linux this link names the running executable, so the program folder is the one that holds
  // the test itself.
  EXPECT_EQ(m.files.programFolder(), fs::read_symlink("/proc/self/exe").parent_path());
}

// The command runner, with a stand-in for piktor that records what it was given.
class RunCommand : public ::testing::Test {
 protected:
  // The same helper is installed twice, as an own program in the program folder and as an ordinary
  // one in the current directory. The variable is inherited by the started process and tells it
  // where to write its arguments.
  RunCommand() {
    tmp.folder("bin");
    tmp.folder("sky");
    fs::copy_file(ECHO_ARGS, tmp / "bin/piktor");
    fs::copy_file(ECHO_ARGS, tmp / "sky/tool");
    m.files.setProgramFolder(tmp / "bin");
    m.files.setOwnPrograms({"piktor"});
    m.files.setCurrentDirectory(tmp / "sky");
    setenv("PC_DEVICES_ECHO", (tmp / "args.txt").c_str(), 1);
  }
  // The variable belongs to the whole test process, so it must not outlive the fixture.
  ~RunCommand() override { unsetenv("PC_DEVICES_ECHO"); }
  std::string args() { return readFile(tmp / "args.txt"); }

  TempFolder tmp;
  pc::Machine m{quietEnvironment()};
};

TEST_F(RunCommand, StartsPiktorBesideTheProgramWithTheWordsUnchanged) {
  struct Case {
    std::string line;
    std::string args;
    int status;
  };
  // The helper's exit status is the number of its arguments, so the status column also checks how
  // the line was split: the first row has seven words, a bare PIKTOR none. Blanks and tabs
  // separate words and quotes do not join them, so "quoted arg" counts as two.
  const Case cases[] = {
      {"PIKTOR.EXE -C -s3 -bn -m9 -B160 -t3000 B:\\JUPITER.GIF",
       "-C\n-s3\n-bn\n-m9\n-B160\n-t3000\nB:\\JUPITER.GIF\n", 7},
      {"  piktor   a\tb  ", "a\nb\n", 2},
      {"C:\\STELLARO\\Piktor.Exe x", "x\n", 1},
      {"PIKTOR", "", 0},
      // Nothing in a word is interpreted: no shell sees it.
      {"PIKTOR.EXE $(touch\x20pwned) ;rm *.GIF \"quoted arg\" `x` |more >out",
       "$(touch\npwned)\n;rm\n*.GIF\n\"quoted\narg\"\n`x`\n|more\n>out\n", 9},
  };
  for (const Case& c : cases) {
    // Otherwise a run that started nothing could pass on the file left by the row before.
    fs::remove(tmp / "args.txt");
    EXPECT_EQ(m.runCommand(c.line), c.status) << c.line;
    EXPECT_EQ(args(), c.args) << c.line;
  }
  // A shell would have created these files; they are looked for in each folder it might have run
  // in.
  EXPECT_FALSE(fs::exists(tmp / "pwned"));
  EXPECT_FALSE(fs::exists(tmp / "sky/out"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(RunCommand, OtherProgramsAreFoundThroughTheDosNames) {
  // TOOL.EXE reaches the host file "tool", which has no extension.
  EXPECT_EQ(m.runCommand("TOOL.EXE one"), 1);
  EXPECT_EQ(args(), "one\n");
  fs::remove(tmp / "args.txt");
  EXPECT_EQ(m.runCommand("tool"), 0);
  // Without arguments the status is 0, so the file is the proof that the program did run.
  EXPECT_TRUE(fs::exists(tmp / "args.txt"));
  fs::remove(tmp / "args.txt");
  // Not there: nothing is started, and the caller is told so.
  EXPECT_EQ(m.runCommand("NOSUCH.EXE x"), pc::kCommandNotFound);
  EXPECT_EQ(m.runCommand("C:\\NOWHERE\\VIEWER -x"), pc::kCommandNotFound);
  EXPECT_FALSE(fs::exists(tmp / "args.txt"));
  m.files.setProgramFolder(tmp / "nowhere");
  // An own program is sought in the program folder, so moving that folder makes it unavailable.
  EXPECT_EQ(m.runCommand("PIKTOR.EXE x"), pc::kCommandNotFound);
  EXPECT_FALSE(fs::exists(tmp / "args.txt"));
}

// A host program cannot read DOS names: it gets the host path of each word that names a
// file or folder through the DOS view, and its other words as typed. Piktor, which reads
// the same view, gets the DOS names.
TEST_F(RunCommand, AHostProgramGetsHostPathsItCanOpen) {
  tmp.folder("data/pictures");
  // The temporary stream is destroyed at the end of the statement, so the file is written and
  // closed before any command runs.
  std::ofstream(tmp / "data/pictures/m42.gif") << "GIF87a";
  std::ofstream(tmp / "sky/Mars.gif") << "GIF87a";
  m.files.setDataFolder(tmp / "data");
  const std::string m42 = (tmp / "data/pictures/m42.gif").string(), mars = (tmp / "sky/Mars.gif").string();
  // M42.GIF is reached through the data folder and MARS.GIF in the current directory, and both
  // become absolute host paths. Other.GIF and C:\NO\SUCH.GIF name nothing that exists, so they
  // keep their spelling.
  const struct {
    std::string line, args;
  } cases[] = {
      {"TOOL.EXE --Full PICTURES\\M42.GIF", "--Full\n" + m42 + "\n"},
      {"tool -x MARS.GIF", "-x\n" + mars + "\n"},
      {"tool " + (tmp / "sky").string() + "\\mars.gif Other.GIF", mars + "\nOther.GIF\n"},
      {"C:" + (tmp / "sky/TOOL").string() + " C:\\NO\\SUCH.GIF", "C:\\NO\\SUCH.GIF\n"},
      {"PIKTOR.EXE -C PICTURES\\M42.GIF", "-C\nPICTURES\\M42.GIF\n"},
  };
  for (const auto& c : cases) {
    fs::remove(tmp / "args.txt");
    // The status is the number of arguments and differs by row; here it only matters that the
    // program was started.
    EXPECT_NE(m.runCommand(c.line), pc::kCommandNotFound) << c.line;
    EXPECT_EQ(args(), c.args) << c.line;
  }
}

}  // namespace
