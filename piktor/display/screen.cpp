// SPDX-License-Identifier: GPL-3.0-or-later
#include "piktor/display/screen.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace piktor {
namespace {

// Sets the display up for a picture, translates its colours and puts its rows into video memory.
// setUpDisplay switches the mode, fills the PictureScreen with writer, size, colours and scaling,
// and returns the pixelMap. After that emitRow scales each decoded row and passes the result to
// drawRow, which clips it and picks the memory layout by the RowWriter. laterImageColours depends
// on the register tables that setUpDisplay left in the same PictureScreen, and keeps them in step
// with the palette it changes.
constexpr uint32_t kSegA000 = 0xA0000, kSegB000 = 0xB0000, kSegB800 = 0xB8000;
constexpr uint16_t kGraphicsIndex = 0x3CE, kGraphicsData = 0x3CF;

// Both limits are inclusive and count from 0.
struct Limits {
  int32_t lastRow, lastColumn;
};

Limits limitsOf(RowWriter w) {
  switch (w) {
    case RowWriter::Cga4: return {199, 319};
    case RowWriter::Cga2: return {199, 639};
    case RowWriter::Hercules: return {347, 719};
    case RowWriter::Planar: return {479, 639};
    case RowWriter::Mcga: return {199, 319};
    case RowWriter::Att2:
    case RowWriter::Att16: return {399, 639};
    case RowWriter::Extended: break;
  }
  return {INT32_MAX, INT32_MAX};
}

// Packed modes: the leftmost pixel in the highest bits; only the drawn pixels' bits change.
void packedRow(Platform d, uint32_t rowBase, int bits, int32_t first, int32_t last,
               const uint8_t* pixels) {
  // With 2 bits a pixel there are 4 pixels to a byte: x = 5 falls in byte 1 with shift 8 - 2 x 2 =
  // 4, that is bits 5 and 4.
  const int perByte = 8 / bits;
  const uint8_t valueMask = uint8_t((1 << bits) - 1);
  for (int32_t x = first; x <= last; ++x) {
    const uint32_t address = rowBase + uint32_t(x / perByte);
    const int shift = 8 - bits * (x % perByte + 1);
    // The byte is read first because it also holds neighbouring pixels, which must be written back
    // unchanged.
    uint8_t byte = d.readVideo(address);
    byte = uint8_t((byte & ~(valueMask << shift)) | ((pixels[x - first] & valueMask) << shift));
    d.writeVideo(address, byte);
  }
}

void planarRow(Platform d, int32_t y, int32_t first, int32_t last, const uint8_t* pixels) {
  d.out(kGraphicsIndex, 5);   // write mode 2: the pixel value goes to all four planes
  d.out(kGraphicsData, 2);
  d.out(kGraphicsIndex, 3);   // replace
  d.out(kGraphicsData, 0);
  const uint32_t rowBase = kSegA000 + uint32_t(y) * 80;
  for (int32_t x = first; x <= last; ++x) {
    const uint32_t address = rowBase + uint32_t(x / 8);
    // Graphics register 8 is the bit mask, which limits the write to one pixel: x = 10 gives byte
    // 1 and mask 20h. It changes with the pixel, while the mode and function set above hold for
    // the whole row.
    d.out(kGraphicsIndex, 8);
    d.out(kGraphicsData, uint8_t(0x80 >> (x % 8)));
    d.readVideo(address);   // loads the latches, so the other pixels of the byte survive
    d.writeVideo(address, pixels[x - first]);
  }
}

void att16Row(Platform d, int32_t y, int32_t first, int32_t last, const uint8_t* pixels) {
  // Rows are interleaved over four banks of 2000h bytes, so row 5 starts at 2000h + 80.
  const uint32_t o = uint32_t(y % 4) * 0x2000 + uint32_t(y / 4) * 80;
  // Bit p of a pixel value belongs to planes[p]. The planes have separate addresses, so one pixel
  // takes four reads and four writes.
  const uint32_t planes[4] = {kSegA000 + o, kSegA000 + 0x8000 + o, kSegB000 + o, kSegB800 + o};
  for (int32_t x = first; x <= last; ++x) {
    const uint8_t bit = uint8_t(0x80 >> (x % 8));
    for (int p = 0; p < 4; ++p) {
      const uint32_t address = planes[p] + uint32_t(x / 8);
      uint8_t byte = d.readVideo(address);
      byte = (pixels[x - first] >> p) & 1 ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
      d.writeVideo(address, byte);
    }
  }
}

void loadVga16(Platform d, const DisplayColours& c) {
  // Each palette register points at the DAC register of the same number, so pixel value k shows
  // the k-th colour of dacTable.
  for (uint8_t k = 0; k < 16; ++k) d.setPaletteRegister(k, k);
  d.dacPaging(0x0100);
  d.dacPaging(0x0001);
  d.setOverscan(c.dacTable[256 * 3]);
  d.setDacRegisters(0, 16, c.dacTable.data());
}

// Expects the identity pixelMap, because fill256Dac puts picture colour i in DAC entry i. With
// background 12, entries 0 and 12 then trade places, and pixelMap follows before the load.
void load256(Platform d, unsigned count, uint8_t background, const ColourMap& map, DisplayColours& c) {
  fill256Dac(count, map, c);
  backgroundToEntry0(background, count, c);
  d.setOverscan(c.dacTable[256 * 3]);
  d.setDacRegisters(0, 256, c.dacTable.data());
}

}  // namespace

