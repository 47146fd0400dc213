// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/screen.h"

namespace testsupport {

// Reads the emulated display into strings, either as shown or as trimmed text cells.
std::vector<std::string> shownRows(const pc::Machine& m) {
  std::vector<std::string> rows;
  for (const auto& row : m.display.visibleText()) rows.emplace_back(row.begin(), row.end());
  return rows;
}

std::vector<std::string> textRows(const pc::Machine& m) {
  std::vector<std::string> rows;
  for (int r = 0; r < 25; ++r) {
    std::string line;
    for (int c = 0; c < 80; ++c) line += char(m.display.cellChar(r, c));
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    rows.push_back(line);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

}  // namespace testsupport
