// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures on the emulated display: colours per display kind, brightness, background,
// scaling arithmetic, the row writers' video memory, and Esc while drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "gif_support.h"
#include "pc/machine.h"
#include "piktor/browse/viewer.h"
#include "piktor/display/scaling.h"

namespace piktor::test {
namespace {

// Widens a 6-bit value to 8 bits by repeating its top two bits at the bottom, so both ends of the
// range are kept: 0 stays 0 and 63 becomes 252 + 3 = 255. A plain shift would stop at 252.
uint8_t to8(uint8_t v6) { return uint8_t(v6 << 2 | v6 >> 4); }
// Each channel loses its low two bits on the way to 6 bits and is then widened again: 200 / 4 =
// 50, which shows as 200 + 3 = 203. Expected colours must pass through here before they are
// compared with scanOut, since channel values 200 to 203 all look the same on the display.
uint32_t dacShown(uint32_t rgb) {
  return uint32_t(to8(uint8_t((rgb >> 16 & 255) / 4))) << 16 | uint32_t(to8(uint8_t((rgb >> 8 & 255) / 4))) << 8 |
         to8(uint8_t((rgb & 255) / 4));
}

// v is built from m, so m has to stay declared before it: members are initialised in the order of
// declaration. Each test, and mostly each round of a loop, makes a new Screen so that no
// registers, video memory or keys carry over.
struct Screen {
  explicit Screen(const char* adapter = "vga", bool driver = true) : m(env(adapter, driver)), v(m) {
    v.startingMode = 3;
    // The mode table depends on the adapter and the driver, so a modeIndex set by a test is a
    // number in this table and not a BIOS mode number.
    buildModeTable(v.table, v.settings, m.display.driverPresent(), m.display.driverModes());
  }
  // Static because it is called while m is still being constructed; the row writer test also uses
  // it to get a machine without a viewer.
  static pc::Environment env(const char* adapter, bool driver) {
    pc::Environment e;
    e.adapter = adapter;
    e.extDriver = driver ? "" : "off";
    return e;
  }
  // Takes one picture through open, decode and close, and returns how decoding ended. The picture
  // is closed in either case, Esc included, and the tests read the screen and registers
  // afterwards. The source works on a pointer into bytes, which the caller's vector keeps alive
  // for the whole call.
  DecodeEnd show(const std::vector<uint8_t>& bytes) {
    openPicture(v.picture, "T.GIF", std::make_unique<MemorySource>(bytes.data(), bytes.size()), 0, &v);
    DecodeEnd end = decodePicture(v.picture, v, false);
    closePicture(v.picture, &v);
    return end;
  }
  pc::Machine m;
  Viewer v;
};

// Draws 24-bit colours and skips repeats. The same seed gives the same list on each run. The
// colours differ in 24 bits, but two of them may still look alike once cut to 6 bits per channel.
std::vector<uint32_t> distinctColours(int n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint32_t> p;
  while (int(p.size()) < n) {
    uint32_t c = rng() & 0xFFFFFF;
    if (std::find(p.begin(), p.end(), c) == p.end()) p.push_back(c);
  }
  return p;
}

TEST(PictureColours, SixteenColoursShowExactlyOnVga16) {
  // First, middle and last index: with 5 and 15 the background's colour and the picture's colour 0
  // have to change places in the registers, with 0 they do not.
  for (int background : {0, 5, 15}) {
    Screen s;
    s.v.settings.modeIndex = 8;
    auto palette = distinctColours(16, 3);
    std::vector<uint8_t> idx(64 * 20);
    // 7 shares no factor with 16, so 16 neighbouring pixels run through all the indices. 64 x 7 is
    // a multiple of 16, so row y starts at index y mod 16 and a row drawn one line off is noticed.
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = uint8_t((i * 7 + i / 64) % 16);
    ASSERT_EQ(s.show(makePictureGif(64, 20, 4, palette, idx, background)), DecodeEnd::EndCode);
    pc::Frame f = s.m.display.scanOut();
    ASSERT_EQ(f.width, 640);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 64; ++x)
        ASSERT_EQ(f.rgb[size_t(y) * 640 + x], dacShown(palette[idx[size_t(y) * 64 + x]])) << x << "," << y;
    // The background's colour sits in colour register 0, so the cleared screen shows it.
    EXPECT_EQ(f.rgb[size_t(300) * 640 + 300], dacShown(palette[size_t(background)])) << background;
    // readPixel gives the stored value, not the colour. It is 0 for all three backgrounds, so the
    // background shows through the colour register and not through filled video memory.
    EXPECT_EQ(s.m.display.readPixel(0, 479), 0);
  }
}

TEST(PictureColours, TwoHundredFiftySixOnEgaTakeTheMostFrequentCubeCells) {
  // 22 cube cells with distinct numbers of table colours (25, 21, 20 ... 1).
  std::vector<uint32_t> palette;
  std::vector<int> cellOfColour;
  std::map<int, int> count;
  for (int k = 0; k < 22; ++k) {
    // 37 is odd, so the 22 cell numbers are distinct. The counts add up to 25 + (21 + 20 ... + 1)
    // = 256, a full 8-bit table.
    const int cell = (k * 37 + 5) % 64, n = k == 0 ? 25 : 22 - k;
    for (int j = 0; j < n; ++j) {
      // A cell number is red + 4 x green + 16 x blue, each a level from 0 to 3 that spans 64
      // values. With j at most 24 the offsets stay below 64, so no colour slips into a
      // neighbouring cell.
      const int r = cell % 4 * 64 + j * 2, g = cell / 4 % 4 * 64 + 63 - j, b = cell / 16 * 64 + j;
      palette.push_back(uint32_t(r << 16 | g << 8 | b));
      ++count[cell];
    }
  }
  ASSERT_EQ(palette.size(), 256u);
  std::vector<std::pair<int, int>> byCount;   // (count, cell)
  for (auto [cell, n] : count) byCount.push_back({n, cell});
  // Reverse iterators sort from the highest count down. As the counts are all different, the cell
  // number never decides the order.
  std::sort(byCount.rbegin(), byCount.rend());
  std::vector<uint32_t> entries;
  // The 16 cells kept are those with 25 and 21 down to 7 colours; the six with 6 or fewer get no
  // entry. Entry 0 is cell 5, levels 1, 1, 0, whose centre is 95, 95, 31.
  for (int j = 0; j < 16; ++j) {
    int cell = byCount[size_t(j)].second;
    entries.push_back(uint32_t((cell % 4 * 64 + 31) << 16 | (cell / 4 % 4 * 64 + 31) << 8 | (cell / 16 * 64 + 31)));
  }
  // Distance is the sum of the three channel differences. The strict comparison gives a tie to the
  // lower entry, so the order of entries matters here too.
  auto nearest = [&](uint32_t c) {
    int best = 0, bestD = 1 << 30;
    for (int j = 0; j < 16; ++j) {
      int d = 0;
      for (int sh : {16, 8, 0}) d += std::abs(int(c >> sh & 255) - int(entries[size_t(j)] >> sh & 255));
      if (d < bestD) bestD = d, best = j;
    }
    return entries[size_t(best)];
  };
  // What an EGA monitor shows for a colour's top two bits in each channel.
  auto egaShown = [](uint32_t c) {
    uint32_t out = 0;
    for (int sh : {16, 8, 0}) {
      int v = int(c >> sh & 255);
      // Bit 7 adds 42 and bit 6 adds 21, which makes four levels: 0, 21, 42 and 63, shown as 0,
      // 85, 170 and 255. A channel of 95 has only bit 6 set and shows as 85.
      int six = (v >> 7 & 1) * 0x2A + (v >> 6 & 1) * 0x15;
      out |= uint32_t(to8(uint8_t(six))) << sh;
    }
    return out;
  };

  Screen s("ega");
  s.v.settings.modeIndex = 6;
  std::vector<uint8_t> idx(256 * 2);
  // The cast wraps at 256, so both rows hold every index once and column x has index x.
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = uint8_t(i);
  ASSERT_EQ(s.show(makePictureGif(256, 2, 8, palette, idx, 40)), DecodeEnd::EndCode);
  for (int j = 0; j < 16; ++j) {
    const ColourEntry& e = s.v.screen.colours.paletteEntries[size_t(j)];
    EXPECT_EQ(uint32_t(e.red << 16 | e.green << 8 | e.blue), entries[size_t(j)]) << j;
  }
  pc::Frame f = s.m.display.scanOut();
  ASSERT_EQ(f.height, 350);
  for (int x = 0; x < 256; ++x) ASSERT_EQ(f.rgb[size_t(x)], egaShown(nearest(palette[size_t(x)]))) << x;
  // Outside the picture the background colour 40 goes through the same reduction as the pixels; it
  // is not kept exactly.
  EXPECT_EQ(f.rgb[size_t(200) * 640 + 600], egaShown(nearest(palette[40])));
}

TEST(PictureColours, FewCellsAreFilledWithExactColours) {
  // 40 colours, all in two cube cells: 2 representatives, then exact colours of the
  // more frequent cell first, 14 in all.
  std::vector<uint32_t> palette;
  for (int j = 0; j < 30; ++j) palette.push_back(uint32_t(10 + j) << 16);           // cell 0
  // Red and green 200 are level 3 and blue stays at level 0...
  for (int j = 0; j < 10; ++j) palette.push_back(uint32_t(200 << 16 | 200 << 8 | j));  // cell 3 + 12
  DisplayColours d;
  ColourMap map{};
  for (size_t i = 0; i < palette.size(); ++i)
    map[i] = {uint8_t(palette[i] >> 16), uint8_t(palette[i] >> 8), uint8_t(palette[i]), 0};
  // The first argument is the number of colours in use; the rest of the map is zero and must not
  // count towards cell 0.
  reduceTo16Colours(40, map, d);
  EXPECT_EQ(d.paletteEntries[0].red, 31);
  EXPECT_EQ(d.paletteEntries[1].red, 3 * 64 + 31);
  // Entries 2 to 15 take the first 14 colours of cell 0 in table order, reds 10 to 23. The second
  // cell's exact colours no longer find room.
  for (int j = 2; j < 16; ++j) EXPECT_EQ(d.paletteEntries[size_t(j)].red, 10 + j - 2) << j;
  // Exact entries win over the cell centres; the other cell maps to its representative.
  EXPECT_EQ(d.pixelMap[0], 2);
  // Colour 5 has red 15, which is exact entry 2 + 5 = 7.
  EXPECT_EQ(d.pixelMap[5], 7);
  // Colour 35 belongs to the second group, which has no exact entries, so it falls back to that
  // cell's centre.
  EXPECT_EQ(d.pixelMap[35], 1);
}

TEST(PictureColours, Brightness) {
  // Each channel becomes value x brightness / 100, rounded down and capped at 255: 77 x 160 / 100
  // = 123.2 gives 123, and 128 x 2 = 256 gives 255.
  struct {
    uint16_t brightness;
    uint8_t in, out;
  } table[] = {{200, 100, 200}, {200, 127, 254}, {200, 128, 255}, {200, 255, 255},
               {0, 255, 0},     {160, 77, 123},  {100, 201, 201}, {255, 3, 7}};
  for (auto& t : table) {
    ColourMap map{};
    map[1] = {t.in, t.in, uint8_t(t.in / 2), 0};
    DisplayColours d;
    applyBrightness(map, 2, t.brightness, d);
    EXPECT_EQ(map[1].red, t.out) << t.brightness << " " << int(t.in);
    // The sums are taken after brightening, from the capped values. The rules for few colours
    // judge by these sums.
    EXPECT_EQ(d.colourSums[1], map[1].red + map[1].green + map[1].blue);
  }
  // On the screen: the 256-colour display at 200 and at 0.
  auto palette = distinctColours(256, 9);
  std::vector<uint8_t> idx(256);
  for (int i = 0; i < 256; ++i) idx[size_t(i)] = uint8_t(i);
  for (uint16_t b : {200, 0}) {
    Screen s;
    s.v.settings.modeIndex = 9;
    s.v.settings.brightness = b;
    ASSERT_EQ(s.show(makePictureGif(256, 1, 8, palette, idx)), DecodeEnd::EndCode);
    pc::Frame f = s.m.display.scanOut();
    for (int x = 1; x < 256; ++x) {
      uint32_t c = palette[size_t(x)], want = 0;
      // At 200 a channel of 200 would be 400 and is capped at 255 before the cut to 6 bits; at 0
      // the whole row is black.
      for (int sh : {16, 8, 0}) want |= uint32_t(std::min(255u, (c >> sh & 255) * b / 100)) << sh;
      ASSERT_EQ(f.rgb[size_t(x)], dacShown(want)) << b << " " << x;
    }
  }
}

TEST(PictureColours, TwoAndFourColourRules) {
  ColourMap map{};
  map[0] = {10, 10, 10, 0};      // sum 30: dark
  map[1] = {200, 30, 30, 0};     // 260: bright
  map[2] = {100, 20, 20, 0};     // 140, red > green: magenta
  map[3] = {20, 100, 20, 0};     // 140: cyan
  DisplayColours d;
  // Brightness 100 leaves the colours alone, but the call is still needed: it fills the sums in d,
  // and twoColourRule is given no colour map to work them out from.
  applyBrightness(map, 4, 100, d);
  identityPixelMap(d);
  fourColourRule(4, map, d);
  EXPECT_EQ(std::vector<int>(d.pixelMap.begin(), d.pixelMap.begin() + 4), (std::vector<int>{0, 3, 2, 1}));
  // The rule before has rewritten pixelMap, so it is set back to the identity before the next one
  // is tried.
  identityPixelMap(d);
  twoColourRule(4, d);
  EXPECT_EQ(std::vector<int>(d.pixelMap.begin(), d.pixelMap.begin() + 4), (std::vector<int>{0, 1, 0, 0}));
  identityPixelMap(d);
  twoColourRule(2, d);   // a two-colour picture keeps its indices
  EXPECT_EQ(d.pixelMap[1], 1);
  identityPixelMap(d);
  // This rule comes last because it overwrites the colours in map with levels. Colour 1, 200, 30,
  // 30, has levels 2, 0, 0 and gets 12.
  levels27Rule(4, map, d);
  EXPECT_EQ(std::vector<int>(d.pixelMap.begin(), d.pixelMap.begin() + 4), (std::vector<int>{0, 12, 4, 2}));
}

TEST(PictureColours, FourColourBoundaries) {
  struct {
    uint8_t red, green, blue, colour;
  } table[] = {
      {100, 26, 0, 0},    // sum 126: black
      {100, 27, 0, 2},    // 127: no longer dark; red above green: magenta
      {27, 100, 0, 1},    // 127, green above red: cyan
      {60, 60, 7, 1},     // equal red and green: cyan
      {200, 55, 0, 2},    // 255 is not yet bright
      {200, 56, 0, 3},    // 256: white
  };
  for (auto& t : table) {
    ColourMap map{};
    map[1] = {t.red, t.green, t.blue, 0};
    DisplayColours d;
    applyBrightness(map, 2, 100, d);
    identityPixelMap(d);
    fourColourRule(2, map, d);
    EXPECT_EQ(d.pixelMap[1], t.colour) << int(t.red) << "," << int(t.green) << "," << int(t.blue);
  }
}

TEST(PictureColours, TwentySevenLevels) {
  // Rows red level, columns green level, each cell the colours for blue levels 0, 1, 2.
  const int expected[3][3][3] = {
      {{0, 1, 9}, {2, 3, 9}, {10, 10, 11}},
      {{4, 5, 9}, {6, 7, 9}, {10, 10, 11}},
      {{12, 12, 13}, {12, 12, 13}, {14, 14, 15}},
  };
  // Each level by the two ends of its range of values: 0-85, 86-171, 172-255.
  const uint8_t low[3] = {0, 86, 172}, high[3] = {85, 171, 255};
  for (int r = 0; r < 3; ++r)
    for (int g = 0; g < 3; ++g)
      for (int b = 0; b < 3; ++b) {
        // A new map each round, since the rule replaces its colours with levels. Example: levels
        // 2, 0, 1 are tried as 172, 0, 86 and as 255, 85, 171, and both must give 12.
        ColourMap map{};
        map[0] = {low[r], low[g], low[b], 0};
        map[1] = {high[r], high[g], high[b], 0};
        DisplayColours d;
        identityPixelMap(d);
        levels27Rule(2, map, d);
        EXPECT_EQ(d.pixelMap[0], expected[r][g][b]) << r << g << b;
        EXPECT_EQ(d.pixelMap[1], expected[r][g][b]) << r << g << b;
        EXPECT_EQ(map[1].red, r);   // the map keeps the levels
        EXPECT_EQ(map[1].blue, b);
      }
}

TEST(PictureColours, EgaRegistersFromTheTopTwoBits) {
  // A 16-colour picture on the 16-colour EGA display: each colour's register value is
  // 4, 32 for red bits 7, 6; 2, 16 for green; 1, 8 for blue.
  struct {
    // Example: 0xC04080 has both red bits (4 + 32), green bit 6 (16) and blue bit 7 (1), together
    // 53. Bits below the top two do not count, so 0x3F3F3F gives 0.
    uint32_t rgb;
    uint8_t reg;
  } table[] = {{0x000000, 0},  {0x800000, 4},  {0x400000, 32}, {0xC00000, 36}, {0x008000, 2},
               {0x004000, 16}, {0x000080, 1},  {0x000040, 8},  {0xFFFFFF, 63}, {0x3F3F3F, 0},
               {0x7F0000, 32}, {0xC04080, 53}, {0x00C0C0, 27}, {0x402000, 32}, {0x80FF00, 22},
               {0x0000C0, 9}};
  std::vector<uint32_t> palette;
  for (auto& t : table) palette.push_back(t.rgb);
  std::vector<uint8_t> idx(16);
  for (int i = 0; i < 16; ++i) idx[size_t(i)] = uint8_t(i);
  Screen s("ega");
  s.v.settings.modeIndex = 6;
  ASSERT_EQ(s.show(makePictureGif(16, 1, 4, palette, idx, 0)), DecodeEnd::EndCode);
  for (int j = 0; j < 16; ++j) {
    // Checked in two places: the value worked out by the viewer, and the one that reached the
    // display's palette register.
    EXPECT_EQ(s.v.screen.colours.egaRegisters[size_t(j)], table[j].reg) << j;
    EXPECT_EQ(s.m.display.attributePalette[j], table[j].reg) << j;
  }
  EXPECT_EQ(s.m.display.attributePalette[16], 0);   // the border stays black
}

// ---- display set-up

TEST(DisplaySetUp, HerculesGraphicsDataAreaAndCrtc) {
  Screen s("herc");
  s.v.settings.modeIndex = 3;
  ASSERT_EQ(s.show(makePictureGif(2, 1, 1, {0, 0xFFFFFF}, {1, 0})), DecodeEnd::EndCode);
  // From 0040:0049: mode 7, 80 columns, page size 8000h, then page start, cursors, cursor
  // shape and page all 0, CRTC port 03B4h, mode control 0Ah, palette 0.
  std::vector<uint8_t> data(30, 0);
  // Words are stored low byte first: 8000h puts 80h in data[4], and port 03B4h at offset 26 is
  // B4h, then 03h.
  data[0] = 0x07, data[1] = 0x50, data[4] = 0x80, data[26] = 0xB4, data[27] = 0x03, data[28] = 0x0A;
  for (uint32_t i = 0; i < 30; ++i) EXPECT_EQ(s.m.peek(0x449 + i), data[i]) << "0x" << std::hex << 0x449 + i;
  EXPECT_EQ(s.m.display.hercConfig, 0x01);
  EXPECT_EQ(s.m.display.hercMode, 0x0A);
  // The values agree with the 720 x 348 screen: R1 is 45 characters of 16 pixels, and R6 is 87
  // rows of R9 + 1 = 4 lines. R8 is not checked.
  const std::pair<int, uint8_t> crtc[] = {{0, 0x35}, {1, 0x2D}, {2, 0x2E}, {3, 0x07}, {4, 0x5B},
                                          {5, 0x02}, {6, 0x57}, {7, 0x57}, {9, 0x03}};
  for (auto [reg, value] : crtc) EXPECT_EQ(s.m.display.crtc[reg], value) << "R" << reg;
  EXPECT_EQ(s.m.display.readPixel(0, 0), 1);
  EXPECT_EQ(s.m.display.width(), 720);
}

TEST(DisplaySetUp, VgaSixteenColourRegistersAndWriteMode) {
  Screen s;
  s.v.settings.modeIndex = 8;
  auto palette = distinctColours(16, 11);
  std::vector<uint8_t> idx(16);
  // Indices run backwards so that a register loaded by pixel position instead of by index would be
  // noticed.
  for (int i = 0; i < 16; ++i) idx[size_t(i)] = uint8_t(15 - i);
  ASSERT_EQ(s.show(makePictureGif(16, 1, 4, palette, idx, 0)), DecodeEnd::EndCode);
  // Palette register k shows colour register k; 16 pages of 16 colour registers, page 0.
  for (int k = 0; k < 16; ++k) EXPECT_EQ(s.m.display.attributePalette[k], k) << k;
  EXPECT_EQ(s.m.display.attributePalette[16], 0);
  EXPECT_EQ(s.m.display.dacMode, 1);
  EXPECT_EQ(s.m.display.dacPage, 0);
  for (int k = 0; k < 16; ++k)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(s.m.display.dac[k][c], (palette[size_t(k)] >> (16 - 8 * c) & 255) / 4) << k;
  // The planar writer leaves write mode 2 and the replace function set.
  EXPECT_EQ(s.m.display.gc[5] & 3, 2);
  EXPECT_EQ(s.m.display.gc[3], 0);
}

// ---- scaling

TEST(PictureScaling, ColumnMapsOfTheExamples) {
  struct {
    uint16_t scale;
    std::vector<int> sources;
  } table[] = {{150, {0, 0, 1, 1, 2, 3, 3, 4}}, {75, {0, 1, 2, 3, 5, 6, 7, 9}}, {100, {0, 1, 2, 3, 4, 5, 6, 7}}};
  for (auto& t : table) {
    PictureHeader h;
    h.imageWidth = 100;
    h.imageHeight = 1;
    ScaleState s = computeScaling(2, t.scale, 100, h, 640, 480);
    uint8_t buffer[kRowBufferSize];
    // The row holds its own column numbers, so after scaleRow has worked in place each value tells
    // which source column it came from.
    for (int i = 0; i < 256; ++i) buffer[i] = uint8_t(i);
    scaleRow(s, buffer);
    // Where column x 100 / scale comes out even, the column before is wanted: at 150, column 3
    // takes source 1 and not 2. At 100 the row is unchanged.
    EXPECT_EQ(std::vector<int>(buffer, buffer + 8), t.sources) << t.scale;
  }
}

TEST(PictureScaling, AutomaticScales) {
  struct {
    // The automatic scale is screen size x 100 / picture size: 640 over 320 gives 200, 480 over
    // 200 gives 240. For a width of 65535 it would round down to 0, hence the limit of 1.
    uint16_t mode, sw, sh, iw, ih;
    uint16_t wantH, wantV;
  } table[] = {
      {4, 320, 200, 320, 200, 200, 200},  // equal scales: the smaller of 200 and 240
      {3, 320, 200, 320, 200, 200, 240},
      {3, 0, 0, 160, 120, 400, 400},      // no logical size: the image's own
      {3, 65535, 65535, 10, 10, 1, 1},    // a tiny scale is held at 1
      {1, 320, 200, 320, 200, 100, 100},
  };
  for (auto& t : table) {
    PictureHeader h;
    h.screenWidth = t.sw;
    h.screenHeight = t.sh;
    h.imageWidth = t.iw;
    h.imageHeight = t.ih;
    // The requested scales are 100 in each row, so any other result comes from the mode.
    ScaleState s = computeScaling(t.mode, 100, 100, h, 640, 480);
    EXPECT_EQ(s.effHScale, t.wantH) << t.mode << " " << t.sw;
    EXPECT_EQ(s.effVScale, t.wantV) << t.mode << " " << t.sw;
  }
}

TEST(PictureScaling, PlacementAndLimits) {
  PictureHeader h;
  h.imageLeft = 10;
  h.imageTop = 5;
  h.imageWidth = 1000;
  h.imageHeight = 100;
  ScaleState s = computeScaling(2, 50, 200, h, 320, 200);
  // Left is 10 x 50 / 100 = 5 and top is 5 x 200 / 100 = 10. The picture runs past both far edges,
  // so right and bottom are the last column and row of the screen.
  EXPECT_EQ(s.destLeft, 5);
  EXPECT_EQ(s.destRight, 319);
  EXPECT_EQ(s.lastSourceColumn, 628);   // 319 x 100 / 50 - 10
  EXPECT_EQ(s.destTop, 10);
  EXPECT_EQ(s.destBottom, 199);
  // 199 x 100 / 200 = 99, less the image's top of 5.
  EXPECT_EQ(s.lastSourceRow, 94);
  // Positions and scales at their 16-bit ends do not overflow.
  h.imageLeft = 65535;
  h.imageWidth = 4096;
  s = computeScaling(2, 999, 999, h, 65535, 65535);
  // 65535 x 999 / 100, far beyond 16 bits. It lies to the right of destRight, so no column is left
  // to draw, and the last source column is held at 0 instead of going negative.
  EXPECT_EQ(s.destLeft, 654694);
  EXPECT_EQ(s.destRight, 65534);
  EXPECT_EQ(s.lastSourceColumn, 0);
  // A destination row never reaches past the row buffer.
  h.imageLeft = 0;
  s = computeScaling(2, 999, 100, h, 65535, 480);
  // 4096 x 999 / 100 - 1. destRight itself is not limited by the row buffer; only lastDrawnColumn
  // is, so that is the one to use as the end of a row.
  EXPECT_EQ(s.destRight, 40918);
  EXPECT_EQ(lastDrawnColumn(s), 4095);
}

TEST(PictureScaling, VerticalRowsDrawn) {
  // Feeds the picture rows in order and notes each screen row the callback is asked to draw: a row
  // may give none, one or several.
  auto drawnRows = [](uint16_t v, int rows) {
    PictureHeader h;
    h.imageWidth = 4;
    h.imageHeight = uint16_t(rows);
    ScaleState s = computeScaling(2, 100, v, h, 640, 480);
    std::vector<std::pair<int, int>> drawn;   // (picture row, screen row)
    uint8_t buffer[kRowBufferSize] = {};
    for (int r = 0; r < rows; ++r)
      emitScaledRow(s, uint16_t(r), false, buffer, [&](int32_t y, int32_t, int32_t, const uint8_t*) { drawn.push_back({r, y}); });
    return drawn;
  };
  // Of each two rows the second is drawn; row 5 lies past the last source row (4).
  EXPECT_EQ(drawnRows(50, 6), (std::vector<std::pair<int, int>>{{1, 0}, {3, 1}}));
  // Two rows become three, and the second is the one doubled. Columns at the same scale double the
  // first instead (0, 0, 1), so the two directions do not share one rounding.
  EXPECT_EQ(drawnRows(150, 2), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {1, 2}}));
  // Past the bottom: a non-interlaced picture may stop, an interlaced one goes on.
  PictureHeader h;
  h.imageWidth = 1;
  h.imageHeight = 1000;
  ScaleState s = computeScaling(1, 100, 100, h, 640, 480);
  uint8_t buffer[kRowBufferSize] = {};
  auto none = [](int32_t, int32_t, int32_t, const uint8_t*) {};
  // True means that no later row can be visible. Row 479 is the last on the screen. Interlaced
  // rows arrive in passes, so rows higher up can still follow one that lies past the bottom.
  EXPECT_FALSE(emitScaledRow(s, 479, false, buffer, none));
  EXPECT_TRUE(emitScaledRow(s, 480, false, buffer, none));
  EXPECT_FALSE(emitScaledRow(s, 480, true, buffer, none));
}

