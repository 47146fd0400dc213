// SPDX-License-Identifier: GPL-3.0-or-later
// The text screen and text in the graphics cells.
#include <gtest/gtest.h>

#include <tuple>

#include "screen.h"

namespace {

// Prints through the platform and reads the screen back as characters, attributes and pixels. The
// fixture's tests start in text mode; the graphics tests build a Screen for the adapter they need
// and switch modes themselves. Platform rows and columns count from 1, while the display's cells
// and cursor count from 0, so checks that go to the display shift by one.
class TextScreen : public ::testing::Test {
 protected:
  void SetUp() override { p.textMode(); }
  uint8_t attribute(int row, int column) { return d.cellAttribute(row - 1, column - 1); }
  std::string rowText(int row, int from, int count) {
    std::string s;
    for (int c = from; c < from + count; ++c) s += char(p.screenChar(row, c));
    return s;
  }
  // Must stay above p and d, which are references into it.
  Screen screen;
  vespra::Platform& p = screen.platform;
  pc::Display& d = screen.machine.display;
};

TEST_F(TextScreen, PrintsInTheCurrentColoursAndAdvances) {
  p.setColours(14, 1);
  p.locate(3, 5);
  p.print("AB");
  EXPECT_EQ(rowText(3, 5, 2), "AB");
  // An attribute is background * 16 + foreground: 1 * 16 + 14 = 0x1E.
  EXPECT_EQ(attribute(3, 5), 0x1E);
  EXPECT_EQ(p.row(), 3);
  EXPECT_EQ(p.column(), 7);
  // With -1 the background stays 1, so the next cell gets 0x14.
  p.setColours(4, -1);   // foreground only
  p.print("C\r\nD");
  EXPECT_EQ(attribute(3, 7), 0x14);
  EXPECT_EQ(p.screenChar(4, 1), 'D');
  EXPECT_EQ(p.row(), 4);
  EXPECT_EQ(p.column(), 2);
  EXPECT_EQ(d.cursorRow(), 3);   // the BIOS cursor follows
  EXPECT_EQ(d.cursorColumn(), 1);
  p.print(std::string("\x10\xCD", 2));   // frame and marker characters are glyphs
  EXPECT_EQ(p.screenChar(4, 2), 0x10);
  EXPECT_EQ(p.screenChar(4, 3), 0xCD);
}

TEST_F(TextScreen, WrapsAfterColumn80OnlyWhenMoreFollows) {
  p.locate(5, 79);
  p.print("ab");
  EXPECT_EQ(p.row(), 5);
  // Column 81 means the row is full and the wrap is still pending; the next character carries it
  // out.
  EXPECT_EQ(p.column(), 81);
  p.print("c");
  EXPECT_EQ(rowText(5, 79, 2), "ab");
  EXPECT_EQ(p.screenChar(6, 1), 'c');
  // A full row followed by a line end makes one new line, not two.
  p.locate(8, 1);
  // The 80 characters leave the wrap pending on row 8, and the line end uses it up. Wrapping at
  // once would end on row 10.
  p.print(std::string(80, 'x') + "\r\n");
  EXPECT_EQ(p.row(), 9);
  EXPECT_EQ(p.column(), 1);
}

TEST_F(TextScreen, ScrollsRowsOneTo24AndLeavesRow25) {
  p.locate(1, 1);
  p.print("top");
  p.locate(24, 1);
  p.print("bottom");
  p.locate(25, 1);
  p.print(std::string(80, 'm'));   // the message row, to its last column: no scroll
  EXPECT_EQ(rowText(1, 1, 3), "top");
  p.locate(24, 7);
  p.setColours(7, 2);
  // A line end on row 24 moves rows 1 to 24 up by one: "top" drops off, "bottom" lands on row 23,
  // and the cursor stays on row 24.
  p.print("\r\n");
  EXPECT_EQ(rowText(23, 1, 6), "bottom");
  EXPECT_EQ(rowText(24, 1, 6), "      ");
  // The row scrolled in takes the current colours, 2 * 16 + 7 = 0x27.
  EXPECT_EQ(attribute(24, 1), 0x27);
  EXPECT_EQ(rowText(25, 1, 3), "mmm");
  EXPECT_EQ(rowText(1, 1, 3), "   ");
  EXPECT_EQ(p.row(), 24);
}

TEST_F(TextScreen, ClearScreenBlanksInTheColoursAndHomesTheCursor) {
  p.locate(10, 10);
  p.print("junk");
  p.setColours(0, 1);
  p.clearScreen();
  EXPECT_EQ(rowText(10, 10, 4), "    ");
  // The far corner shows that clearing reaches row 25, which scrolling leaves alone.
  EXPECT_EQ(attribute(25, 80), 0x10);
  EXPECT_EQ(p.row(), 1);
  EXPECT_EQ(p.column(), 1);
}

TEST_F(TextScreen, LocateStaysOnTheScreen) {
  p.locate(0, 0);
  EXPECT_EQ(p.row(), 1);
  EXPECT_EQ(p.column(), 1);
  p.locate(30, 99);
  EXPECT_EQ(p.row(), 25);
  EXPECT_EQ(p.column(), 80);
  // locate clamps to the screen, but reading a cell outside it gives 0.
  EXPECT_EQ(p.screenChar(26, 1), 0);
}

// Text in graphics modes: the adapter's font in the foreground over colour 0.
TEST(GraphicsText, GlyphsInTheCellsOfEachMode) {
  struct Case {
    const char* adapter;
    int mode, cellWidth, cellHeight;
    bool twoColour;
    const pc::Font& (*font)();
  };
  const Case cases[] = {
      {"vga", 12, 8, 16, false, pc::font8x16}, {"vga", 9, 8, 14, false, pc::font8x14},
      {"vga", 8, 8, 8, false, pc::font8x8},    {"vga", 2, 8, 8, true, pc::font8x8},
      {"herc", 3, 9, 14, true, pc::font8x14},
  };
  for (const Case& c : cases) {
    Screen s(c.adapter);
    vespra::Platform& p = s.platform;
    ASSERT_TRUE(p.graphicsMode(c.mode));
    // The box covers the printed cell and its neighbours in all five cases, so pixels left alone
    // can be told from pixels drawn in colour 0.
    p.fillBox(0, 0, 100, 100, 4);   // the cell background becomes colour 0
    p.setColours(14, 1);
    p.locate(2, 3);
    p.print("A");
    // Row 2, column 3 starts two cells across and one down, at (16, 16) for 8 by 16 cells.
    const int x0 = 2 * c.cellWidth, y0 = c.cellHeight;
    const uint8_t* glyph = c.font().glyph('A');
    int wrong = 0;
    for (int r = 0; r < c.cellHeight; ++r)
      for (int col = 0; col < c.cellWidth; ++col) {
        // Bit 7 of a glyph row is the leftmost pixel. The ninth Hercules column has no bit in the
        // font and stays 0.
        const bool on = col < 8 && (glyph[r] & (0x80 >> col));
        // The background colour 1 set above is not used here, and two-colour modes read any lit
        // pixel as 1.
        wrong += p.point(x0 + col, y0 + r) != (on ? (c.twoColour ? 1 : 14) : 0);
      }
    EXPECT_EQ(wrong, 0) << "mode " << c.mode;
    EXPECT_EQ(p.point(x0 - 1, y0), c.twoColour ? 1 : 4) << "the cell before is untouched";
    EXPECT_EQ(p.screenChar(2, 3), 'A') << "mode " << c.mode;
    // A cell of one colour all over reads as the full block, except with the blank
    // ninth column of the Hercules cells.
    EXPECT_EQ(p.screenChar(2, 4), c.cellWidth == 9 ? ' ' : 219) << "mode " << c.mode;
    // One cleared pixel leaves a pattern that matches no character, and such a cell reads as a
    // space.
    p.pset(x0 + c.cellWidth + 1, y0 + 1, 0);
    EXPECT_EQ(p.screenChar(2, 4), ' ') << "no glyph";
    EXPECT_EQ(p.column(), 4);
  }
}

TEST(GraphicsText, ModeSwitchesSetWhiteOnBlack) {
  // Text printed after a switch shows even when the last screen ended in 0 on 0.
  for (const auto& [adapter, mode, white] :
       {std::tuple{"vga", 12, 15}, {"cga", 2, 1}, {"herc", 3, 1}}) {
    Screen s(adapter);
    vespra::Platform& p = s.platform;
    p.setColours(0, 0);
    ASSERT_TRUE(p.graphicsMode(mode));
    EXPECT_EQ(p.foreground(), white);
    EXPECT_EQ(p.background(), 0);
    p.print("X");
    EXPECT_EQ(p.screenChar(1, 1), 'X') << "mode " << mode;
    // Colours that differ from the mode's defaults, so a reset by the refused switch would show.
    p.setColours(3, 1);
    // Asks for a mode the adapter does not have: 3 on the VGA, 12 on the CGA and Hercules.
    EXPECT_FALSE(p.graphicsMode(mode == 12 ? 3 : 12));
    EXPECT_EQ(p.foreground(), 3) << "a failed switch changes nothing";
    p.textMode();
    EXPECT_EQ(p.foreground(), 7);
    EXPECT_EQ(p.background(), 0);
    p.print("T");
    EXPECT_EQ(p.screenChar(1, 1), 'T') << adapter;
    EXPECT_EQ(s.machine.display.cellAttribute(0, 0), 0x07) << adapter;
  }
}

TEST(GraphicsText, ReadsBackTheCharactersOfAMessage) {
  Screen s;
  vespra::Platform& p = s.platform;
  ASSERT_TRUE(p.graphicsMode(9));
  p.setColours(4, -1);
  p.locate(13, 30);
  p.print("Star map done.");
  std::string back;
  for (int c = 30; c < 44; ++c) back += char(p.screenChar(13, c));
  EXPECT_EQ(back, "Star map done.");
  // The top left pixel of the first cell, (232, 168), lies outside the "S" and must be colour 0.
  EXPECT_EQ(p.point(29 * 8, 12 * 14), 0);
}

TEST(GraphicsText, ScrollMovesTheCellRowsUp) {
  Screen s;
  vespra::Platform& p = s.platform;
  ASSERT_TRUE(p.graphicsMode(12));
  p.locate(24, 1);
  p.print("last");
  p.locate(26, 1);
  p.print("below");
  p.locate(24, 5);
  // Row 24 is the scroll limit here too, although mode 12 has 480 / 16 = 30 rows, so the text on
  // row 26 stays where it is.
  p.print("\r\n");
  EXPECT_EQ(p.screenChar(23, 1), 'l');
  EXPECT_EQ(p.screenChar(24, 1), ' ');
  EXPECT_EQ(p.screenChar(26, 1), 'b');
  EXPECT_EQ(p.textRows(), 30);
}

}  // namespace
