// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/console/smallfont.h"

#include "tests/console/console_fixture.h"

namespace vespra::testing {
namespace {

// Draws text with drawSmallText and reads the pixels back to check the shape, spacing and bit
// layout of a 5 by 5 font. SetUp switches to graphics and lays down a patch of colour 9, so a test
// can tell pixels the text set from background it left alone. glyphAt turns one cell into a string
// for comparison with a drawn pattern, while count totals the pixels of one colour in an inclusive
// rectangle.
class SmallFontTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    graphics(12);
    // A background of colour 9, which the text must leave alone.
    plat->fillBox(0, 0, 200, 40, 9);
  }
  // The glyph drawn at (x, y) as five rows of '#' (colour) and '.'.
  std::string glyphAt(int x, int y, int colour) {
    std::string rows;
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) rows += plat->point(x + c, y + r) == colour ? '#' : '.';
      rows += '/';
    }
    return rows;
  }
  int count(int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += plat->point(x, y) == colour;
    return n;
  }
};

TEST_F(SmallFontTest, GlyphShapes) {
  struct {
    const char* text;
    const char* rows;
  } const cases[] = {
      {"A", ".###./#...#/#####/#...#/#...#/"},
      {"N", "#...#/##..#/#.#.#/#..##/#...#/"},
      {"E", "#####/#..../###../#..../#####/"},
      {"0", ".###./#..##/#.#.#/##..#/.###./"},
      {"1", "..#../.##../..#../..#../.###./"},
      {"W", "#...#/#...#/#.#.#/#.#.#/##.##/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Repainting removes the previous glyph, which would otherwise show through, since drawing
    // leaves the unset pixels of a cell alone.
    plat->fillBox(0, 0, 200, 40, 9);
    int16_t x = 10;
    drawSmallText(c.text, x, 3, 4);
    EXPECT_EQ(glyphAt(10, 3, 4), c.rows);
    // x is passed by reference and advances by five columns plus a one-pixel gap, from 10 to 16.
    EXPECT_EQ(x, 16);
  }
}

TEST_F(SmallFontTest, NSetsExactlyItsThirteenPixels) {
  int16_t x = 100;
  drawSmallText("N", x, 1, 4);
  EXPECT_EQ(x, 106);
  EXPECT_EQ(count(0, 0, 200, 40, 4), 13);
  EXPECT_EQ(count(100, 1, 104, 5, 4), 13);
  // The rest of the cell keeps the background.
  EXPECT_EQ(count(100, 1, 104, 5, 9), 12);
}

TEST_F(SmallFontTest, LowerCaseBlankAndDigit) {
  int16_t x = 20;
  drawSmallText("ab 1", x, 10, 3);
  EXPECT_EQ(x, 44);
  EXPECT_EQ(glyphAt(20, 10, 3), ".###./#...#/#####/#...#/#...#/");   // A
  EXPECT_EQ(glyphAt(26, 10, 3), "####./#...#/####./#...#/####./");   // B
  EXPECT_EQ(count(32, 10, 37, 14, 3), 0);   // the blank draws nothing
  EXPECT_EQ(glyphAt(38, 10, 3), "..#../.##../..#../..#../.###./");   // 1
}

TEST_F(SmallFontTest, EveryGlyphMatchesItsBits) {
  const std::string all = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  int16_t x = 0;
  drawSmallText(all, x, 20, 14);
  EXPECT_EQ(x, 6 * 36);
  for (int g = 0; g < 36; ++g) {
    for (int col = 0; col < 5; ++col)
      for (int row = 0; row < 5; ++row) {
        // Bits run down each column, then on to the next: bit 24 is the top left pixel, bit 19 the
        // top of column 1, bit 0 the bottom right.
        bool bit = (kSmallFontBits[g] >> (24 - 5 * col - row)) & 1;
        EXPECT_EQ(plat->point(6 * g + col, 20 + row) == 14, bit) << all[g] << col << row;
      }
    // The sixth column is the gap.
    EXPECT_EQ(count(6 * g + 5, 20, 6 * g + 5, 24, 14), 0) << all[g];
  }
}

TEST_F(SmallFontTest, OtherCharactersPassThroughTheGlyphRule) {
  // "-" (45) lands on the glyph of "X"; "[" (91) on that of "0".
  int16_t x = 0;
  // In table order X is entry 23 and 0 is entry 26; code 45 is three below '0' (48), and 91 is 26
  // above 'A' (65).
  drawSmallText("-X[0", x, 0, 5);
  EXPECT_EQ(glyphAt(0, 0, 5), glyphAt(6, 0, 5));
  EXPECT_EQ(glyphAt(12, 0, 5), glyphAt(18, 0, 5));
  EXPECT_EQ(x, 24);
}

}  // namespace
}  // namespace vespra::testing
