// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plot commands' fixture: the real catalog on a fresh machine (a December evening at
// Denver, see tests/support/sky.h), the chart run by the plot loop with the real plot commands, and
// the user played by the headless presenter from a key script. Named snapshots are read
// back as pictures and text; every command's plot action is recorded, and so is every
// row 9-15 of the screen while the program waited for a key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pc/host/headless.h"
#include "pc/host/snapshot.h"
#include "tests/support/scripted_host.h"
#include "tests/support/screen.h"
#include "tests/support/sky.h"
#include "vespra/main/commands/commands.h"

namespace cmdtest {

// The standard 16 colours of the EGA and VGA palettes.
inline constexpr uint32_t kColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct Shot {
  pc::Frame frame;
  std::vector<std::string> rows;   // UTF-8, row by row

  uint32_t at(int x, int y) const { return frame.rgb[size_t(y) * size_t(frame.width) + size_t(x)]; }
  bool is(int x, int y, int colour) const { return at(x, y) == kColours[colour]; }
  // Text row r (from 1), trailing blanks removed.
  std::string row(int r) const {
    std::string s = r >= 1 && size_t(r) <= rows.size() ? rows[size_t(r) - 1] : "";
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  // The text of row r from column c (from 1): UTF-8 makes columns of the box characters
  // wider than one byte, so columns are counted in characters.
  std::string from(int r, int c) const {
    const std::string s = row(r);
    size_t i = 0;
    for (int col = 1; col < c && i < s.size(); ++col) {
      i++;
      while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) i++;
    }
    return s.substr(i);
  }
  size_t count(int colour) const {
    size_t n = 0;
    for (uint32_t p : frame.rgb) n += p == kColours[colour];
    return n;
  }
  bool samePicture(const Shot& o) const { return frame.rgb == o.frame.rgb; }
};

struct CommandRecord {
  std::string key;
  int16_t action;
};
inline std::vector<CommandRecord>& commandLog() {
  static std::vector<CommandRecord> log;
  return log;
}
inline void recordingPlotCommand(const std::string& key, int16_t& action) {
  vespra::plotCommand(key, action);
  commandLog().push_back({key, action});
}

class Commands : public ::testing::Test, public skytest::SkySession {
 protected:
  void SetUp() override {
    shots = std::filesystem::temp_directory_path() /
            ("vespra-commands-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(shots);
    std::filesystem::create_directories(shots);
    commandLog().clear();
  }
  void TearDown() override {
    vespra::setPlotCommandHandler(nullptr);
    if (!std::getenv("KEEP_SHOTS")) std::filesystem::remove_all(shots);
  }

  void start(int mode = 12, const char* adapter = "vga") {
    // A second start in one test: the old platform goes while its machine is still there.
    platform.reset();
    ASSERT_TRUE(SkySession::start(mode, adapter));
    vespra::commandState = {};
    vespra::defineTrappedKeys();
  }

  // Runs the plot loop from a chart with the given action until the script is used up.
  void run(const std::string& script, int16_t action = vespra::newProjections) {
    attachScript(script);
    vespra::setPlotCommandHandler(recordingPlotCommand);
    int16_t a = action;
    try {
      vespra::plotLoop(a);
    } catch (const pc::Shutdown&) {
    }
  }

  // Runs any part of the program with the key script as the user.
  template <typename Body>
  void runWith(const std::string& script, Body body) {
    attachScript(script);
    try {
      body();
    } catch (const pc::Shutdown&) {
    }
  }

  Shot shot(const std::string& name) const {
    Shot s;
    EXPECT_TRUE(pc::readPng(shots / (name + ".png"), s.frame)) << "no snapshot " << name;
    std::ifstream in(shots / (name + ".txt"));
    std::string line;
    while (std::getline(in, line)) s.rows.push_back(line);
    return s;
  }

  std::vector<int16_t> actionsOf(char key) const {
    std::vector<int16_t> out;
    for (const CommandRecord& r : commandLog())
      if (r.key == std::string(1, key)) out.push_back(r.action);
    return out;
  }

  // Whether a box showed the text on one of its rows while the program waited for a key.
  bool saw(const std::string& text) const {
    for (const std::string& line : boxLines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  size_t beeps() const {
    size_t n = 0;
    for (const pc::ToneRecord& t : headless->tones()) n += t.hertz == 220;
    return n;
  }

  std::filesystem::path shots;
  std::string clock = "2026-12-22 21:30:00";   // the PC's clock at the start of each run
  // The presenter is the real headless one, watched: the lines of the boxes over the chart
  // at its idle points.
  pc::HeadlessHost* headless = nullptr;
  std::set<std::string> boxLines;

 private:
  void attachScript(const std::string& script) {
    pc::Environment env;
    env.video = "headless";
    env.keys = script.empty() ? "{WAIT 0}" : script;
    env.shots = shots.string();
    env.clock = clock;
    auto presenter =
        std::make_unique<pc::HeadlessHost>(pc::HeadlessSetup::fromEnvironment(env, "vespra"));
    headless = presenter.get();
    auto watched = std::make_unique<testsupport::WatchedHost>(std::move(presenter));
    boxLines.clear();
    watched->onIdle = [this](pc::Machine& m) {
      const std::vector<std::string> rows = testsupport::shownRows(m);
      for (size_t r = 8; r < 15 && r < rows.size(); ++r) {
        const std::string& s = rows[r];
        const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
        if (a != std::string::npos) boxLines.insert(s.substr(a, b - a + 1));
      }
    };
    host = std::move(watched);
    machine->attach(host.get());
    host->begin(*machine);
    vespra::initMouse();
  }
};

}  // namespace cmdtest
