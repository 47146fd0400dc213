// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target, lean: the viewer's command tail and a typed picture list, read alone.
// The switches must leave every setting within its limits and a mode the table has; the
// list must hold at most its 255 numbers, each one a list can give.
//
// Input: one byte whose bits give the extended-mode driver and up to three of its modes,
// the command tail up to a line feed, then the list as typed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "piktor/browse/viewer.h"
#include "piktor/options/command_line.h"
#include "tests/fuzz/common/fuzz_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzing::check;
  using namespace piktor;
  fuzzing::InputCursor in(data, size);
  const uint8_t driver = in.byte();
  std::vector<pc::ExtendedMode> modes;
  static const pc::ExtendedMode known[] = {{0x100, 640, 400, 256}, {0x101, 640, 480, 256}, {0x103, 800, 600, 256}};
  for (int i = 0; i < 3; ++i)
    if (driver & (2 << i)) modes.push_back(known[i]);
  const std::string tail(in.until('\n', 4096));

  ViewerSettings s;
  ModeTable table;
  buildModeTable(table, s, driver & 1, modes);
  check(table.modeCount >= 1 && table.modeCount <= kMaxModes);
  std::string pattern, messages;
  const bool error = parseViewerCommandLine(tail, s, table, pattern, messages);
  check(messages.empty() || messages.ends_with("\r\n") || messages.ends_with("\n"));
  if (!error) {
    check(s.modeIndex >= 1 && s.modeIndex <= table.modeCount);
    check(s.scalingMode >= 1 && s.scalingMode <= kScalingChoices && s.secondsPerPicture <= 3599);
    check(s.brightness <= 255 && s.hScale >= 1 && s.hScale <= 999 && s.vScale >= 1 && s.vScale <= 999);
    check(pattern.size() <= kMaxPattern);
    for (int i = 1; i <= table.modeCount; ++i) check(table[i].label.size() == 4);
  }

  const PictureList list = parsePictureList(in.rest());
  check(list.count <= kMaxListEntries);
  for (size_t i = 0; i < list.count; ++i) check(list.entries[i] < 32760);
  return 0;
}
