// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "vespra/console/keyscan.h"
#include "vespra/console/support.h"
#include "vespra/diskio/diskopen.h"
#include "vespra/diskio/gallery/gallery.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

constexpr int kDescriptionFile = 16;
constexpr int kShownLines = 24;
constexpr size_t kShownWidth = 79;

// A line as the screen shows it: tabs to the next multiple of 8 columns, and any other
// control character as a blank, so that a stray bell or a binary file neither rings for
// every byte nor moves the cursor. Then cut to the width of the screen less one.
std::string shownLine(const std::string& line) {
  std::string out;
  for (char c : line) {
    if (out.size() >= kShownWidth) break;
    const auto ch = static_cast<uint8_t>(c);
    if (ch == '\t')
      out.append(8 - out.size() % 8, ' ');
    else
      out.push_back(ch < 32 ? ' ' : c);
  }
  if (out.size() > kShownWidth) out.resize(kShownWidth);
  return out;
}

}  // namespace

void showDescription(const std::string& name, const std::string& path) {
  if (!diskOpen(kPictureDisk, path + name + ".TXT", kDescriptionFile, kOpenRead)) return;
  Platform& p = platform();
  setColour(15, 1);
  p.clearScreen();
  p.print("\r\n");
  std::string line;
  for (int n = 1; n <= kShownLines && !p.atEnd(kDescriptionFile); ++n) {
    p.readLine(kDescriptionFile, line);
    p.print(shownLine(line));
    if (n < kShownLines) p.print("\r\n");
    if (n == 1) setColour(11, 1);
  }
  p.close(kDescriptionFile);
  waitKey();
}

}  // namespace vespra