// A mode without a case here is written as planar, so a fixed mode with another memory layout
// needs its own case.
RowWriter writerForMode(int biosMode) {
  switch (biosMode) {
    case 4: return RowWriter::Cga4;
    case 6: return RowWriter::Cga2;
    case 7: return RowWriter::Hercules;
    case 19: return RowWriter::Mcga;
    case 64: return RowWriter::Att2;
    case 66: return RowWriter::Att16;
    default: return RowWriter::Planar;   // 13-18
  }
}

void drawRow(Platform d, RowWriter writer, int32_t y, int32_t first, int32_t last,
             const uint8_t* pixels) {
  if (writer == RowWriter::Extended) {
    // Only negative positions and empty ranges are turned away here; no right or bottom limit is
    // applied to the extended modes.
    if (y < 0 || first < 0 || last < first) return;
    if (d.driverPresent()) {
      d.driverDrawRow(y, first, last, pixels);
    } else {
      for (int32_t x = first; x <= last; ++x) d.writePixel(x, y, pixels[x - first]);
    }
    return;
  }
  const Limits lim = limitsOf(writer);
  // A row that starts left of column 0 is dropped whole, since pixels[0] belongs to column first.
  // Overrun on the right only shortens the row: last = 700 becomes 639 in Cga2.
  if (y < 0 || y > lim.lastRow || first < 0 || first > lim.lastColumn) return;
  last = std::min(last, lim.lastColumn);
  if (last < first) return;
  switch (writer) {
    case RowWriter::Cga4:
      // Even rows lie in the first 2000h bytes and odd rows in the next, 80 bytes each: row 3
      // starts at 2000h + 80.
      packedRow(d, kSegB800 + uint32_t(y % 2) * 0x2000 + uint32_t(y / 2) * 80, 2, first, last, pixels);
      break;
    case RowWriter::Cga2:
      packedRow(d, kSegB800 + uint32_t(y % 2) * 0x2000 + uint32_t(y / 2) * 80, 1, first, last, pixels);
      break;
    case RowWriter::Hercules:
      // Four banks again, but with 90 bytes a row for 720 pixels: row 6 starts at 4000h + 90.
      packedRow(d, kSegB000 + uint32_t(y % 4) * 0x2000 + uint32_t(y / 4) * 90, 1, first, last, pixels);
      break;
    case RowWriter::Att2:
      packedRow(d, kSegB800 + uint32_t(y % 4) * 0x2000 + uint32_t(y / 4) * 80, 1, first, last, pixels);
      break;
    case RowWriter::Planar:
      planarRow(d, y, first, last, pixels);
      break;
    case RowWriter::Mcga:
      for (int32_t x = first; x <= last; ++x)
        d.writeVideo(kSegA000 + uint32_t(y) * 320 + uint32_t(x), pixels[x - first]);
      break;
    case RowWriter::Att16:
      att16Row(d, y, first, last, pixels);
      break;
    case RowWriter::Extended:
      break;
  }
}

