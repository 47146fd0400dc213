// SPDX-License-Identifier: GPL-3.0-or-later
// The text buffer, the BIOS teletype, and reading characters back off the screen.
#include <algorithm>
#include <map>
#include <string>

#include "pc/display/display.h"

namespace pc {
namespace {

// Puts characters on an emulated PC screen and reads them back, as character and attribute bytes
// in video memory for the text layout, as glyph pixels for the others. The teletype draws at the
// shared cursor, advances it and scrolls when it leaves the last row. Reading back a graphics
// screen reverses the drawing: each cell's pixels become a shape that is looked up among the
// font's glyphs. Both directions take their cell size from the same font and width, so these must
// agree.
constexpr uint32_t kVideoStart = 0xA0000;
constexpr int kTextRows = 25;
constexpr uint8_t kBlank = ' ';

// Glyph shapes to characters. Several characters share a shape (the blanks, the full
// block); printable ASCII wins, then the upper half, then the control-code pictures.
const std::map<std::string, uint8_t>& glyphIndex(const Font& font) {
  static const auto build = [](const Font& f) {
    std::map<std::string, uint8_t> index;
    // emplace keeps the first entry for a shape, so the order of the loops below decides which
    // character wins.
    auto add = [&](int ch) {
      const uint8_t* g = f.glyph(uint8_t(ch));
      index.emplace(std::string(g, g + f.height), uint8_t(ch));
    };
    for (int ch = 0x20; ch < 0x7F; ++ch) add(ch);
    for (int ch = 0x80; ch < 0x100; ++ch) add(ch);
    for (int ch = 0x00; ch < 0x20; ++ch) add(ch);
    add(0x7F);
    return index;
  };
  // The first call builds all three indexes, whichever font it asks for; later calls only choose
  // one.
  static const std::map<std::string, uint8_t> i8 = build(font8x8());
  static const std::map<std::string, uint8_t> i14 = build(font8x14());
  static const std::map<std::string, uint8_t> i16 = build(font8x16());
  return font.height == 8 ? i8 : font.height == 14 ? i14 : i16;
}

}  // namespace

const Font& Display::cellFont() const {
  if (g_.layout == Layout::Text || g_.height >= 400) return font8x16();
  if (g_.height > 200) return font8x14();
  return font8x8();
}

int Display::cellWidth() const { return g_.layout == Layout::Hercules ? 9 : 8; }

// Whole rows only: a graphics height of 348 takes the 14-line font and gives 24 rows, with 12 scan
// lines left over.
int Display::textRows() const {
  return g_.layout == Layout::Text ? kTextRows : g_.height / cellFont().height;
}

void Display::putCell(int row, int column, uint8_t ch, uint8_t attribute) {
  if (g_.layout != Layout::Text || row < 0 || row >= kTextRows || column < 0 ||
      column >= g_.textColumns)
    return;
  // ram starts at kVideoStart, so addresses are rebased: with the base at 0xB8000 and 80 columns,
  // row 1, column 2 is 0x18000 + 164.
  uint32_t at = g_.textBase - kVideoStart + uint32_t(2 * (row * g_.textColumns + column));
  ram[at] = ch;
  ram[at + 1] = attribute;
  ++changes_;
}

uint8_t Display::cellChar(int row, int column) const {
  if (g_.layout != Layout::Text || row < 0 || row >= kTextRows || column < 0 ||
      column >= g_.textColumns)
    return 0;
  return ram[g_.textBase - kVideoStart + uint32_t(2 * (row * g_.textColumns + column))];
}

uint8_t Display::cellAttribute(int row, int column) const {
  if (g_.layout != Layout::Text || row < 0 || row >= kTextRows || column < 0 ||
      column >= g_.textColumns)
    return 0;
  return ram[g_.textBase - kVideoStart + uint32_t(2 * (row * g_.textColumns + column)) + 1];
}

// Takes any position unchecked; teletype tests the range before it draws.
void Display::setCursor(int row, int column) {
  curRow_ = row;
  curCol_ = column;
}

// Reading clears the flag, so several bells between two calls count as one.
bool Display::bellRung() {
  bool rung = bell_;
  bell_ = false;
  return rung;
}

// Graphics cells are drawn whole: the glyph in the colour, the rest of the cell in colour
// 0; with bit 7 (below 256 colours) only the glyph's pixels are exclusive-ored.
void Display::drawGlyph(int row, int column, uint8_t ch, uint8_t colour) {
  const Font& f = cellFont();
  const int cw = cellWidth();
  const uint8_t* g = f.glyph(ch);
  // Colour 0x8F thus toggles with 15 in a 16-colour mode but is plain colour 143 in a 256-colour
  // one.
  bool exclusiveOr = (colour & 0x80) && g_.colours < 256;
  uint8_t c = exclusiveOr ? uint8_t(colour & 0x7F) : colour;
  int x0 = column * cw, y0 = row * f.height;
  for (int r = 0; r < f.height; ++r) {
    int y = y0 + r;
    if (y >= g_.height) break;
    for (int i = 0; i < cw; ++i) {
      int x = x0 + i;
      if (x >= g_.width) break;
      // Bit 7 is the leftmost pixel. The ninth column of a Hercules cell has no glyph bit and
      // counts as background.
      bool on = i < 8 && (g[r] >> (7 - i) & 1);
      if (exclusiveOr) {
        if (on) plot(x, y, c, true);
      } else {
        plot(x, y, on ? c : 0, false);
      }
    }
  }
  ++changes_;
}

void Display::scrollUp(int column) {
  if (g_.layout == Layout::Text) {
    const int cols = g_.textColumns;
    uint8_t* base = &ram[g_.textBase - kVideoStart];
    // The new line takes the attribute of the cell the cursor was on, as the BIOS does.
    uint8_t attribute = base[2 * ((kTextRows - 1) * cols + std::clamp(column, 0, cols - 1)) + 1];
    // Copying forwards is sound although the ranges overlap, because the destination starts before
    // the source.
    std::copy(base + 2 * cols, base + 2 * kTextRows * cols, base);
    for (int c = 0; c < cols; ++c) {
      base[2 * ((kTextRows - 1) * cols + c)] = kBlank;
      base[2 * ((kTextRows - 1) * cols + c) + 1] = attribute;
    }
  } else {
    const int ch = cellFont().height;
    const int rows = textRows();
    // Top to bottom, so each line is read before it is overwritten. The last text row becomes
    // colour 0, and scan lines below the whole rows stay put.
    for (int y = 0; y < rows * ch; ++y)
      for (int x = 0; x < g_.width; ++x)
        plot(x, y, y + ch < rows * ch ? pixelAt(x, y + ch) : 0, false);
  }
  ++changes_;
}

void Display::teletype(uint8_t ch, uint8_t colour) {
  const int rows = textRows();
  const int cols = textColumns();
  switch (ch) {
    case 7: bell_ = true; return;
    // Backspace only moves the cursor; it erases nothing and stops at column 0.
    case 8:
      if (curCol_ > 0) --curCol_;
      return;
    case 13: curCol_ = 0; return;
    case 10: break;
    default:
      if (curRow_ >= 0 && curRow_ < rows && curCol_ >= 0 && curCol_ < cols) {
        if (g_.layout == Layout::Text) {
          // Only the character byte is written: the cell keeps its attribute, and colour is
          // ignored here.
          ram[g_.textBase - kVideoStart + uint32_t(2 * (curRow_ * cols + curCol_))] = ch;
          ++changes_;
        } else {
          drawGlyph(curRow_, curCol_, ch, colour);
        }
      }
      if (curCol_ + 1 < cols) {
        ++curCol_;
        return;
      }
      break;
  }
  // Line feed, also after the last column.
  int column = curCol_;
  // A bare line feed keeps its column; a character that filled the last column continues at column
  // 0.
  if (ch != 10) curCol_ = 0;
  if (++curRow_ >= rows) {
    curRow_ = rows - 1;
    scrollUp(column);
  }
}

std::vector<std::vector<uint8_t>> Display::visibleText() const {
  if (g_.layout == Layout::Text) {
    std::vector<std::vector<uint8_t>> out(kTextRows, std::vector<uint8_t>(g_.textColumns));
    for (int r = 0; r < kTextRows; ++r)
      for (int c = 0; c < g_.textColumns; ++c) out[r][c] = cellChar(r, c);
    return out;
  }
  const Font& f = cellFont();
  const auto& index = glyphIndex(f);
  const int cw = cellWidth(), rows = textRows(), cols = g_.width / cw;
  std::vector<std::vector<uint8_t>> out(rows, std::vector<uint8_t>(cols, kBlank));
  std::string shape(f.height, '\0');
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      bool any = false, wide = false;
      for (int i = 0; i < f.height; ++i) {
        uint8_t bits = 0;
        for (int k = 0; k < cw; ++k) {
          // Any non-zero colour counts as lit, so a glyph is recognised by shape alone, against
          // colour 0.
          if (!pixelAt(c * cw + k, r * f.height + i)) continue;
          if (k < 8)
            bits |= uint8_t(0x80 >> k);
          else
            wide = true;
        }
        shape[i] = char(bits);
        any |= bits != 0;
      }
      // Cells left out here, or matching no glyph, stay blank. A lit ninth column rules out a
      // character, since drawGlyph never sets one in plain drawing.
      if (!any || wide) continue;
      auto it = index.find(shape);
      if (it != index.end()) out[r][c] = it->second;
    }
  return out;
}

}  // namespace pc
