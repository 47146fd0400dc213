// SPDX-License-Identifier: GPL-3.0-or-later
// mkicon OUTPUT: writes the icon theme folders (OUTPUT/hicolor/NxN/apps/NAME.png and
// OUTPUT/hicolor/scalable/apps/NAME.svg) and OUTPUT/window_icons.cpp.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "pc/host/snapshot.h"
#include "tools/mkicon/mkicon.h"

namespace fs = std::filesystem;

namespace {

// Writes the icon set to disk: for each icon one SVG and a PNG at each listed size, then one C++
// source with the window icons. The drawing itself comes from the mkicon functions, as text or
// pixels. The first write that fails ends the run with status 1 and leaves the files already
// written in place.
bool writeText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so the test below also catches an error that shows up only then,
  // such as a full disk.
  out.close();
  if (out) return true;
  std::fprintf(stderr, "mkicon: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkicon OUTPUT\n");
    return 2;
  }
  const fs::path out = argv[1];
  std::error_code ec;
  for (const mkicon::Icon& icon : mkicon::kIcons) {
    const fs::path scalable = out / "hicolor/scalable/apps";
    fs::create_directories(scalable, ec);
    if (!writeText(scalable / (std::string(icon.name) + ".svg"), mkicon::iconSvg(icon))) return 1;
    for (int size : mkicon::kSizes) {
      const std::string dims = std::to_string(size) + "x" + std::to_string(size);
      const fs::path folder = out / "hicolor" / dims / "apps";
      fs::create_directories(folder, ec);
      const fs::path png = folder / (std::string(icon.name) + ".png");
      if (!pc::writePng(png, mkicon::iconPixels(icon, size), true)) {
        std::fprintf(stderr, "mkicon: cannot write %s\n", png.c_str());
        return 1;
      }
    }
  }
  return writeText(out / "window_icons.cpp", mkicon::windowIconSource()) ? 0 : 1;
}
