// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh emulated PC with VESPRA's platform on it, and a scripted presenter that hands
// the program one input step at each idle point once the keyboard buffer is empty. A
// routine that waits for more input than the script holds ends with OutOfInput instead of
// hanging the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pc/host/host.h"
#include "pc/machine.h"
#include "vespra/console/keyscan.h"
#include "vespra/console/support.h"
#include "vespra/platform/platform.h"
#include "vespra/state/state.h"

namespace vespra::testing {

struct OutOfInput {};

using Step = std::function<void(pc::Machine&)>;

class ScriptHost : public pc::Host {
 public:
  std::deque<Step> steps;
  std::vector<std::pair<double, double>> tones;   // hertz, seconds
  std::function<void(pc::Machine&)> onIdle;       // looks at the screen at every idle point
  int idles = 0;

  void idle(pc::Machine& m) override {
    ++idles;
    m.clock.advance(0.01);
    if (onIdle) onIdle(m);
    if (m.keyboard.available()) return;
    if (!steps.empty()) {
      Step s = std::move(steps.front());
      steps.pop_front();
      s(m);
      starved_ = 0;
      return;
    }
    if (++starved_ > 200000) throw OutOfInput{};
  }
  void poll(pc::Machine&) override {}
  void tone(pc::Machine& m, double hertz, double seconds) override {
    tones.emplace_back(hertz, seconds);
    m.clock.advance(seconds);
  }
  // A program started by the command runner: what it is given; -1 (cannot start) by default.
  std::function<int(pc::Machine&, const std::vector<std::string>&)> onRunChild;
  int runChild(pc::Machine& m, const std::vector<std::string>& argv) override {
    return onRunChild ? onRunChild(m, argv) : -1;
  }
  void finish(pc::Machine&, int) override {}

 private:
  int starved_ = 0;
};

// Input steps.
inline Step typed(char c) {
  return [c](pc::Machine& m) { m.keyboard.typeCharacter(c); };
}
inline Step grey(uint8_t scanCode) {   // a cursor-pad key
  return [scanCode](pc::Machine& m) {
    m.keyboard.press(scanCode, true);
    m.keyboard.release(scanCode, true);
  };
}
inline Step keypad(uint8_t scanCode) {   // a key of the numeric keypad (or F keys)
  return [scanCode](pc::Machine& m) {
    m.keyboard.press(scanCode);
    m.keyboard.release(scanCode);
  };
}
inline Step with(uint8_t modifier, uint8_t scanCode, bool extended) {
  return [=](pc::Machine& m) {
    m.keyboard.press(modifier);
    m.keyboard.press(scanCode, extended);
    m.keyboard.release(scanCode, extended);
    m.keyboard.release(modifier);
  };
}
inline Step enter() { return typed('\r'); }
inline Step escape() { return keypad(pc::scan::Esc); }
inline Step backspace() { return keypad(pc::scan::Backspace); }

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
    inputState = InputState{};
    viewState = ViewState{};
    programPaths = ProgramPaths{};
    progressBarState = ProgressBarState{};
    plat->textMode();
    viewState.activeMode = 0;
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
  void typeText(std::string_view text) {
    for (char c : text) host.steps.push_back(typed(c));
  }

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
    viewState.activeMode = static_cast<int16_t>(mode);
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
  ScriptHost host;
  std::unique_ptr<pc::Machine> machine;
  std::unique_ptr<Platform> plat;
};

}  // namespace vespra::testing
