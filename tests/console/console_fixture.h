// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh emulated PC with VESPRA's platform on it and the program's records as at a fresh
// start, and the scripted presenter of tests/support, which hands the program one input
// step at each idle point once the keyboard buffer is empty. A routine that waits for more
// input than the script holds ends with OutOfInput instead of hanging the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "tests/support/program.h"
#include "tests/support/scripted_host.h"
#include "vespra/console/keyscan.h"
#include "vespra/console/support.h"
#include "vespra/platform/platform.h"
#include "vespra/state/state.h"

namespace vespra::testing {

// The scripted keyboard and its input steps (tests/support).
using testsupport::backspace;
using testsupport::enter;
using testsupport::escape;
using testsupport::grey;
using testsupport::keypad;
using testsupport::OutOfInput;
using testsupport::Step;
using testsupport::typed;
using testsupport::with;

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("vespra-console-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "cwd");
    std::filesystem::create_directories(root / "data");
    env.data = (root / "data").string();
    env.video = "headless";
    configureEnvironment(env);
    machine = std::make_unique<pc::Machine>(env);
    machine->clock.setVirtual(true);
    machine->files.setCurrentDirectory(root / "cwd");
    machine->files.setDataFolder(root / "data");
    machine->attach(&host);
    plat = std::make_unique<Platform>(*machine);
    setPlatform(plat.get());
    testsupport::freshProgram();
    plat->textMode();
  }
  void TearDown() override {
    setPlatform(nullptr);
    plat.reset();
    machine.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  // Lets a test add drive folders before the machine is made.
  virtual void configureEnvironment(pc::Environment&) {}

  void script(std::vector<Step> s) {
    for (Step& step : s) host.steps.push_back(std::move(step));
  }
  void typeText(std::string_view text) { host.type(text); }

  // The characters of a text row, columns 1-80.
  std::string rowText(int row) const {
    std::string s;
    for (int c = 1; c <= 80; ++c) s.push_back(char(plat->screenChar(row, c)));
    return s;
  }
  std::string textAt(int row, int column, size_t length) const {
    return rowText(row).substr(column - 1, length);
  }
  int foregroundAt(int row, int column) const {
    return machine->display.cellAttribute(row - 1, column - 1) & 0x0F;
  }
  int backgroundAt(int row, int column) const {
    return (machine->display.cellAttribute(row - 1, column - 1) >> 4) & 0x07;
  }

  // A graphics screen with the view geometry of its mode.
  void graphics(int mode) {
    ASSERT_TRUE(plat->graphicsMode(mode));
    viewState.configuredMode = static_cast<int16_t>(mode);
    viewState.W = static_cast<int16_t>(plat->width());
    viewState.H = static_cast<int16_t>(plat->height());
    viewState.homeX = static_cast<int16_t>(viewState.W / 2);
    viewState.homeY = static_cast<int16_t>(viewState.H / 2);
    viewState.cellWidth = static_cast<int16_t>(plat->cellWidth());
    viewState.cellHeight = static_cast<int16_t>(plat->cellHeight());
    viewState.planes = mode >= 8 ? 4 : 1;
  }
  // Every pixel of the screen, row by row.
  std::vector<int> pixels() const {
    std::vector<int> all;
    for (int y = 0; y < plat->height(); ++y)
      for (int x = 0; x < plat->width(); ++x) all.push_back(plat->point(x, y));
    return all;
  }
  // A busy picture, so that anything left behind or lost shows.
  void fillPattern() {
    for (int y = 0; y < plat->height(); ++y)
      for (int x = 0; x < plat->width(); ++x) plat->pset(x, y, (x * 7 + y * 3) / 5 % 16);
  }

  std::filesystem::path root;
  pc::Environment env;
  testsupport::ScriptedHost host;
  std::unique_ptr<pc::Machine> machine;
  std::unique_ptr<Platform> plat;
};

}  // namespace vespra::testing
