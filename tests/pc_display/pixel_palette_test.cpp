// SPDX-License-Identifier: GPL-3.0-or-later
// BIOS pixel write/read on every mode, and the palette calls as the scan-out shows them.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "helpers.h"

namespace pc {
namespace {

using testing::at;

// Checks drawing and reading pixels through the Display calls in every kind of graphics mode, then
// how palette and colour registers turn stored values into colours. The first half runs one
// fixture over a list of modes and compares single writes, XOR, clipping and runs. The second half
// draws a few values, changes registers and reads the scanned-out frame. Registers may be changed
// after drawing, because memory holds only pixel values and scanOut looks the colours up; a frame
// taken earlier has to be taken again to show a later change.
struct PixelMode {
  const char* name;
  int mode;
  bool hercules;
  // Each list keeps to the mode's range; mode 15 uses only bits 0 and 2, so 1, 4 and 5.
  std::vector<uint8_t> colours;   // values the mode keeps
};

class PixelRoundTrip : public ::testing::TestWithParam<PixelMode> {
 protected:
  void SetUp() override {
    // Has to come before the mode set, since the User16 case asks for mode 0x30.
    d.defineUserMode({0x30, 400, 300, 16});
    ASSERT_TRUE(d.setMode(GetParam().mode));
    if (GetParam().hercules) d.setHerculesGraphics(true);
    // Mode 7 leaves text blanks in memory, which would read back as lit pixels after the switch to
    // graphics.
    std::fill(d.ram.begin(), d.ram.end(), 0);
  }
  Display d;
};

// One display goes through plain writes, then XOR, then positions off the screen; each part relies
// on what the one before left at the inner point.
TEST_P(PixelRoundTrip, WriteReadXorAndClip) {
  const auto& colours = GetParam().colours;
  const int w = d.width(), h = d.height();
  // The four corners plus an inner point that is not on a byte boundary: at width 640 it is column
  // 323, the fourth pixel of its byte.
  const int pts[][2] = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2 + 3, h / 2 + 1}};
  // Cycles through the list, so with three colours the points get entries 0, 1, 2, 0, 1.
  for (size_t k = 0; k < std::size(pts); ++k)
    d.writePixel(pts[k][0], pts[k][1], colours[k % colours.size()]);
  for (size_t k = 0; k < std::size(pts); ++k)
    EXPECT_EQ(d.readPixel(pts[k][0], pts[k][1]), colours[k % colours.size()]) << k;
  // Neighbours in the same byte are untouched.
  EXPECT_EQ(d.readPixel(1, 0), 0);
  // Both neighbours started at 0, so a write that replaced the whole byte instead of its own bits
  // would show here.
  EXPECT_EQ(d.readPixel(w / 2 + 2, h / 2 + 1), 0);
  EXPECT_EQ(d.readPixel(w / 2 + 4, h / 2 + 1), 0);

  uint8_t c = colours.back();
  int x = w / 2 + 3, y = h / 2 + 1;
  // Puts a known value there first, because the loop above may have left a different entry of the
  // list at this point.
  d.writePixel(x, y, c);
  if (d.colours() < 256) {
    // Below 256 colours bit 7 asks for XOR: c on c gives 0, and a second time 0 on c gives c back.
    d.writePixel(x, y, uint8_t(0x80 | c));
    EXPECT_EQ(d.readPixel(x, y), 0);
    d.writePixel(x, y, uint8_t(0x80 | c));
    EXPECT_EQ(d.readPixel(x, y), c);
  } else {
    // With 256 colours all eight bits are colour, so 0x85 is stored as it is and must not be taken
    // for an XOR with 5.
    d.writePixel(x, y, 0x85);
    EXPECT_EQ(d.readPixel(x, y), 0x85);
  }

  uint64_t before = d.changes();
  // One step past each edge and one far away. These writes must be dropped whole, without even
  // counting as a change.
  for (auto [ox, oy] : {std::pair{-1, 0}, {w, 0}, {0, -1}, {0, h}, {-100000, 100000}})
    d.writePixel(ox, oy, 1);
  EXPECT_EQ(d.changes(), before);
  // Reading off the screen gives 0 and doesn't wrap to a pixel of another row.
  EXPECT_EQ(d.readPixel(-1, 0), 0);
  EXPECT_EQ(d.readPixel(0, h), 0);
}

