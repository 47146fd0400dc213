// SPDX-License-Identifier: GPL-3.0-or-later
// The HP LaserJet: raster graphics (ESC "*t#R", ESC "*r#A", ESC "*b#W", ESC "*rB"), reset
// (ESC "E"), carriage return, line feed, form feed and text, on letter-size sheets.
#include <algorithm>

#include "pc/display/display.h"
#include "pc/printer_page.h"

namespace pc {
namespace {

using namespace pcl;

struct LaserJet {
  explicit LaserJet(const PageSink& s) : sink(s) {}

  bool eject() {
    const bool ok = !page.marked || sink(page);
    page = PrintedPage(kSheetWidth, kSheetHeight, kDotsPerInch);
    x = 0;
    y = kTopMargin;
    raster = false;
    return ok;
  }
  void reset() {
    resolution = 75;
    raster = false;
  }
  // The text cursor's y is the top of its line; raster rows start there too.
  void character(uint8_t ch) {
    if (x + kCharacterWidth <= kPageWidth) {
      const Font& font = font8x16();
      const uint8_t* glyph = font.glyph(ch);
      for (int row = 0; row < font.height; ++row)
        for (int bit = 0; bit < 8; ++bit)
          if (glyph[row] & (0x80 >> bit)) page.fill(kPageLeft + x + 3 + 3 * bit, y + 1 + 3 * row, 3, 3);
    }
    x = std::min(x + kCharacterWidth, kPageWidth);
  }
  bool lineFeed() {
    y += kLineHeight;
    return y < kTextBottom || eject();   // past the last line: on to the next sheet
  }
  void startRaster(int64_t mode) {
    if (raster) return;   // already started: the printer ignores it
    raster = true;
    rasterLeft = mode == 1 ? x : 0;
  }
  void rasterRow(std::string_view bytes) {
    startRaster(0);
    const int scale = kDotsPerInch / resolution;
    for (size_t i = 0; i < bytes.size(); ++i) {
      const uint8_t b = uint8_t(bytes[i]);
      for (int bit = 0; bit < 8; ++bit)
        if (b & (0x80 >> bit)) page.fill(kPageLeft + rasterLeft + (int(i) * 8 + bit) * scale, y, scale, scale);
      if ((int(i) * 8 + 8) * scale + rasterLeft > kSheetWidth) break;   // the rest is off the sheet
    }
    y = std::min(y + scale, kSheetHeight);
  }

  const PageSink& sink;
  PrintedPage page{kSheetWidth, kSheetHeight, kDotsPerInch};
  int x = 0, y = kTopMargin;   // the cursor on the logical page
  int resolution = 75;
  bool raster = false;
  int rasterLeft = 0;
};

constexpr bool parameterCharacter(uint8_t c) { return c >= 33 && c <= 47; }
constexpr bool groupCharacter(uint8_t c) { return c >= 96 && c <= 126; }
constexpr bool finalCharacter(uint8_t c) { return c >= 64 && c <= 94; }

}  // namespace

bool printPcl(std::string_view job, const PageSink& sink) {
  LaserJet printer(sink);
  const size_t n = job.size();
  for (size_t i = 0; i < n;) {
    const uint8_t b = uint8_t(job[i++]);
    if (b != 27) {
      switch (b) {
        case 13: printer.x = 0; break;
        case 10:
          if (!printer.lineFeed()) return false;
          break;
        case 12:
          if (!printer.eject()) return false;
          break;
        default:
          if (b >= 32 && b != 127) printer.character(b);
      }
      continue;
    }
    if (i >= n) break;
    const uint8_t parameter = uint8_t(job[i]);
    if (!parameterCharacter(parameter)) {
      // A two-character command; of these only the reset does anything here.
      if (parameter >= 48 && parameter <= 126) ++i;
      if (parameter == 'E') {
        if (printer.page.marked && !printer.eject()) return false;
        printer.reset();
      }
      continue;
    }
    if (i + 1 >= n || !groupCharacter(uint8_t(job[i + 1]))) {
      ++i;
      continue;
    }
    const uint8_t group = uint8_t(job[i + 1]);
    i += 2;
    // Values and parameter letters, lower case while more follow, upper case at the end.
    for (;;) {
      int64_t value = 0;
      bool negative = false;
      if (i < n && (job[i] == '+' || job[i] == '-')) negative = job[i++] == '-';
      while (i < n && job[i] >= '0' && job[i] <= '9') value = std::min<int64_t>(value * 10 + (job[i++] - '0'), 1 << 30);
      if (i < n && job[i] == '.')
        for (++i; i < n && job[i] >= '0' && job[i] <= '9';) ++i;
      if (negative) value = -value;
      if (i >= n) break;
      const uint8_t letter = uint8_t(job[i]);
      const bool last = finalCharacter(letter);
      if (!last && !groupCharacter(letter)) break;   // not a command after all
      ++i;
      const char command = char(last ? letter : letter - 32);
      if (command == 'W') {
        // Data follows the command: for raster rows the dots, for anything else skipped.
        const size_t count = size_t(std::max<int64_t>(value, 0));
        const std::string_view data = job.substr(i, std::min(count, n - i));
        if (parameter == '*' && group == 'b') printer.rasterRow(data);
        i += data.size();
      } else if (parameter == '*' && group == 't' && command == 'R') {
        if (!printer.raster && (value == 75 || value == 100 || value == 150 || value == 300))
          printer.resolution = int(value);
      } else if (parameter == '*' && group == 'r' && command == 'A') {
        printer.startRaster(value);
      } else if (parameter == '*' && group == 'r' && (command == 'B' || command == 'C')) {
        printer.raster = false;
      }
      if (last) break;
    }
  }
  return printer.eject();
}

}  // namespace pc