TEST(PictureScaling, FourOnTheVgaScreenFillsItAtDoubleSize) {
  Screen s;
  s.v.settings.modeIndex = 8;
  s.v.settings.scalingMode = 4;
  std::vector<uint8_t> idx(320 * 200);
  // Bars 40 pixels wide with indices 0 to 7, plus 8 on odd rows. At double size a bar ends between
  // screen columns 79 and 80, and each source row must fill two lines.
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = uint8_t((i % 320) / 40 + (i / 320) % 2 * 8);
  auto palette = distinctColours(16, 5);
  ASSERT_EQ(s.show(makePictureGif(320, 200, 4, palette, idx)), DecodeEnd::EndCode);
  EXPECT_EQ(s.v.screen.scale.effHScale, 200);
  EXPECT_EQ(s.v.screen.scale.effVScale, 200);
  pc::Frame f = s.m.display.scanOut();
  for (int y : {0, 1, 2, 3, 398, 399})
    for (int x : {0, 1, 79, 80, 81, 639})
      ASSERT_EQ(f.rgb[size_t(y) * 640 + x], dacShown(palette[idx[size_t(y / 2) * 320 + x / 2]])) << x << "," << y;
  EXPECT_EQ(f.rgb[size_t(400) * 640], dacShown(palette[0]));   // below the picture: background
}

