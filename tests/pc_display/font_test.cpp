// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph tables are the packaged console fonts: regenerating them gives the committed
// sources byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "pc/display/display.h"
#include "tools/mkfont/mkfont.h"

namespace pc {
namespace {

constexpr const char* kFontDir = "/usr/share/consolefonts";

TEST(Fonts, CommittedTablesMatchThePackagedFonts) {
  for (const char* f : {"default8x16.psf.gz", "Uni2-VGA14.psf.gz", "Uni2-VGA8.psf.gz"})
    if (!std::filesystem::exists(std::string(kFontDir) + "/" + f))
      GTEST_SKIP() << f << " not installed (console-data, console-setup-linux)";
  std::string error;
  auto files = mkfont::generateAll(kFontDir, &error);
  ASSERT_TRUE(files) << error;
  ASSERT_EQ(files->size(), 3u);
  for (const auto& g : *files) {
    std::ifstream in(std::string(STELLARO_SOURCE_DIR) + "/pc/display/" + g.fileName,
                     std::ios::binary);
    ASSERT_TRUE(in) << g.fileName;
    std::stringstream committed;
    committed << in.rdbuf();
    EXPECT_TRUE(committed.str() == g.text) << g.fileName << " differs; run mkfont";
  }
}

TEST(Fonts, MissingGlyphsComeFromTheTallFont) {
  // A font with no characters at all: every glyph is derived.
  mkfont::Psf empty;
  empty.height = 8;
  empty.count = 256;
  empty.glyphs.assign(256 * 8, 0);
  empty.unicode[0x41] = 0;   // a table, so the lookup goes through Unicode
  mkfont::Psf tall;
  tall.height = 16;
  tall.count = 256;
  tall.glyphs.assign(256 * 16, 0);
  tall.glyphs[0xF0 * 16 + 4] = 0xFE;   // three bars, as in the 8x16 equivalence sign
  tall.glyphs[0xF0 * 16 + 7] = 0xFE;
  tall.glyphs[0xF0 * 16 + 10] = 0xFE;
  std::vector<int> derived;
  auto out = mkfont::cp437Glyphs(empty, tall, &derived);
  EXPECT_EQ(derived.size(), 255u);
  // Pairs of rows fold together: no bar is lost.
  const uint8_t want[8] = {0, 0, 0xFE, 0xFE, 0, 0xFE, 0, 0};
  for (int r = 0; r < 8; ++r) EXPECT_EQ(out[0xF0 * 8 + r], want[r]) << r;

  empty.height = 14;
  empty.glyphs.assign(256 * 14, 0);
  out = mkfont::cp437Glyphs(empty, tall, nullptr);
  for (int r = 0; r < 14; ++r) EXPECT_EQ(out[0xF0 * 14 + r], tall.glyphs[0xF0 * 16 + r]) << r;
}

TEST(Fonts, Cp437ToUnicode) {
  const std::pair<uint8_t, char32_t> cases[] = {
      {0x00, U' '},     {0x01, U'\u263A'}, {0x10, U'\u25BA'}, {0x1F, U'\u25BC'}, {'A', U'A'},
      {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0xB3, U'\u2502'}, {0xC9, U'\u2554'}, {0xDB, U'\u2588'},
      {0xE1, U'\u00DF'}, {0xF8, U'\u00B0'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'}};
  for (auto [ch, u] : cases) EXPECT_EQ(cp437ToUnicode(ch), u) << int(ch);
}

}  // namespace
}  // namespace pc