void herculesGraphics(Platform m) {
  // The BIOS data area as the BIOS would leave it for a graphics page: mode 7, 80 columns,
  // page size 8000h, cursors and page 0, CRTC port 03B4h, mode control 0Ah.
  uint8_t data[30] = {0x07, 0x50, 0x00, 0x00, 0x80};
  // Index 26 lands on address 463h, where the BIOS data area keeps the CRTC port, low byte first.
  data[26] = 0xB4;
  data[27] = 0x03;
  data[28] = 0x0A;
  data[29] = 0x00;
  for (uint32_t i = 0; i < 30; ++i) m.poke(0x449 + i, data[i]);
  // This comes before the writes to 3B8h, because the card ignores the graphics bit there until
  // graphics are allowed.
  m.out(0x3BF, 0x01);   // allow graphics
  m.out(0x3B8, 0x00);   // display off while the CRTC is set
  const uint8_t crtc[][2] = {{0, 0x35}, {1, 0x2D}, {2, 0x2E}, {3, 0x07}, {4, 0x5B},
                             {5, 0x02}, {6, 0x57}, {7, 0x57}, {9, 0x03}};
  for (auto& r : crtc) {
    m.out(0x3B4, r[0]);
    m.out(0x3B5, r[1]);
  }
  m.out(0x3B8, 0x0A);   // graphics, display on, page 0
}

const uint8_t* setUpDisplay(Platform m, const ViewerSettings& s, const ModeTable& table,
                            const PictureHeader& h, ColourMap& map, PictureScreen& screen) {
  const int entry = s.modeIndex;
  const VideoModeEntry& e = table[entry];
  const bool extended = entry > kFixedModes;
  // The entry numbered modeCount is the user's own mode, which has to be defined before it can be
  // set.
  if (extended && entry == table.modeCount)
    m.defineUserMode({uint16_t(e.biosMode), e.columns, e.rows, e.colours});
  // The mode is set before any palette load because a BIOS mode set puts back default colours.
  m.setVideoMode(e.biosMode);
  if (e.biosMode == 7) herculesGraphics(m);
  screen.writer = extended ? RowWriter::Extended : writerForMode(e.biosMode);
  screen.columns = e.columns;
  screen.rows = e.rows;
  screen.interlaced = h.interlaced != 0;
  screen.escaped = false;

  DisplayColours& c = screen.colours;
  const unsigned count = h.colourCount;
  // Brightness comes first, so that the colour rules below work on scaled colours and their sums.
  // This changes the caller's map.
  applyBrightness(map, count, s.brightness, c);
  // The identity is the starting point: it stays in force for a picture without a global map and
  // for colours that a rule leaves alone.
  identityPixelMap(c);
  if (h.hasGlobalMap) {
    if (extended) {
      if (e.colours == 16) {
        reduceTo16Colours(count, map, c);
        backgroundToEntry0(h.background, count, c);
        loadVga16(m, c);
      } else {
        load256(m, count, h.background, map, c);
      }
    } else {
      // These cases are table entry numbers, not BIOS mode numbers.
      switch (entry) {
        case 1:
          fourColourRule(count, map, c);
          break;
        case 2:
        case 3:
        case 5:
        case 7:
        case 10:
          twoColourRule(count, c);
          break;
        case 4:
          levels27Rule(count, map, c);
          break;
        case 6:
          reduceTo16Colours(count, map, c);
          backgroundToEntry0(h.background, count, c);
          m.setAllPaletteRegisters(c.egaRegisters.data());
          break;
        case 8:
          reduceTo16Colours(count, map, c);
          backgroundToEntry0(h.background, count, c);
          loadVga16(m, c);
          break;
        case 9:
          load256(m, count, h.background, map, c);
          break;
        case 11:
          m.setDebPalette(c.debTable.data());
          levels27Rule(count, map, c);
          break;
      }
    }
  }
  // Scaling needs the columns and rows taken from the table entry above.
  screen.scale = computeScaling(s.scalingMode, s.hScale, s.vScale, h, screen.columns, screen.rows);
  return c.pixelMap.data();
}