// ---- row writers

TEST(RowWriters, EachModePutsPixelsWhereTheModeShowsThem) {
  struct {
    int entry;
    const char* adapter;
    // The bits of an index that the mode can store. The first index, 11, reads back as 3 under
    // mask 3, 1 under mask 1 and 11 under mask 15.
    uint8_t valueMask;
  } table[] = {{1, "vga", 3},  {2, "vga", 1}, {3, "herc", 1}, {4, "vga", 15}, {6, "vga", 15},
               {7, "vga", 1},  {8, "vga", 15}, {9, "vga", 255}, {10, "vga", 1}, {11, "vga", 15},
               {12, "vga", 255}, {15, "vga", 255}};
  for (auto& t : table) {
    for (bool driver : {true, false}) {
      Screen s(t.adapter, driver);
      // Without the driver the table can be shorter, and an entry past its end is left out.
      if (t.entry > s.v.table.modeCount) continue;
      s.v.settings.modeIndex = uint16_t(t.entry);
      const VideoModeEntry& e = s.v.table[t.entry];
      // A picture without a colour table keeps its indices: 9 x 5 pixels.
      std::vector<uint8_t> idx(45);
      for (int i = 0; i < 45; ++i) idx[size_t(i)] = uint8_t(i * 37 + 11);
      auto full = makePictureGif(9, 5, 8, {}, idx, 0);
      // The first 13 bytes are the GIF signature and screen descriptor. Bit 7 of byte 10 announces
      // the global colour table, so it is cleared together with the removal of the table's 256 x 3
      // = 768 bytes; otherwise image data would be read as colours.
      std::vector<uint8_t> noTable(full.begin(), full.begin() + 13);
      noTable[10] &= 0x7F;
      noTable.insert(noTable.end(), full.begin() + 13 + 768, full.end());
      ASSERT_EQ(s.show(noTable), DecodeEnd::EndCode) << t.entry;
      EXPECT_EQ(s.m.display.width(), e.columns) << t.entry;
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x)
          ASSERT_EQ(s.m.display.readPixel(x, y), idx[size_t(y) * 9 + x] & t.valueMask)
              << "entry " << t.entry << " driver " << driver << " at " << x << "," << y;
      // A width of 9 ends inside a byte in the packed modes, so this catches a writer that fills
      // the byte to its end.
      EXPECT_EQ(s.m.display.readPixel(9, 0), 0) << t.entry;
    }
  }
}

