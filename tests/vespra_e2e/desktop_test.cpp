// SPDX-License-Identifier: GPL-3.0-or-later
// A start from the desktop's menu (vespra --desktop), headless: the configuration is kept in
// the desktop's configuration folder, made by the first save; printed pages go to the
// pictures folder and the closing box names them; a configuration an earlier start from
// the menu saved in the home folder is still read. A first start takes the place of the
// host's time zone and writes nothing.
#include <gtest/gtest.h>

#include "tests/vespra_e2e/vespra_run.h"

namespace vespra_e2e {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// A run started as the desktop starts it: in the home folder, with the user's folders.
struct DesktopRun : VespraRun {
  DesktopRun() {
    env["HOME"] = home().string();
    env["XDG_CONFIG_HOME"] = (home() / ".config").string();
    env["TZ"] = "Europe/Berlin";
    fs::create_directories(home() / ".config");
    fs::create_directories(home() / "Bilder");
    writeFile(home() / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  }
  fs::path config() const { return home() / ".config" / "stellaro" / "VESPRA.CFG"; }
};

TEST(VespraDesktop, FilesWhereTheDesktopKeepsThem) {
  DesktopRun run;
  RunResult r = run.start(" {SHOT status}QS", {"--desktop"});
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(contains(run.text("status"), "City....... BERLIN, GERMANY"));
  EXPECT_TRUE(contains(run.text("status"), "Zone: GMT+1"));
  EXPECT_EQ(readFile(run.config()).substr(0, 35), "BERLIN, GERMANY                  \r\n");
  EXPECT_FALSE(fs::exists(run.home() / "VESPRA.CFG"));

  // The next start reads it (not the host's zone), and prints into the pictures folder.
  run.env["TZ"] = "America/Denver";
  r = run.start(" {SHOT status}P{WAIT 2}D{ENTER}{WAIT 5}{SHOT done}{ENTER}SE", {"--desktop"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(contains(run.text("status"), "City....... BERLIN, GERMANY"));
  EXPECT_TRUE(fs::exists(run.home() / "Bilder" / "vespra-print-001.png"));
  EXPECT_FALSE(fs::exists(run.home() / "vespra-print-001.png"));
  EXPECT_TRUE(contains(run.text("done"), "Star map done."));
  EXPECT_TRUE(contains(run.text("done"), "~/Bilder/vespra-print-001.png"));
}

TEST(VespraDesktop, AnEarlierSaveInTheHomeFolderIsRead) {
  DesktopRun run;
  RunResult r = run.start(" Ldenver,{ENTER}{ENTER}QS");   // from a terminal, in the home folder
  EXPECT_EQ(r.status, 0);
  ASSERT_TRUE(fs::exists(run.home() / "VESPRA.CFG"));
  r = run.start(" {SHOT status}ZCST{ENTER}QS", {"--desktop"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(contains(run.text("status"), "City....... DENVER, CO"));
  EXPECT_EQ(readFile(run.config()).substr(0, 35), "DENVER, CO                       \r\n");
  EXPECT_TRUE(contains(readFile(run.config()), "\r\nCST\r\n"));
}

TEST(VespraDesktop, FromATerminalTheCurrentFolderKeepsItsRole) {
  DesktopRun run;
  const RunResult r = run.start(" P{WAIT 2}D{ENTER}{WAIT 5}{SHOT done}{ENTER}SQS");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(fs::exists(run.home() / "VESPRA.CFG"));
  EXPECT_TRUE(fs::exists(run.home() / "vespra-print-001.png"));
  EXPECT_FALSE(fs::exists(run.home() / ".config" / "stellaro"));
  EXPECT_TRUE(contains(run.text("done"), "~/vespra-print-001.png"));
}

}  // namespace
}  // namespace vespra_e2e
