// SPDX-License-Identifier: GPL-3.0-or-later
// The presenters around whole processes: runProgram, the text a program leaves when it ends
// before its first idle point, and the hand-over of the script to a child program.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <regex>

#include "pc/spawn.h"
#include "test_support.h"

namespace pc {
namespace {

using test::lines;
using test::readFile;
using test::scratchFolder;

struct ProcessResult {
  int status = -1;
  std::string out;
};

// Runs the probe in dir with a clean presenter environment plus vars.
ProcessResult runProbe(const std::filesystem::path& dir,
                       const std::map<std::string, std::string>& vars, const std::string& args) {
  std::string cmd = "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY";
  for (const char* v : {"PC_KEYS", "PC_KEYS_FILE", "PC_SHOTS", "PC_CLOCK", "PC_CLOCK_EPOCH",
                        "PC_KEYS_HOLD", "PC_SHOT_COUNTS", "PC_HOST_STATE", "PC_WINDOW"})
    cmd += std::string(" -u ") + v;
  for (const auto& [k, v] : vars) cmd += " " + k + "='" + v + "'";
  cmd += " '" PC_HOST_PROBE "' " + args;
  ProcessResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

TEST(RunProgram, AnEarlyEndPrintsTheTextScreenAndOpensNothing) {
  for (const char* video : {"headless", "window"}) {
    auto dir = scratchFolder(std::string("early_") + video);
    auto r = runProbe(dir, {{"PC_VIDEO", video}, {"PC_SHOTS", dir.string()}}, "nonsense");
    EXPECT_EQ(r.status, 3) << video;
    EXPECT_EQ(r.out,
              "probe: no such mode\n\nusage: pc_host_probe keys|draw|mouse|parent|child|wait|tone|idletone [log]\n")
        << video;
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << video;
    std::filesystem::remove_all(dir);
  }
}

TEST(RunProgram, AWindowWithNoDisplayFailsRatherThanWaitingUnseen) {
  auto dir = scratchFolder("nodisplay");
  auto r = runProbe(dir, {{"PC_VIDEO", "window"}, {"SDL_VIDEODRIVER", ""}}, "keys");
  EXPECT_EQ(r.status, kStatusNoWindow);
  EXPECT_EQ(r.out, "READY\n");   // what it had written, as for any end before a window
  std::filesystem::remove_all(dir);
}

TEST(RunProgram, AWaitOfFiftyMinutesInABusyLoopTakesWellUnderASecond) {
  auto dir = scratchFolder("busy");
  auto t0 = std::chrono::steady_clock::now();
  auto r = runProbe(dir,
                    {{"PC_VIDEO", "headless"}, {"PC_SHOTS", dir.string()},
                     {"PC_CLOCK", "2024-03-20 21:30:00"}, {"PC_KEYS", "{WAIT 3000}a"}},
                    "wait");
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::cout << "probe with {WAIT 3000}: " << seconds << " s of real time\n";
  EXPECT_LT(seconds, 1.0);
  EXPECT_EQ(r.status, 0);
  // 21:30:00 is 7740000 hundredths into the day; the key goes 3000.01 s later.
  auto text = readFile(dir / "probe-001.txt");
  EXPECT_NE(text.find("K a 171097320001"), std::string::npos) << text;
  std::filesystem::remove_all(dir);
}

TEST(RunProgram, WithoutASnapshotFolderNothingIsWritten) {
  // A headless run at a shell, with no PC_SHOTS, leaves the current directory alone.
  auto dir = scratchFolder("noshots");
  auto r = runProbe(dir, {{"PC_VIDEO", "headless"}, {"PC_KEYS", "a{SHOT}b"}}, "keys");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);
}

// The hundredths each line ends with, in the order of the given line starts.
long long timeOf(const std::string& text, const std::string& start) {
  for (const auto& l : lines(text))
    if (l.rfind(start, 0) == 0) {
      auto blank = l.find_last_not_of(' ');
      auto from = l.find_last_of(' ', blank);
      return std::stoll(l.substr(from + 1, blank - from));
    }
  ADD_FAILURE() << "no line " << start << " in\n" << text;
  return -1;
}

TEST(HeadlessChild, GoesOnWithTheRestOfTheScriptAndHandsItBack) {
  auto dir = scratchFolder("child");
  auto r = runProbe(dir,
                    {{"PC_VIDEO", "headless"}, {"PC_SHOTS", dir.string()},
                     {"PC_CLOCK", "2024-03-20 21:30:00"},
                     {"PC_KEYS", "ab{SHOT}Cxy{WAIT 2}{SHOT}Xc{SHOT}Cz{SHOT}Xd"}},
                    "parent");
  EXPECT_EQ(r.status, 0);
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"probe-001.png", "probe-001.txt", "probe-002.png",
                                          "probe-002.txt", "probe-003.png", "probe-003.txt",
                                          "probechild-001.png", "probechild-001.txt",
                                          "probechild-002.png", "probechild-002.txt"}));
  auto p1 = readFile(dir / "probe-001.txt"), p2 = readFile(dir / "probe-002.txt"),
       p3 = readFile(dir / "probe-003.txt"), c1 = readFile(dir / "probechild-001.txt"),
       c2 = readFile(dir / "probechild-002.txt");
  // Each program saw its own part of the script, one user at one keyboard.
  EXPECT_NE(p1.find("P b"), std::string::npos);
  EXPECT_EQ(p1.find("P C"), std::string::npos);
  EXPECT_NE(c1.find("C y"), std::string::npos);
  EXPECT_EQ(c1.find("C X"), std::string::npos);
  EXPECT_NE(p2.find("child 5"), std::string::npos);
  EXPECT_NE(p2.find("P c"), std::string::npos);
  EXPECT_EQ(p2.find("C x"), std::string::npos);
  EXPECT_NE(c2.find("C z"), std::string::npos);
  EXPECT_EQ(c2.find("C x"), std::string::npos);
  EXPECT_NE(p3.find("P d"), std::string::npos);
  // The clock runs on through both: the child starts at the parent's time, the wait passes
  // in the child, and the parent goes on at the child's time.
  EXPECT_EQ(timeOf(c1, "child starts"), timeOf(p2, "P C"));
  EXPECT_EQ(timeOf(c1, "C y") - timeOf(c1, "C x"), 1);
  EXPECT_GE(timeOf(p2, "child 5") - timeOf(c1, "C y"), 200);
  EXPECT_EQ(timeOf(p2, "P c") - timeOf(p2, "child 5"), 1);
  std::filesystem::remove_all(dir);
}