TEST(RowWriters, NeighbouringPixelsKeepTheirBits) {
  struct {
    RowWriter writer;
    int mode;
  } table[] = {{RowWriter::Cga4, 4}, {RowWriter::Cga2, 6}, {RowWriter::Planar, 18}, {RowWriter::Att2, 64},
               {RowWriter::Att16, 66}};
  for (auto& t : table) {
    pc::Machine m(Screen::env("vga", true));
    m.setVideoMode(t.mode);
    const uint8_t ones[16] = {15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15};
    drawRow(m, t.writer, 7, 0, 15, ones);
    const uint8_t zero[1] = {0};
    // A single pixel inside a row already set. Where several pixels share a byte, the writer has
    // to keep the other bits, and only column 5 may turn to 0.
    drawRow(m, t.writer, 7, 5, 5, zero);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(m.display.readPixel(x, 7) != 0, x != 5) << t.mode << " " << x;
    EXPECT_EQ(m.display.readPixel(0, 6), 0);
    EXPECT_EQ(m.display.readPixel(0, 8), 0);
    // Beyond the last row or column nothing is written, whatever the caller asks.
    drawRow(m, t.writer, 100000, 0, 15, ones);
    drawRow(m, t.writer, 0, 100000, 100015, ones);
  }
}

// ---- keys while drawing

TEST(PictureKeys, EscStopsDrawingOtherKeysAreDropped) {
  std::vector<uint8_t> idx(8 * 6, 1);
  auto palette = distinctColours(2, 1);
  for (char key : {char(27), 'x'}) {
    Screen s;
    s.v.settings.modeIndex = 9;
    // The key is waiting before decoding starts, so it is found at the first look at the keyboard.
    s.m.keyboard.typeCharacter(key);
    DecodeEnd end = s.show(makePictureGif(8, 6, 1, palette, idx));
    EXPECT_EQ(end, key == 27 ? DecodeEnd::Aborted : DecodeEnd::EndCode);
    // Esc is noticed only after drawing has begun: the first row is there, the last one is not.
    EXPECT_EQ(s.m.display.readPixel(0, 0), 1);
    EXPECT_EQ(s.m.display.readPixel(0, 5), key == 27 ? 0 : 1);
    // Both keys are taken from the buffer, so neither reaches whatever reads the keyboard next.
    EXPECT_FALSE(s.m.keyboard.available());
  }
}

}  // namespace
}  // namespace piktor::test
