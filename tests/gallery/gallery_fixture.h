// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The gallery on a fresh PC: picture folders in a temporary tree, the screen as text at
// every key the script types, and a command runner that records what it would start.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "tests/console/console_fixture.h"
#include "vespra/diskio/gallery/gallery.h"

namespace vespra::testing {

namespace fs = std::filesystem;

using Screen = std::vector<std::string>;   // rows 1-25, 80 characters each

class GalleryTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    pictures = root / "data" / "PICTURES";
    fs::create_directories(pictures);
    host.onRunChild = [this](pc::Machine&, const std::vector<std::string>& argv) {
      started.push_back(argv);
      return 0;
    };
  }

  static void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  // A picture file (the gallery only looks for it, so any bytes will do) and its
  // description when one is given.
  static void addPicture(const fs::path& dir, const std::string& name, const std::string& description = "") {
    fs::create_directories(dir);
    writeFile(dir / (name + ".GIF"), "GIF87a");
    if (!description.empty()) writeFile(dir / (name + ".TXT"), description);
  }

  Screen screenNow() const {
    Screen s;
    for (int r = 1; r <= 25; ++r) s.push_back(rowText(r));
    return s;
  }
  // Remembers the screen (and its colours), then types the key.
  Step look(Step key) {
    return [this, key](pc::Machine& m) {
      screens.push_back(screenNow());
      std::vector<uint8_t> colours;
      for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 80; ++c) colours.push_back(m.display.cellAttribute(r, c));
      attributes.push_back(colours);
      key(m);
    };
  }
  // Foreground and background of a cell (row, column from 1) of a remembered screen.
  int foregroundSeen(size_t screen, int row, int column) const {
    return attributes.at(screen).at(size_t((row - 1) * 80 + column - 1)) & 0x0F;
  }
  int backgroundSeen(size_t screen, int row, int column) const {
    return attributes.at(screen).at(size_t((row - 1) * 80 + column - 1)) >> 4 & 0x07;
  }
  static Step letter(char c) { return typed(c); }
  static Step down() { return grey(pc::scan::Down); }

  // The item behind the menu marker (character 16) on rows [fromRow, toRow], up to the
  // next two blanks; "" when no item is highlighted there.
  static std::string highlighted(const Screen& s, int fromRow, int toRow) {
    for (int r = fromRow; r <= toRow; ++r) {
      const std::string& row = s.at(size_t(r - 1));
      const size_t at = row.find('\x10');
      if (at == std::string::npos) continue;
      std::string item = row.substr(at + 1);
      return item.substr(0, item.find("  "));
    }
    return "";
  }
  static std::string fileChoice(const Screen& s) { return highlighted(s, 3, 22); }
  static std::string commandChoice(const Screen& s) { return highlighted(s, 25, 25); }

  // Where the file menu puts item i (from 1) of count.
  static std::pair<int, int> fileCell(int i, int count) {
    const int bottom = std::min(22, int(std::nearbyint(count / 6.0 + 3)));
    const int perColumn = bottom - 3 + 1;
    return {3 + (i - 1) % perColumn, 6 + 12 * ((i - 1) / perColumn)};
  }

  // The gallery as the "V" command opens it.
  void openGallery(const std::string& objectName) { pictureGallery(objectName, picturePath, viewerPath); }

  fs::path pictures;
  std::string picturePath = "PICTURES\\";
  std::string viewerPath;
  std::vector<Screen> screens;
  std::vector<std::vector<uint8_t>> attributes;
  std::vector<std::vector<std::string>> started;
};

}  // namespace vespra::testing
