// SPDX-License-Identifier: GPL-3.0-or-later
// The text buffer and its scan-out, the BIOS teletype, and reading text back off the
// screen in text and graphics modes.
#include <gtest/gtest.h>

#include <string>

#include "helpers.h"

namespace pc {
namespace {

using testing::at;

// Turns the first n cells of a row into a string so that a mismatch prints as text. Neither index
// is checked: row must exist and n may not exceed the row's length, so callers confirm or know the
// screen size first.
std::string rowText(const std::vector<std::vector<uint8_t>>& text, int row, size_t n) {
  return std::string(text[row].begin(), text[row].begin() + long(n));
}

// One character cell and the colours it must scan out in. fg and bg are finished RGB values as the
// frame holds them, not the halves of the attribute.
struct CellCase {
  const char* name;
  int mode;
  uint8_t ch, attribute;
  uint32_t fg, bg;
  bool underline = false;   // the underline row of the monochrome cell
};

class TextCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(TextCell, ScanOutDrawsTheGlyphInItsColours) {
  const CellCase& c = GetParam();
  // Mode 7 runs on the monochrome card; the colour text modes of the table run on a VGA.
  Display d(c.mode == 7 ? Adapter::Hercules : Adapter::Vga);
  ASSERT_TRUE(d.setMode(c.mode));
  d.putCell(2, 5, c.ch, c.attribute);
  EXPECT_EQ(d.cellChar(2, 5), c.ch);
  EXPECT_EQ(d.cellAttribute(2, 5), c.attribute);
  // The frame measures 640 by 400 in 40-column modes as well, so one set of coordinates serves the
  // whole table.
  Frame f = d.scanOut();
  ASSERT_EQ(f.width, 640);
  ASSERT_EQ(f.height, 400);
  // Modes 0 and 1 spread 40 columns over the same 640 pixels, which makes each glyph pixel two
  // frame pixels wide.
  const int scale = c.mode <= 1 ? 2 : 1;
  const uint8_t* g = font8x16().glyph(c.ch);
  for (int r = 0; r < 16; ++r)
    for (int i = 0; i < 8 * scale; ++i) {
      // Bit 7 is the leftmost glyph pixel, and dividing by scale maps a doubled pixel back to its
      // bit: at scale 2, i = 5 tests bit 5. An underlined cell has row 14 in the foreground colour
      // across its full width, whatever the glyph holds there.
      uint32_t want = ((c.underline && r == 14) || (g[r] >> (7 - i / scale) & 1)) ? c.fg : c.bg;
      ASSERT_EQ(at(f, 5 * 8 * scale + i, 2 * 16 + r), want) << "row " << r << " x " << i;
    }
  // A neighbouring cell holds the blank of the mode set.
  EXPECT_EQ(at(f, 4 * 8 * scale, 2 * 16 + 8), 0u);
}

// In the colour modes the low four bits choose the foreground and bits 4 to 6 the background: 0x1E
// is colour 14, yellow, on colour 1, blue. Bit 7 changes nothing, so 0x9E expects the same two
// colours.
INSTANTIATE_TEST_SUITE_P(
    Attributes, TextCell,
    ::testing::Values(CellCase{"YellowOnBlue", 3, 'A', 0x1E, 0xFFFF55, 0x0000AA},
                      CellCase{"BlinkBitIgnored", 3, 0xB1, 0x9E, 0xFFFF55, 0x0000AA},
                      CellCase{"RedOnGrey", 3, 'g', 0x74, 0xAA0000, 0xAAAAAA},
                      CellCase{"FortyColumns", 1, 'W', 0x2F, 0xFFFFFF, 0x00AA00},
                      CellCase{"MonoNormal", 7, 'A', 0x07, 0xAAAAAA, 0x000000},
                      CellCase{"MonoBright", 7, 'x', 0x0F, 0xFFFFFF, 0x000000},
                      CellCase{"MonoReverse", 7, 'R', 0x70, 0x000000, 0xAAAAAA},
                      // A monochrome card: light text on black for every other background,
                      // reverse video for background 7 with foreground 0 alone.
                      CellCase{"MonoMenuItem", 7, 'P', 0x1B, 0xFFFFFF, 0x000000},
                      CellCase{"MonoValue", 7, '4', 0x1E, 0xFFFFFF, 0x000000},
                      CellCase{"MonoRedOnGrey", 7, 'g', 0x74, 0xAAAAAA, 0x000000},
                      CellCase{"MonoMessageRow", 7, 'N', 0x47, 0xAAAAAA, 0x000000},
                      CellCase{"MonoReverseBright", 7, 'R', 0x78, 0x000000, 0xAAAAAA},
                      CellCase{"MonoReverseBlink", 7, 'R', 0xF0, 0x000000, 0xAAAAAA},
                      CellCase{"MonoBlack", 7, 0xDB, 0x00, 0x000000, 0x000000},
                      CellCase{"MonoBlackBright", 7, 0xDB, 0x08, 0x000000, 0x000000},
                      CellCase{"MonoBlackBlink", 7, 0xDB, 0x80, 0x000000, 0x000000},
                      CellCase{"MonoBlackBoth", 7, 0xDB, 0x88, 0x000000, 0x000000},
                      CellCase{"MonoUnderline", 7, 'u', 0x01, 0xAAAAAA, 0x000000, true},
                      CellCase{"MonoUnderlineBright", 7, 'u', 0x09, 0xFFFFFF, 0x000000, true},
                      CellCase{"MonoUnderlineOnGrey", 7, 'u', 0x71, 0xAAAAAA, 0x000000, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextScreen, VisibleTextIsTheBuffer) {
  Display d;
  const std::string line = "Stellaro \xC9\xCD\xBB";
  // The line has twelve characters and starts at column 70, so the last two go to columns 80 and
  // 81 and must be dropped. Only the first ten are compared below.
  for (size_t i = 0; i < line.size(); ++i) d.putCell(24, int(i) + 70, uint8_t(line[i]), 0x4F);
  d.putCell(24, 80, 'X', 0x07);   // beyond the row: ignored
  auto text = d.visibleText();
  ASSERT_EQ(text.size(), 25u);
  ASSERT_EQ(text[0].size(), 80u);
  EXPECT_EQ(std::string(text[24].begin() + 70, text[24].end()), line.substr(0, 10));
  EXPECT_EQ(text[0][0], ' ');
}

TEST(Teletype, CarriageReturnLineFeedBackspaceAndBell) {
  Display d;
  // ABC is written, CR returns to column 0 and x replaces A. LF moves to row 1 at column 1, the
  // first BS reaches column 0 and the second stays there. Y is printed, BS steps back over it and
  // Z replaces it, which leaves the cursor at column 1.
  for (char ch : std::string("ABC\rx\n\b\bY\bZ")) d.teletype(uint8_t(ch));
  auto text = d.visibleText();
  EXPECT_EQ(rowText(text, 0, 4), "xBC ");
  EXPECT_EQ(rowText(text, 1, 3), "Z  ");   // LF keeps the column, BS stops at column 0
  EXPECT_EQ(d.cursorRow(), 1);
  EXPECT_EQ(d.cursorColumn(), 1);
  EXPECT_FALSE(d.bellRung());
  d.teletype(7);
  // Asking clears the flag, so one bell is reported once and the second question gets false.
  EXPECT_TRUE(d.bellRung());
  EXPECT_FALSE(d.bellRung());
  EXPECT_EQ(d.cursorColumn(), 1);
  EXPECT_EQ(d.cellChar(1, 1), ' ');
}

TEST(Teletype, WrapsAndScrollsAtTheBottom) {
  Display d;
  // T and S mark the two top rows: after a scroll by exactly one line T is gone and S stands in
  // row 0.
  d.putCell(0, 0, 'T', 0x07);
  d.putCell(1, 0, 'S', 0x07);
  d.setCursor(24, 79);
  d.putCell(24, 79, ' ', 0x1F);   // the new line takes this attribute
  d.teletype('E');                // last cell: wraps, scrolls
  EXPECT_EQ(d.cursorRow(), 24);
  EXPECT_EQ(d.cursorColumn(), 0);
  EXPECT_EQ(d.cellChar(0, 0), 'S');
  EXPECT_EQ(d.cellChar(23, 79), 'E');
  EXPECT_EQ(d.cellChar(24, 0), ' ');
  EXPECT_EQ(d.cellAttribute(24, 0), 0x1F);
  // A line feed on the bottom row scrolls too, so the E moves up a second time, from row 23 to row
  // 22.
  d.teletype('\n');
  EXPECT_EQ(d.cellChar(22, 79), 'E');
}

// A graphics mode and the text grid expected of it. The hercules flag is needed because that card
// is set to mode 7 first and switched to graphics afterwards.
struct GlyphCase {
  const char* name;
  Adapter adapter;
  int mode;
  bool hercules;
  uint8_t colour;
  int fontHeight, cellWidth, rows, columns;
};

class GraphicsText : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(GraphicsText, TeletypeGlyphsAreRecognised) {
  const GlyphCase& c = GetParam();
  Display d(c.adapter);
  ASSERT_TRUE(d.setMode(c.mode));
  if (c.hercules) {
    // The mode set has filled the memory with text blanks. They would show up as stray pixels in
    // graphics, and the cells would no longer read as empty.
    std::fill(d.ram.begin(), d.ram.end(), 0);
    d.setHerculesGraphics(true);
  }
  EXPECT_EQ(d.cellFont().height, c.fontHeight);
  EXPECT_EQ(d.cellWidth(), c.cellWidth);
  d.setCursor(1, 3);
  // The escape \xB3 ends before g, which is no hex digit, so eight characters fill columns 3 to
  // 10. Code 1 must be drawn as a glyph, not acted on.
  for (char ch : std::string("Hi! \x01\xB3gq")) d.teletype(uint8_t(ch), c.colour);
  auto text = d.visibleText();
  ASSERT_EQ(int(text.size()), c.rows);
  ASSERT_EQ(int(text[0].size()), c.columns);
  EXPECT_EQ(rowText(text, 1, 12), "   Hi! \x01\xB3gq ");
  EXPECT_EQ(rowText(text, 0, 4), "    ");

  // Drawn in the colour asked for, on colour 0.
  const uint8_t* g = d.cellFont().glyph('H');
  // Finds the first line of H whose leftmost pixel is set. The loop has no bound and relies on the
  // font's H touching the left edge of its cell.
  int r = 0;
  while (!(g[r] & 0x80)) ++r;
  int x = 3 * c.cellWidth, y = c.fontHeight + r;
  // The mask reduces the colour to what the mode can hold; it works because the number of colours
  // is a power of two.
  EXPECT_EQ(d.readPixel(x, y), c.colour & (d.colours() - 1));
  EXPECT_EQ(d.readPixel(x + 7, y - r), 0);

  // One stray pixel and the cell no longer shows a character.
  d.writePixel(3 * c.cellWidth + 7, c.fontHeight + c.fontHeight - 1, c.colour);
  d.writePixel(4 * c.cellWidth + 7, c.fontHeight + 1, 0x80 | c.colour);
  text = d.visibleText();
  // A cell that matches no glyph reads back as a space. H and i in columns 3 and 4 are spoiled,
  // while the exclamation mark in column 5 is untouched.
  EXPECT_EQ(rowText(text, 1, 6), "     !");
}

// Rows count whole cells only: 480 lines of 16 give 30, and the 348 lines of Hercules graphics
// hold 24 rows of 14 with 12 lines left over.
INSTANTIATE_TEST_SUITE_P(
    Modes, GraphicsText,
    ::testing::Values(GlyphCase{"Vga16", Adapter::Vga, 18, false, 14, 16, 8, 30, 80},
                      GlyphCase{"Ega350", Adapter::Ega, 16, false, 14, 14, 8, 25, 80},
                      GlyphCase{"Ega200", Adapter::Ega64, 14, false, 14, 8, 8, 25, 80},
                      GlyphCase{"Ega320", Adapter::Vga, 13, false, 14, 8, 8, 25, 40},
                      GlyphCase{"Cga2", Adapter::Cga, 6, false, 1, 8, 8, 25, 80},
                      GlyphCase{"Cga4", Adapter::Cga, 4, false, 3, 8, 8, 25, 40},
                      GlyphCase{"Mcga256", Adapter::Mcga, 19, false, 14, 8, 8, 25, 40},
                      GlyphCase{"Mcga2", Adapter::Mcga, 17, false, 1, 16, 8, 30, 80},
                      GlyphCase{"Hercules", Adapter::Hercules, 7, true, 1, 14, 9, 24, 80},
                      GlyphCase{"Att16", Adapter::Vga, 66, false, 14, 16, 8, 25, 80},
                      GlyphCase{"Ext800", Adapter::Vga, 0x5E, false, 14, 16, 8, 37, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphicsTextScroll, LineFeedOnTheLastRowMovesCellsUp) {
  Display d;
  ASSERT_TRUE(d.setMode(18));
  d.setCursor(1, 0);
  d.teletype('A', 14);
  d.setCursor(29, 0);
  d.teletype('Z', 14);
  // Mode 18 has 30 rows, so row 29 is the last. The feed has to move the pixels of every row up by
  // one cell height and clear the bottom one.
  d.teletype('\n', 14);
  auto text = d.visibleText();
  EXPECT_EQ(text[0][0], 'A');
  EXPECT_EQ(text[28][0], 'Z');
  EXPECT_EQ(text[29][0], ' ');
  EXPECT_EQ(d.cursorRow(), 29);
}

}  // namespace
}  // namespace pc
