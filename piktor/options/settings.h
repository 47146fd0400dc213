// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The viewer's settings and its table of display modes, set up once at start-up and changed
// only by the command line and the dialogues.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "piktor/platform/platform.h"

namespace piktor {

constexpr size_t kMaxPattern = 90;          // file patterns and the list path
constexpr int kMaxModes = 20;
constexpr int kFixedModes = 11;
constexpr int kLastDriverEntry = 19;     // the user-defined mode follows the driver's modes
constexpr uint16_t kScalingChoices = 4;

struct VideoModeEntry {
  int16_t biosMode = 0;
  uint16_t columns = 0, rows = 0, colours = 0;
  std::string label = "    ";   // exactly 4 characters
};

struct ViewerSettings {
  uint16_t modeIndex = 8;
  VideoModeEntry userMode{20, 640, 480, 256, "BIOS"};
  uint16_t secondsPerPicture = 20;
  int16_t menuMode = -1;
  int16_t keepScreen = 0;
  uint16_t scalingMode = 1;
  int16_t beepAfterPicture = -1;
  uint16_t brightness = 100;
  std::string listSpec;
  int16_t showDetails = 0;
  uint16_t hScale = 100;
  uint16_t vScale = 100;
};

struct ModeTable {
  std::array<VideoModeEntry, kMaxModes + 1> entries{};   // 1-based; entry 0 unused
  uint16_t modeCount = 0;
  VideoModeEntry& operator[](int i) { return entries[size_t(i)]; }
  const VideoModeEntry& operator[](int i) const { return entries[size_t(i)]; }
};

// The fixed entries 1-11, the driver's modes as "EXT." and the user-defined mode last.
void buildModeTable(ModeTable& table, const ViewerSettings& settings, bool driverPresent,
                    const std::vector<ExtendedMode>& driverModes);

}  // namespace piktor
