// SPDX-License-Identifier: GPL-3.0-or-later
// mkfont [font folder] [output folder]: writes font_8x8.cpp, font_8x14.cpp, font_8x16.cpp from
// console-setup-linux's VGA fonts in the font folder (normally /usr/share/consolefonts).
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/mkfont/mkfont.h"

// All tables are generated before any file is opened, so a font error leaves existing output
// untouched. The output folder must already exist.
int main(int argc, char** argv) {
  std::string fontDir = argc > 1 ? argv[1] : "/usr/share/consolefonts";
  std::string outDir = argc > 2 ? argv[2] : ".";
  std::string error;
  auto files = mkfont::generateAll(fontDir, &error);
  if (!files) {
    std::fprintf(stderr, "mkfont: %s\n", error.c_str());
    return 1;
  }
  for (const auto& f : *files) {
    std::string path = outDir + "/" + f.fileName;
    std::ofstream out(path, std::ios::binary);
    out << f.text;
    // Flushing forces buffered text out, so a failed open or write is seen here while it can still
    // be reported.
    if (!out.flush()) {
      std::fprintf(stderr, "mkfont: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
