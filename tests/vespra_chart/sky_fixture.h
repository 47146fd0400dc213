// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart tests' fixture: a sky session plus golden-picture comparison.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "pc/host/snapshot.h"
#include "tests/support/sky.h"

namespace skytest {

inline std::string goldenPath(const std::string& name) {
  return std::string(STELLARO_SOURCE_DIR) + "/tests/vespra_chart/golden/" + name;
}

// Golden files are rebuilt by running the tests with VESPRA_UPDATE_GOLDEN=1.
inline bool updatingGoldens() { return std::getenv("VESPRA_UPDATE_GOLDEN") != nullptr; }

class Sky : public ::testing::Test, public SkySession {
 protected:
  void start(int mode, const char* adapter = "vga") { ASSERT_TRUE(SkySession::start(mode, adapter)); }
  void TearDown() override { vespra::setPlotCommandHandler(nullptr); }

  pc::Frame frame() const { return machine->display.scanOut(); }

  // Compares the screen with a golden PNG (and its text with the golden .txt), or writes
  // them when goldens are being rebuilt.
  void expectGolden(const std::string& name) {
    const std::string png = goldenPath(name + ".png"), txt = goldenPath(name + ".txt");
    const pc::Frame now = frame();
    const std::string text = pc::snapshotText(machine->display);
    if (updatingGoldens()) {
      std::filesystem::create_directories(std::filesystem::path(png).parent_path());
      ASSERT_TRUE(pc::writeSnapshot(goldenPath(name), machine->display));
      return;
    }
    pc::Frame golden;
    ASSERT_TRUE(pc::readPng(png, golden)) << "missing golden " << png;
    ASSERT_EQ(golden.width, now.width);
    ASSERT_EQ(golden.height, now.height);
    size_t differing = 0;
    for (size_t i = 0; i < now.rgb.size(); ++i) differing += golden.rgb[i] != now.rgb[i];
    EXPECT_EQ(differing, 0u) << name << ": pixels differ from the golden picture";
    std::ifstream in(txt);
    const std::string goldenText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(goldenText, text) << name << ": text differs from the golden text";
  }
};

}  // namespace skytest
