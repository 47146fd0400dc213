// SPDX-License-Identifier: GPL-3.0-or-later
// The help as a user meets it: the real headless presenter types a key script into the
// status screen, and its snapshots show what was on the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pc/host/host.h"
#include "pc/machine.h"
#include "tests/support/sky.h"
#include "vespra/astro/calendar.h"
#include "vespra/console/help/helpindex.h"
#include "vespra/main/status/status.h"

namespace {

namespace fs = std::filesystem;

class HelpPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("vespra-help-presenter-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "cwd");
    fs::create_directories(root / "shots");
  }
  void TearDown() override {
    vespra::setPlatform(nullptr);
    platform.reset();
    machine.reset();
    host.reset();
    vespra::helpIndex = {};
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // A machine as the program has it after its start-up, with the headless presenter
  // reading `keys`, and the status screen's first visit still to come.
  void start(const std::string& keys) {
    pc::Environment env;
    env.video = "headless";
    env.keys = keys;
    env.shots = (root / "shots").string();
    env.clock = "2026-12-22 21:30:00";
    env.data = std::string(DATA_DIR);
    machine = std::make_unique<pc::Machine>(env);
    machine->files.setCurrentDirectory(root / "cwd");
    host = pc::makeHost(env, "vespra");
    machine->attach(host.get());
    host->begin(*machine);
    platform = std::make_unique<vespra::Platform>(*machine);
    vespra::helpIndex = {};
    ASSERT_TRUE(skytest::loadSky(*platform, 12));
    // The status screen's first visit comes next, with the calendar's limits set.
    vespra::ObserverSettings& o = vespra::observerSettings;
    o = {};
    o.catalogEpoch = vespra::dayNumberFromDate(0.5f, 1, 2000);
    const vespra::CalendarDate first = vespra::parseDate("01-01-4000B");
    o.minDayNumber = vespra::dayNumberFromDate(first.day, first.month, first.year);
    const vespra::CalendarDate last = vespra::parseDate("12-31-9999 ");
    o.maxDayNumber = vespra::dayNumberFromDate(last.day, last.month, last.year);
  }

  // Runs the status screen until the key script is used up.
  void runStatusScreen() {
    int16_t action = 0;
    try {
      vespra::statusScreen(action);
      FAIL() << "the status screen returned before the script ended";
    } catch (const pc::Shutdown& s) {
      EXPECT_EQ(s.status, 0);
    }
  }

  // The rows of a snapshot's text, without trailing blanks.
  std::vector<std::string> shot(const std::string& name) const {
    std::ifstream in(root / "shots" / (name + ".txt"));
    EXPECT_TRUE(in.good()) << "no snapshot " << name;
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      rows.push_back(line);
    }
    return rows;
  }
  // Snapshot text is UTF-8: the menu's marker is several bytes.
  static bool startsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }
  static std::string row(const std::vector<std::string>& rows, size_t r) {
    return r - 1 < rows.size() ? rows[r - 1] : "";
  }

  fs::path root;
  std::unique_ptr<pc::Host> host;
  std::unique_ptr<pc::Machine> machine;
  std::unique_ptr<vespra::Platform> platform;
};

TEST_F(HelpPresenterTest, FromTheStatusScreenAndBack) {
  start("H{WAIT 1}{SHOT menu}{DOWN}{ENTER}{SHOT page}{PGDN}{SHOT next}{END}{HOME}{SHOT home}"
        "{ESC}{SHOT again}{ESC}{SHOT status}{F1}{WAIT 1}{SHOT reopened}{ESC}{SHOT last}");
  runStatusScreen();

  const auto menu = shot("menu");
  EXPECT_NE(row(menu, 1).find("Stellaro Help"), std::string::npos);
  EXPECT_TRUE(startsWith(row(menu, 11), "       ►Getting started"));
  EXPECT_EQ(row(menu, 23).substr(8, 15), "Technical notes");

  const auto page = shot("page");
  EXPECT_NE(row(page, 1).find("Status screen"), std::string::npos);
  EXPECT_EQ(row(page, 25).find("PgUp/Home: Previous pages"), 0u);   // not the first page of the file
  EXPECT_NE(row(page, 25).find("Esc/Enter: Help menu"), std::string::npos);
  const auto next = shot("next");
  EXPECT_NE(row(next, 1).find("Status screen, continued"), std::string::npos);
  EXPECT_EQ(shot("home"), page);

  const auto again = shot("again");
  EXPECT_TRUE(startsWith(row(again, 12), "       ►Status screen"));
  const auto status = shot("status");
  EXPECT_NE(row(status, 1).find("Stellaro 3.0 Status"), std::string::npos);
  EXPECT_NE(row(status, 21).find("H: Display help"), std::string::npos);

  // F1 on the status screen's menu is the help too, open again on the topic last read.
  const auto reopened = shot("reopened");
  EXPECT_TRUE(startsWith(row(reopened, 12), "       ►Status screen"));
  EXPECT_NE(row(shot("last"), 1).find("Stellaro 3.0 Status"), std::string::npos);
}

}  // namespace
