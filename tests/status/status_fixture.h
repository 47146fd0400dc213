// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings and status-screen tests' fixture: a fresh PC with a scripted keyboard, the
// clock at a fixed evening, a current folder and a data folder of its own (the catalog
// linked in from the repository, without its VESPRA.CFG), and the shared records reset.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "pc/machine.h"
#include "tests/console/console_fixture.h"
#include "vespra/astro/calendar.h"
#include "vespra/state/state.h"

namespace vespra::testing {

// A text cut or padded with blanks to a width, as city names are stored.
inline std::string padded(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

class StatusTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    ASSERT_TRUE(machine->clock.startAt("2026-06-15 21:30:00"));
    for (const char* f : {"VESPRA.DB", "VESPRA.IDX", "NAMES.DB", "PLANETS.DAT", "CITIES.DB"})
      std::filesystem::create_symlink(std::filesystem::path(STELLARO_SOURCE_DIR) / "data" / f,
                                      root / "data" / f);
    observerSettings = ObserverSettings{};
    ObserverSettings& o = observerSettings;
    o.minDayNumber = minimumDayNumber();
    o.maxDayNumber = maximumDayNumber();
    o.catalogEpoch = catalogEpochDayNumber();
    displayOptions = DisplayOptions{};
  }

  // Keys typed one after the other: Esc as "\x1B", Enter as "\r", the rest as themselves.
  void keys(std::string_view text) {
    for (char c : text) host.steps.push_back(c == '\x1B' ? escape() : typed(c));
  }
  void key(uint8_t scanCode) { host.steps.push_back(grey(scanCode)); }
  size_t beeps() const { return host.tones.size() / 2; }
  void forget() {
    host.steps.clear();
    host.tones.clear();
  }

  std::filesystem::path cwd() const { return root / "cwd"; }
  void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string readFile(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

}  // namespace vespra::testing