std::array<uint8_t, 256> laterImageColours(Platform m, const ViewerSettings& s, const ModeTable& table,
                                           const ColourMap& colours, unsigned count,
                                           PictureScreen& screen, std::array<bool, 256>& kept) {
  // loaded mirrors what the display's registers hold and is updated with them. c is a scratch
  // copy, so the pixelMap in screen stays as it was.
  DisplayColours& loaded = screen.colours;
  DisplayColours c = loaded;
  ColourMap map = colours;
  applyBrightness(map, count, s.brightness, c);
  identityPixelMap(c);
  enum class Palette { Ega, Vga16, Vga256 };
  // Entry 0 shows the border and the cleared screen; it keeps its colour.
  kept[0] = true;
  auto fromPalette = [&](Palette kind) {
    const unsigned entries = kind == Palette::Vga256 ? 256 : 16;
    bool egaChanged = false;
    for (unsigned i = 0; i < count; ++i) {
      const ColourEntry& want = map[i];
      const uint8_t dac[3] = {uint8_t(want.red / 4), uint8_t(want.green / 4), uint8_t(want.blue / 4)};
      // Colours are compared as the display can show them, so near ones share an entry: red 200
      // and 203 both become 50 in the DAC.
      auto shows = [&](unsigned j) {
        return kind == Palette::Ega ? loaded.egaRegisters[j] == egaColour(want)
                                    : std::memcmp(&loaded.dacTable[j * 3], dac, 3) == 0;
      };
      int chosen = -1;
      for (unsigned j = 0; j < entries && chosen < 0; ++j)
        if (shows(j)) chosen = int(j);
      // Starts at 1 because entry 0 must never be recoloured. The new colour also goes into
      // dacTable on the EGA, where the nearest-entry search reads it.
      for (unsigned j = 1; j < entries && chosen < 0; ++j) {
        if (kept[j]) continue;
        chosen = int(j);
        std::memcpy(&loaded.dacTable[j * 3], dac, 3);
        if (kind == Palette::Ega) {
          loaded.egaRegisters[j] = egaColour(want);
          egaChanged = true;
        } else {
          m.setDacRegisters(int(j), 1, dac);
        }
      }
      // No entry shows the colour and none is free. The 6-bit values are multiplied by 4 to
      // compare them with 8-bit ones, and the first of equally near entries wins.
      if (chosen < 0) {
        int best = INT32_MAX;
        for (unsigned j = 0; j < entries; ++j) {
          const uint8_t* shown = &loaded.dacTable[j * 3];
          const int apart = std::abs(want.red - shown[0] * 4) + std::abs(want.green - shown[1] * 4) +
                            std::abs(want.blue - shown[2] * 4);
          if (apart < best) {
            best = apart;
            chosen = int(j);
          }
        }
      }
      // Marked even when the entry already showed the colour; otherwise a later colour could take
      // it over and change pixels that use it.
      kept[size_t(chosen)] = true;
      c.pixelMap[i] = uint8_t(chosen);
    }
    // EGA changes are gathered and loaded once, while the VGA kinds write each DAC register as it
    // is given out.
    if (egaChanged) m.setAllPaletteRegisters(loaded.egaRegisters.data());
  };
  const int entry = s.modeIndex;
  if (entry > kFixedModes) {
    fromPalette(table[entry].colours == 16 ? Palette::Vga16 : Palette::Vga256);
  } else {
    switch (entry) {
      // The rule cases change no palette, so kept gains nothing beyond entry 0.
      case 1: fourColourRule(count, map, c); break;
      case 2:
      case 3:
      case 5:
      case 7:
      case 10: twoColourRule(count, c); break;
      case 4:
      case 11: levels27Rule(count, map, c); break;
      case 6: fromPalette(Palette::Ega); break;
      case 8: fromPalette(Palette::Vga16); break;
      case 9: fromPalette(Palette::Vga256); break;
    }
  }
  return c.pixelMap;
}

void emitRow(Platform m, PictureScreen& screen, uint16_t row, RowState& rows) {
  const RowWriter writer = screen.writer;
  // The row is scaled in place, so rows.buffer no longer holds the decoded row afterwards. A true
  // result means a non-interlaced picture has passed its last visible row; an interlaced one goes
  // on, as later passes return to higher rows.
  if (emitScaledRow(screen.scale, row, screen.interlaced, rows.buffer.data(),
                    [&](int32_t y, int32_t first, int32_t last, const uint8_t* pixels) {
                      drawRow(m, writer, y, first, last, pixels);
                    }))
    rows.abort = true;
  // One look at the keyboard per row: Esc stops the picture, other keys are dropped.
  if (m.keyStrokeWaiting() && m.readKeyStroke().ascii == 27) rows.abort = screen.escaped = true;
}

}  // namespace piktor
