// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph tables are made from the packaged public-domain console fonts: regenerating them
// gives the committed sources byte for byte; every font draws the box-drawing characters with
// the strokes their names give, joining their neighbours, and the block elements as they are
// defined; and the text read back off a graphics screen tells them apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "pc/display/display.h"
#include "tools/mkfont/mkfont.h"

namespace pc {
namespace {

constexpr const char* kFontDir = "/usr/share/consolefonts";

TEST(Fonts, CommittedTablesMatchThePackagedFonts) {
  for (const char* f : {"Uni2-VGA16.psf.gz", "Uni2-VGA14.psf.gz", "Uni2-VGA8.psf.gz", "FullGreek-VGA16.psf.gz",
                        "FullGreek-VGA8.psf.gz"})
    if (!std::filesystem::exists(std::string(kFontDir) + "/" + f))
      GTEST_SKIP() << f << " not installed (console-setup-linux)";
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

const Font* const kFonts[] = {&font8x8(), &font8x14(), &font8x16()};

// The strokes of each box-drawing character (B3-DA) that reach the cell's edges, as its
// Unicode name says: up, down, left, right; 0 none, 1 a single line, 2 a double line.
constexpr struct {
  uint8_t ch;
  const char* arms;
} kBoxes[] = {
    {0xB3, "1100"}, {0xB4, "1110"}, {0xB5, "1120"}, {0xB6, "2210"}, {0xB7, "0210"}, {0xB8, "0120"},
    {0xB9, "2220"}, {0xBA, "2200"}, {0xBB, "0220"}, {0xBC, "2020"}, {0xBD, "2010"}, {0xBE, "1020"},
    {0xBF, "0110"}, {0xC0, "1001"}, {0xC1, "1011"}, {0xC2, "0111"}, {0xC3, "1101"}, {0xC4, "0011"},
    {0xC5, "1111"}, {0xC6, "1102"}, {0xC7, "2201"}, {0xC8, "2002"}, {0xC9, "0202"}, {0xCA, "2022"},
    {0xCB, "0222"}, {0xCC, "2202"}, {0xCD, "0022"}, {0xCE, "2222"}, {0xCF, "1022"}, {0xD0, "2011"},
    {0xD1, "0122"}, {0xD2, "0211"}, {0xD3, "2001"}, {0xD4, "1002"}, {0xD5, "0102"}, {0xD6, "0201"},
    {0xD7, "2211"}, {0xD8, "1122"}, {0xD9, "1010"}, {0xDA, "0101"},
};

// Runs of lit pixels along one edge of a glyph: a single line crosses it once, a double line
// twice, with a gap between.
int strokes(const Font& f, uint8_t ch, char edge) {
  const uint8_t* g = f.glyph(ch);
  auto lit = [&](int i) {
    switch (edge) {
      case 'U': return (g[0] >> (7 - i) & 1) != 0;
      case 'D': return (g[f.height - 1] >> (7 - i) & 1) != 0;
      case 'L': return (g[i] & 0x80) != 0;
      default: return (g[i] & 0x01) != 0;
    }
  };
  const int n = edge == 'U' || edge == 'D' ? 8 : f.height;
  int runs = 0;
  for (int i = 0; i < n; ++i) runs += lit(i) && (i == 0 || !lit(i - 1));
  return runs;
}

TEST(Fonts, BoxDrawingCharactersHaveTheStrokesTheirNamesSay) {
  for (const Font* f : kFonts)
    for (const auto& b : kBoxes)
      for (int e = 0; e < 4; ++e)
        EXPECT_EQ(strokes(*f, b.ch, "UDLR"[e]), b.arms[e] - '0')
            << "8x" << f->height << " " << std::hex << int(b.ch) << " edge " << "UDLR"[e];
}

// Where one box character meets the next, their strokes cross the shared edge at the same
// pixels: a right arm and a left arm of the same weight, a down arm and an up arm.
TEST(Fonts, BoxDrawingCharactersJoinTheirNeighbours) {
  for (const Font* f : kFonts) {
    const int last = f->height - 1;
    auto column = [&](uint8_t ch, int x) {
      std::string c;
      for (int r = 0; r < f->height; ++r) c += (f->glyph(ch)[r] >> (7 - x) & 1) ? '#' : '.';
      return c;
    };
    for (const auto& a : kBoxes)
      for (const auto& b : kBoxes) {
        if (a.arms[3] != '0' && a.arms[3] == b.arms[2]) {
          EXPECT_EQ(column(a.ch, 7), column(b.ch, 0))
              << "8x" << f->height << " " << std::hex << int(a.ch) << " then " << int(b.ch);
        }
        if (a.arms[1] != '0' && a.arms[1] == b.arms[0]) {
          EXPECT_EQ(f->glyph(a.ch)[last], f->glyph(b.ch)[0])
              << "8x" << f->height << " " << std::hex << int(a.ch) << " above " << int(b.ch);
        }
      }
  }
}

// The strokes of a box character hang together: one piece, but where all its lines are
// double, one piece per arm (╔ two, ╬ four, ═ two), and where a double line runs on past a
// single one that meets it from one side, two: the double's far stroke (╤ ╧ ╟ ╢).
int pieces(const Font& f, uint8_t ch) {
  std::vector<int> seen(size_t(8 * f.height), 0);
  auto lit = [&](int r, int x) { return (f.glyph(ch)[r] >> (7 - x) & 1) != 0; };
  int n = 0;
  for (int start = 0; start < 8 * f.height; ++start) {
    if (seen[size_t(start)] || !lit(start / 8, start % 8)) continue;
    ++n;
    std::vector<int> todo{start};
    seen[size_t(start)] = 1;
    while (!todo.empty()) {
      const int at = todo.back();
      todo.pop_back();
      const int r = at / 8, x = at % 8;
      for (auto [dr, dx] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nr = r + dr, nx = x + dx;
        if (nr < 0 || nr >= f.height || nx < 0 || nx > 7 || seen[size_t(nr * 8 + nx)] || !lit(nr, nx)) continue;
        seen[size_t(nr * 8 + nx)] = 1;
        todo.push_back(nr * 8 + nx);
      }
    }
  }
  return n;
}

TEST(Fonts, BoxDrawingStrokesHangTogether) {
  for (const Font* f : kFonts)
    for (const auto& b : kBoxes) {
      const std::string arms = b.arms;
      const int present = int(4 - std::count(arms.begin(), arms.end(), '0'));
      const bool allDouble = std::count(arms.begin(), arms.end(), '2') == present;
      const bool doubleRunsOn = (arms.substr(0, 2) == "22" && (arms[2] == '1') != (arms[3] == '1')) ||
                                (arms.substr(2, 2) == "22" && (arms[0] == '1') != (arms[1] == '1'));
      EXPECT_EQ(pieces(*f, b.ch), allDouble ? present : doubleRunsOn ? 2 : 1)
          << "8x" << f->height << " " << std::hex << int(b.ch);
    }
}

TEST(Fonts, BlockElementsAreWhatTheyAreDefinedAs) {
  // The shades by the share of the cell they ink, the halves and the full block exactly.
  const struct {
    uint8_t ch;
    int quarters;                 // of the cell's pixels inked
    bool (*lit)(int row, int x, int height);   // nullptr: shades, any pattern
  } kBlocks[] = {
      {0xB0, 1, nullptr},
      {0xB1, 2, nullptr},
      {0xB2, 3, nullptr},
      {0xDB, 4, [](int, int, int) { return true; }},
      {0xDC, 2, [](int r, int, int h) { return r >= h / 2; }},
      {0xDD, 2, [](int, int x, int) { return x < 4; }},
      {0xDE, 2, [](int, int x, int) { return x >= 4; }},
      {0xDF, 2, [](int r, int, int h) { return r < h / 2; }},
  };
  for (const Font* f : kFonts)
    for (const auto& b : kBlocks) {
      int inked = 0;
      for (int r = 0; r < f->height; ++r)
        for (int x = 0; x < 8; ++x) {
          const bool on = (f->glyph(b.ch)[r] >> (7 - x) & 1) != 0;
          inked += on;
          if (b.lit) {
            EXPECT_EQ(on, b.lit(r, x, f->height)) << "8x" << f->height << " " << std::hex << int(b.ch);
          }
        }
      EXPECT_EQ(inked * 4, b.quarters * 8 * f->height) << "8x" << f->height << " " << std::hex << int(b.ch);
    }
}

TEST(Fonts, EveryCharacterHasAGlyphOfItsOwn) {
  // Only the three blanks look alike; a font that draws ═ as ─, or α as ß, fails here.
  for (const Font* f : kFonts)
    for (int a = 0; a < 256; ++a)
      for (int b = a + 1; b < 256; ++b) {
        if ((a == 0 || a == 0x20) && (b == 0x20 || b == 0xFF)) continue;
        EXPECT_FALSE(std::equal(f->glyph(uint8_t(a)), f->glyph(uint8_t(a)) + f->height, f->glyph(uint8_t(b))))
            << "8x" << f->height << " " << std::hex << a << " and " << b;
      }
}

TEST(Fonts, TheTextReadOffAGraphicsScreenTellsDoubleLinesFromSingle) {
  // Modes of 8x8 (EGA 640 x 200), 8x14 (EGA 640 x 350, Hercules) and 8x16 (VGA) cells.
  const std::string line = "\xC9\xCD\xBB\xDA\xC4\xBF\xBA\xB3\xCE\xC5\xD8\xD7 \xE0\xE1\xE3\xE4\xEE\x14";
  for (auto [adapter, mode] : {std::pair{Adapter::Ega, 14}, std::pair{Adapter::Ega, 16},
                               std::pair{Adapter::Hercules, 7}, std::pair{Adapter::Vga, 18}}) {
    SCOPED_TRACE(mode);
    Display d(adapter);
    ASSERT_TRUE(d.setMode(mode));
    if (adapter == Adapter::Hercules) d.setHerculesGraphics(true);
    for (char c : line) d.teletype(uint8_t(c), 15);
    const auto text = d.visibleText();
    EXPECT_EQ(std::string(text[0].begin(), text[0].begin() + long(line.size())), line);
  }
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