// Draws the same runs on two displays, with writeRun on d and pixel by pixel on one, so the simple
// path defines what the run must do.
TEST_P(PixelRoundTrip, RunIsItsPixelsOneByOne) {
  // Runs that start and end inside bytes, cover whole bytes, stick out of the screen at
  // either end or lie wholly outside it, and XOR on what is there.
  Display one;
  // Repeats the steps of SetUp, as both displays must start from identical memory.
  one.defineUserMode({0x30, 400, 300, 16});
  ASSERT_TRUE(one.setMode(GetParam().mode));
  if (GetParam().hercules) one.setHerculesGraphics(true);
  std::fill(one.ram.begin(), one.ram.end(), 0);
  const int w = d.width(), h = d.height();
  const uint8_t c = GetParam().colours.back();
  // Run {6, 3, 19} covers columns 6 to 24: two pixels of the first byte, two whole bytes, then one
  // pixel. Run {-5, 6, 12} shows only columns 0 to 6, and {-20, 10, 20} ends at column -1 and
  // shows nothing.
  const struct {
    int x, y, n;
    uint8_t colour;
  } runs[] = {{0, 0, 1, c},          {3, 1, 2, c},       {5, 2, 3, c},         {6, 3, 19, c},
              {8, 4, 16, c},         {7, 5, 26, c},      {-5, 6, 12, c},       {w - 9, 7, 30, c},
              {-3, 8, w + 10, c},    {w, 9, 5, c},       {-20, 10, 20, c},     {2, -1, 9, c},
              {2, h, 9, c},          {4, 11, 0, c},      {0, 12, 40, 1},       {3, 12, 30, uint8_t(0x80 | c)},
              {w - 3, h - 1, 3, c}};
  // Order counts on row 12, where the second run XORs over the first in modes with fewer than 256
  // colours.
  for (const auto& r : runs) {
    d.writeRun(r.x, r.y, r.n, r.colour);
    for (int i = 0; i < r.n; ++i) one.writePixel(r.x + i, r.y, r.colour);
  }
  // The runs use rows 0 to 12 and the last row; row 13 is read as well to catch a spill below
  // them.
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < w; ++x) ASSERT_EQ(d.readPixel(x, y), one.readPixel(x, y)) << x << "," << y;
  for (int x = 0; x < w; ++x) ASSERT_EQ(d.readPixel(x, h - 1), one.readPixel(x, h - 1)) << x;
  // Comparing the raw stores catches stray writes outside the rows read above and in memory the
  // screen doesn't show.
  for (int p = 0; p < 4; ++p) EXPECT_TRUE(d.planes[p] == one.planes[p]) << p;
  EXPECT_TRUE(d.ram == one.ram);
  EXPECT_TRUE(d.linear == one.linear);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PixelRoundTrip,
    ::testing::Values(PixelMode{"Cga4", 4, false, {1, 2, 3}}, PixelMode{"Cga2", 6, false, {1}},
                      PixelMode{"Hercules", 7, true, {1}}, PixelMode{"Ega320", 13, false, {5, 15, 9}},
                      PixelMode{"Ega200", 14, false, {1, 14, 7, 8}},
                      PixelMode{"EgaMono", 15, false, {1, 4, 5}},
                      PixelMode{"Ega350", 16, false, {3, 12, 15}}, PixelMode{"Mcga2", 17, false, {1}},
                      PixelMode{"Vga16", 18, false, {1, 2, 4, 8, 15}},
                      PixelMode{"Mcga256", 19, false, {1, 127, 200, 255}},
                      PixelMode{"Att2", 64, false, {1}}, PixelMode{"Att16", 66, false, {6, 9, 15}},
                      PixelMode{"Ext640", 0x5D, false, {7, 250}},
                      PixelMode{"Ext800", 0x5E, false, {1, 99}},
                      PixelMode{"Ext1024", 0x62, false, {255, 3}},
                      PixelMode{"UserDefault", 20, false, {33}},
                      PixelMode{"User16", 0x30, false, {2, 13}}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ palette and colour registers

uint32_t rgb8(uint8_t r6, uint8_t g6, uint8_t b6) {
  // Shifts six bits up to eight and repeats the top two at the bottom, so 0 stays 0, 0x3F becomes
  // 0xFF and 0x20 becomes 0x82. Values above 0x3F would spill into the next colour.
  auto c = [](uint8_t v) { return uint32_t(v << 2 | v >> 4); };
  return c(r6) << 16 | c(g6) << 8 | c(b6);
}

TEST(Palette, SixteenColourLoadShowsTheLoadedColours) {
  Display d;
  ASSERT_TRUE(d.setMode(18));
  // Makes the palette registers the identity, so that pixel value v leads to colour register v
  // once page 0 of the 16-register pages is selected.
  for (uint8_t k = 0; k < 16; ++k) d.setPaletteRegister(k, k);
  d.dacPaging(0x0100);
  d.dacPaging(0x0001);
  d.setOverscan(0);
  uint8_t table[16 * 3];
  for (int i = 0; i < 16; ++i) {
    // All levels stay within six bits (at most 60, 63 and 31), and the three follow different
    // formulas so that swapped components are noticed.
    table[3 * i] = uint8_t(i * 4);
    table[3 * i + 1] = uint8_t(63 - i);
    table[3 * i + 2] = uint8_t(i * 2 + 1);
  }
  d.setDacRegisters(0, 16, table);
  for (int v = 0; v < 16; ++v) d.writePixel(v, 0, uint8_t(v));
  Frame f = d.scanOut();
  for (int v = 0; v < 16; ++v)
    EXPECT_EQ(at(f, v, 0), rgb8(uint8_t(v * 4), uint8_t(63 - v), uint8_t(v * 2 + 1))) << v;
}

struct RegisterCase {
  const char* name;
  Adapter adapter;
  int mode;
  // Bit meaning depends on the mode. In the 200-line modes 0x14 is red plus intensity, while in
  // mode 16 the value 0x21 is weak red plus strong blue, 0x5500AA.
  uint8_t registerValue;   // palette register 1
  uint32_t rgb;            // what pixel value 1 shows
};

class PaletteRegister : public ::testing::TestWithParam<RegisterCase> {};

// 200-line modes read the value as CGA RGBI (bit 4 intensity, colour 6 brown); 350- and
// 480-line modes as the 64 EGA colours; on a VGA both through the default colour registers.
TEST_P(PaletteRegister, ValueMapsToTheMonitorsColour) {
  const RegisterCase& c = GetParam();
  Display d(c.adapter);
  ASSERT_TRUE(d.setMode(c.mode));
  d.writePixel(0, 0, 1);
  // Set after the pixel was drawn, so the colour must come from the register at scan-out and not
  // from the time of writing.
  d.setPaletteRegister(1, c.registerValue);
  EXPECT_EQ(at(d.scanOut(), 0, 0), c.rgb) << std::hex << at(d.scanOut(), 0, 0);
}

// Value 0x29 in mode 14 has bits 0, 3 and 5 set; only bit 0 matters there, giving plain blue. In
// mode 18 value 0x38 sets the three weak bits alone, giving dark grey.
INSTANTIATE_TEST_SUITE_P(
    Monitors, PaletteRegister,
    ::testing::Values(RegisterCase{"Rgbi14Brown", Adapter::Vga, 14, 0x06, 0xAA5500},
                      RegisterCase{"Rgbi14BrownOnEga", Adapter::Ega, 14, 0x06, 0xAA5500},
                      RegisterCase{"Rgbi14Intensity", Adapter::Ega64, 14, 0x14, 0xFF5555},
                      RegisterCase{"Rgbi14IgnoresSecondaryBits", Adapter::Ega, 14, 0x29, 0x0000AA},
                      RegisterCase{"Rgbi4OnCga", Adapter::Cga, 4, 0x12, 0x55FF55},
                      RegisterCase{"Rgbi13", Adapter::Vga, 13, 0x17, 0xFFFFFF},
                      RegisterCase{"Ega16", Adapter::Vga, 16, 0x06, 0xAAAA00},
                      RegisterCase{"Ega16OnEga", Adapter::Ega, 16, 0x3F, 0xFFFFFF},
                      RegisterCase{"Ega16Mixed", Adapter::Ega, 16, 0x21, 0x5500AA},
                      RegisterCase{"Ega18", Adapter::Vga, 18, 0x38, 0x555555},
                      RegisterCase{"Mono15", Adapter::Ega, 15, 0x18, 0xFFFFFF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Palette, AllRegistersAtOnce) {
  Display d(Adapter::Ega);
  ASSERT_TRUE(d.setMode(16));
  uint8_t regs[17];
  // Counts down so that no register equals its own number: register 0 gets 63 and register 15 gets
  // 48.
  for (int i = 0; i < 16; ++i) regs[i] = uint8_t(63 - i);
  // The seventeenth byte is the overscan colour, kept in the slot after the 16 palette registers.
  regs[16] = 0x2A;
  d.setAllPaletteRegisters(regs);
  EXPECT_EQ(d.attributePalette[16], 0x2A);
  d.writePixel(0, 0, 0);
  d.writePixel(1, 0, 15);
  Frame f = d.scanOut();
  EXPECT_EQ(at(f, 0, 0), 0xFFFFFFu);   // 63
  EXPECT_EQ(at(f, 1, 0), 0x555500u);   // 48: secondary red and green
}

struct PagingCase {
  // The low byte picks the function and the high byte is its argument: low byte 0 sets the page
  // size (0 for 64 registers, 1 for 16), and low byte 1 selects the page.
  uint16_t modeBx, pageBx;
  int dacIndex;   // the colour register palette value 5 then selects
};

class DacPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(DacPaging, PaletteValueSelectsRegisterInPage) {
  const PagingCase& c = GetParam();
  Display d;
  ASSERT_TRUE(d.setMode(18));
  d.dacPaging(c.modeBx);
  d.dacPaging(c.pageBx);
  // Only the expected register is given this colour, so the pixel turns magenta when the paging
  // leads there.
  d.setDacRegister(c.dacIndex, 0x3F, 0x00, 0x3F);
  d.writePixel(0, 0, 5);
  d.setPaletteRegister(5, 0x05);
  EXPECT_EQ(at(d.scanOut(), 0, 0), 0xFF00FFu);
}

// The index is page times page size plus 5: 0x0F01 with 16-register pages is 15 * 16 + 5 = 245,
// and 0x0301 with 64-register pages is 3 * 64 + 5 = 197.
INSTANTIATE_TEST_SUITE_P(Pages, DacPaging,
                         ::testing::Values(PagingCase{0x0100, 0x0001, 5},
                                           PagingCase{0x0100, 0x0201, 37},
                                           PagingCase{0x0100, 0x0F01, 245},
                                           PagingCase{0x0000, 0x0101, 69},
                                           PagingCase{0x0000, 0x0301, 197}));

TEST(Palette, Mode19ShowsColourRegistersAndTheirDefaults) {
  Display d(Adapter::Mcga);
  ASSERT_TRUE(d.setMode(19));
  // The standard 256-colour set.
  const std::pair<int, uint32_t> defaults[] = {
      {0, 0x000000}, {1, 0x0000AA}, {6, 0xAA5500}, {15, 0xFFFFFF}, {16, 0x000000},
      {23, 0x616161}, {31, 0xFFFFFF}, {32, 0x0000FF}, {40, 0xFF0000}, {44, 0xFFFF00},
      {56, 0x7D7DFF}, {104, 0x000071}, {176, 0x000041}, {247, 0x2C3041}, {248, 0x000000},
      {255, 0x000000}};
  // Each value sits in the column of the same number, which fits because the mode is 320 pixels
  // wide.
  for (auto [v, rgb] : defaults) d.writePixel(v, 0, uint8_t(v));
  Frame f = d.scanOut();
  for (auto [v, rgb] : defaults) EXPECT_EQ(at(f, v, 0), rgb) << v;

  uint8_t regs[6] = {0x01, 0x02, 0x03, 0x3F, 0x3E, 0x3D};
  d.setDacRegisters(200, 2, regs);
  d.writePixel(0, 1, 200);
  d.writePixel(1, 1, 201);
  // A new frame is needed, as the registers were changed after the first one was taken.
  f = d.scanOut();
  EXPECT_EQ(at(f, 0, 1), rgb8(1, 2, 3));
  EXPECT_EQ(at(f, 1, 1), rgb8(0x3F, 0x3E, 0x3D));
}

TEST(Palette, DefaultsOfTheColourModes) {
  struct Expect {
    Adapter adapter;
    int mode;
    std::vector<uint32_t> rgb;   // pixel values 0, 1, ...
  };
  const Expect cases[] = {
      {Adapter::Vga, 4, {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF}},
      {Adapter::Cga, 4, {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF}},
      {Adapter::Cga, 6, {0x000000, 0xFFFFFF}},
      {Adapter::Vga, 18,
       {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA, 0x555555,
        0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF}},
      {Adapter::Ega64, 14,
       {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA, 0x555555,
        0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF}},
      {Adapter::Ega, 16, {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500}},
      {Adapter::Mcga, 17, {0x000000, 0xFFFFFF}},
      {Adapter::Vga, 66, {0x000000, 0x0000AA, 0x00AA00}},
  };
  for (const auto& c : cases) {
    Display d(c.adapter);
    ASSERT_TRUE(d.setMode(c.mode));
    // The lists may stop short of the mode's full range; only the values given are drawn and
    // compared.
    for (size_t v = 0; v < c.rgb.size(); ++v) d.writePixel(int(v), 0, uint8_t(v));
    Frame f = d.scanOut();
    for (size_t v = 0; v < c.rgb.size(); ++v)
      EXPECT_EQ(at(f, int(v), 0), c.rgb[v]) << "mode " << c.mode << " value " << v;
  }
}

TEST(Palette, AttTableMapsPixelValues) {
  Display d;
  ASSERT_TRUE(d.setMode(66));
  uint8_t table[257];
  // Byte 0 stands apart from the 256 entries, so pixel value k is looked up at k + 1. Indexing
  // from 0 would show 4 for pixel value 0 and 13 for value 3, instead of 15 and 12.
  table[0] = 4;
  for (int k = 0; k < 256; ++k) table[k + 1] = uint8_t(15 - k % 16);
  d.setDebPalette(table);
  d.writePixel(0, 0, 3);
  d.writePixel(1, 0, 0);
  Frame f = d.scanOut();
  EXPECT_EQ(at(f, 0, 0), 0xFF5555u);   // 12
  EXPECT_EQ(at(f, 1, 0), 0xFFFFFFu);   // 15
}

}  // namespace
}  // namespace pc