// A key scripted right after the one that ends the child (piktor lingers a moment after
// the key that ends its picture) reaches the parent, and one scripted right after the key
// that starts the child (the parent clears its screen first) reaches the child: each key
// goes to the program that reads the keyboard next, one user at one keyboard.
TEST(HeadlessChild, AKeyTypedWhileTheOtherProgramStillRunsReachesTheNextOne) {
  auto dir = scratchFolder("slowchild");
  const auto log = dir / "log";
  auto r = runProbe(dir, {{"PC_VIDEO", "headless"}, {"PC_CLOCK", "2024-03-20 21:30:00"}, {"PC_KEYS", "aCxyXbCXcd"}},
                    "slowparent '" + log.string() + "'");
  EXPECT_EQ(r.status, 0);
  // What each program read, in order, without the times.
  std::string seen;
  for (const auto& l : lines(readFile(log)))
    if (l.size() > 2 && (l[0] == 'P' || l[0] == 'C') && l[1] == ' ') seen += l.substr(0, 3) + ",";
  EXPECT_EQ(seen, "P a,P C,C x,C y,C X,P b,P C,C X,P c,P d,");
  std::filesystem::remove_all(dir);
}

TEST(HeadlessChild, AQuitInTheChildEndsTheParentToo) {
  auto dir = scratchFolder("quit");
  auto r = runProbe(dir, {{"PC_VIDEO", "headless"}, {"PC_SHOTS", dir.string()},
                          {"PC_KEYS", "aCx{QUIT}b"}},
                    "parent");
  EXPECT_EQ(r.status, 0);
  auto parent = readFile(dir / "probe-001.txt"), child = readFile(dir / "probechild-001.txt");
  EXPECT_NE(child.find("C x"), std::string::npos);
  EXPECT_NE(parent.find("child 0"), std::string::npos);
  EXPECT_EQ(parent.find("P b"), std::string::npos);
  EXPECT_EQ(parent.find("P x"), std::string::npos);   // the child's key stays the child's
  EXPECT_FALSE(std::filesystem::exists(dir / "probe-002.txt"));
  std::filesystem::remove_all(dir);
}

// A quit heard while a child runs (the window presenter asks SDL) ends the child: asked
// with SIGTERM, and killed when it does not listen.
TEST(SpawnAndWait, AQuitWhileWaitingEndsTheChild) {
  const struct {
    const char* name;
    std::vector<std::string> argv;
    bool quit;
    int status;
  } cases[] = {
      {"no quit", {"sh", "-c", "sleep 0.2; exit 3"}, false, 3},
      {"a child that listens", {"sleep", "30"}, true, 128 + SIGTERM},
      {"a child deaf to SIGTERM", {"sh", "-c", "trap '' TERM; exec sleep 30"}, true, 128 + SIGKILL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int asked = 0;
    const int status = spawnAndWait(c.argv, {}, [&] { return c.quit && ++asked > 2; });
    EXPECT_EQ(status, c.status);
  }
}

}  // namespace
}  // namespace pc
