// SPDX-License-Identifier: GPL-3.0-or-later
// Video memory as the viewer's row writers address it: each layout puts a pixel where the
// monitor shows it, with the colour the mode's palette gives, and nowhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "helpers.h"

namespace pc {
namespace {

using testing::at;
using testing::countNot;

// Checks that writes made straight to video memory and through the hardware ports end up as the
// right pixels, bytes and colours. Parameterised tests take a small case record, build a fresh
// Display, set a mode, adjust ports, write, and then look at the result through scanOut,
// readPixel, port reads or the raw ram and planes arrays. The order matters: a mode set reloads
// registers such as the write mode, so port changes come after it, and a Hercules display has to
// leave text before its pixels count. No Display is shared between tests.
struct MemoryCase {
  const char* name;
  Adapter adapter;
  int mode;
  int x, y;
  uint8_t value;
  uint32_t rgb;
};

// Turns a pixel position into the address and bit its mode uses, without calling writePixel, so
// the layout is worked out independently of the code under test. In mode 4, (5, 3) is bank 1, row
// 1, byte 1, hence 0xB8000 + 0x2000 + 80 + 1 = 0xBA051, with shift 4. A mode not listed writes
// nothing, and the caller then fails because it counts no lit pixel.
void writeLikeRowWriter(Display& d, int mode, int x, int y, uint8_t v) {
  switch (mode) {
    case 4:
      // Four pixels share a byte with the leftmost in the top two bits, so x % 4 of 0, 1, 2, 3
      // gives shifts 6, 4, 2, 0.
      testing::setBit(d, 0xB8000 + (y % 2) * 0x2000 + (y / 2) * 80 + x / 4, 6 - 2 * (x % 4), 2, v);
      break;
    case 6:
      testing::setBit(d, 0xB8000 + (y % 2) * 0x2000 + (y / 2) * 80 + x / 8, 7 - x % 8, 1, v);
      break;
    case 7:
      // Four banks instead of two, and 90 bytes a row because 720 pixels are packed eight to a
      // byte. Pixel (10, 5) is bank 1, row 1, byte 1: 0xB205B, bit 5.
      testing::setBit(d, 0xB0000 + (y % 4) * 0x2000 + (y / 4) * 90 + x / 8, 7 - x % 8, 1, v);
      break;
    case 13: testing::planarPixel(d, 40, x, y, v); break;
    case 14: case 15: case 16: case 17: case 18: testing::planarPixel(d, 80, x, y, v); break;
    // One byte per pixel and no interleave: (100, 50) is offset 50 * 320 + 100 = 16100.
    case 19: d.write(0xA0000 + y * 320 + x, v); break;
    case 64:
      testing::setBit(d, 0xB8000 + (y % 4) * 0x2000 + (y / 4) * 80 + x / 8, 7 - x % 8, 1, v);
      break;
    // Four one-bit planes lie 32 KiB apart and share one offset. The largest offset, 3 * 0x2000 +
    // 99 * 80 + 79 = 0x7F3F, stays below 0x8000, so a pixel cannot run into the next plane.
    case 66: {
      const uint32_t planes[4] = {0xA0000, 0xA8000, 0xB0000, 0xB8000};
      uint32_t o = (y % 4) * 0x2000 + (y / 4) * 80 + x / 8;
      // Bit p of the colour goes to plane p, the shift binding tighter than the mask. Value 9
      // therefore sets the bit in planes 0 and 3 and clears it in 1 and 2.
      for (int p = 0; p < 4; ++p) testing::setBit(d, planes[p] + o, 7 - x % 8, 1, v >> p & 1);
      break;
    }
  }
}

class VideoMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(VideoMemory, PixelShowsAtItsPlaceOnly) {
  const MemoryCase& c = GetParam();
  Display d(c.adapter);
  ASSERT_TRUE(d.setMode(c.mode));
  if (c.mode == 7) {
    std::fill(d.ram.begin(), d.ram.end(), 0);   // the text blanks would show as stripes
    // The mode set leaves mode 7 in text, so the switch has to come before the pixel is scanned
    // out as graphics.
    testing::herculesGraphics(d);
  }
  writeLikeRowWriter(d, c.mode, c.x, c.y, c.value);
  Frame f = d.scanOut();
  // The sizes are asserted before the pixel lookup because at() indexes the frame without a bounds
  // check.
  ASSERT_EQ(f.width, d.width());
  ASSERT_EQ(f.height, d.height());
  EXPECT_EQ(at(f, c.x, c.y), c.rgb) << std::hex << at(f, c.x, c.y);
  // Exactly one lit pixel: a write that also hit another bank, plane row or neighbouring bit would
  // raise the count even with the right colour at the right place.
  EXPECT_EQ(countNot(f, 0x000000), 1);
  // The two-colour planar modes are compared on bit 0 alone; the other modes must return the whole
  // value.
  EXPECT_EQ(d.readPixel(c.x, c.y), c.mode == 15 || c.mode == 17 ? (c.value & 1) : c.value);
}

// Positions are mostly off byte boundaries or at the far corner, where a wrong shift or row length
// shows. For Ega320, x = 300 is byte 37 of the row with mask 0x80 >> 4 = 0x08.
INSTANTIATE_TEST_SUITE_P(
    Layouts, VideoMemory,
    ::testing::Values(
        MemoryCase{"Cga4Colour", Adapter::Vga, 4, 5, 3, 2, 0xFF55FF},
        MemoryCase{"Cga4OnCga", Adapter::Cga, 4, 318, 199, 1, 0x55FFFF},
        MemoryCase{"Cga2Colour", Adapter::Vga, 6, 9, 2, 1, 0xFFFFFF},
        MemoryCase{"Cga2LastPixel", Adapter::Cga, 6, 639, 199, 1, 0xFFFFFF},
        MemoryCase{"Hercules", Adapter::Hercules, 7, 10, 5, 1, 0xFFFFFF},
        MemoryCase{"HerculesOnVga", Adapter::Vga, 7, 719, 347, 1, 0xFFFFFF},
        MemoryCase{"Ega320", Adapter::Vga, 13, 300, 150, 1, 0x0000AA},
        MemoryCase{"Ega200", Adapter::Vga, 14, 13, 7, 14, 0xFFFF55},
        MemoryCase{"Ega200OnEga", Adapter::Ega, 14, 600, 190, 14, 0xFFFF55},
        MemoryCase{"EgaMono", Adapter::Vga, 15, 20, 300, 1, 0xAAAAAA},
        MemoryCase{"Ega350", Adapter::Vga, 16, 21, 349, 6, 0xAA5500},
        MemoryCase{"Ega350OnEga", Adapter::Ega, 16, 22, 100, 9, 0x5555FF},
        MemoryCase{"Mcga2", Adapter::Mcga, 17, 639, 479, 1, 0xFFFFFF},
        MemoryCase{"Vga16", Adapter::Vga, 18, 333, 477, 12, 0xFF5555},
        MemoryCase{"Mcga256", Adapter::Vga, 19, 100, 50, 40, 0xFF0000},
        MemoryCase{"Mcga256OnMcga", Adapter::Mcga, 19, 319, 199, 15, 0xFFFFFF},
        MemoryCase{"Att2", Adapter::Vga, 64, 17, 6, 1, 0xFFFFFF},
        MemoryCase{"Att16", Adapter::Vga, 66, 3, 7, 9, 0x5555FF},
        MemoryCase{"Att16LastRow", Adapter::Vga, 66, 638, 399, 14, 0xFFFF55}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows of the interleaved layouts land in their bank: y mod banks picks the 8 KiB bank,
// y div banks the row inside it.
struct InterleaveCase {
  int mode;
  int y;
  // Byte that must hold pixel (0, y).
  uint32_t address;
};

class Interleave : public ::testing::TestWithParam<InterleaveCase> {};

// Goes the opposite way to PixelShowsAtItsPlaceOnly: writePixel draws, and the test finds the byte
// it touched.
TEST_P(Interleave, RowLandsAtItsBankAddress) {
  const InterleaveCase& c = GetParam();
  Display d;
  ASSERT_TRUE(d.setMode(c.mode));
  std::fill(d.ram.begin(), d.ram.end(), 0);   // mode 7 leaves its text blanks behind
  if (c.mode == 7) testing::herculesGraphics(d);
  d.writePixel(0, c.y, 1);
  // The leftmost pixel with value 1 is 01 in the top two bits in mode 4, so 0x40, and the single
  // top bit in the other modes, so 0x80.
  EXPECT_EQ(d.read(c.address), c.mode == 4 ? 0x40 : 0x80);
  int nonZero = 0;
  // Walks the whole 128 KiB window, ram[0] standing for address 0xA0000, so a second copy in any
  // other bank is noticed.
  for (uint32_t a = 0xA0000; a < 0xC0000; ++a) nonZero += d.ram[a - 0xA0000] != 0;
  EXPECT_EQ(nonZero, 1);
}

// Covers each bank and the last row. Mode 7, y = 347 gives bank 347 % 4 = 3 and row 347 / 4 = 86;
// mode 64, y = 6 gives bank 2 and row 1, hence 0xB8000 + 0x4000 + 80 = 0xBC050.
INSTANTIATE_TEST_SUITE_P(
    Banks, Interleave,
    ::testing::Values(InterleaveCase{6, 0, 0xB8000}, InterleaveCase{6, 1, 0xBA000},
                      InterleaveCase{6, 2, 0xB8050}, InterleaveCase{6, 199, 0xBA000 + 99 * 80},
                      InterleaveCase{4, 3, 0xBA050}, InterleaveCase{7, 0, 0xB0000},
                      InterleaveCase{7, 1, 0xB2000}, InterleaveCase{7, 2, 0xB4000},
                      InterleaveCase{7, 3, 0xB6000}, InterleaveCase{7, 4, 0xB005A},
                      InterleaveCase{7, 347, 0xB6000 + 86 * 90}, InterleaveCase{64, 6, 0xBC050},
                      InterleaveCase{64, 399, 0xBE000 + 99 * 80}));

// ------------------------------------------------------------ the graphics controller

class GraphicsController : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(d.setMode(18)); }
  // The index port selects the register the data port then reaches. The selection stays in place
  // afterwards, so a later access to 3CFh goes to the last index set.
  void gcSet(uint8_t index, uint8_t value) {
    d.out(0x3CE, index);
    d.out(0x3CF, value);
  }
  // Stores into the planes directly, past the map mask, write mode and latches, so the starting
  // bytes don't depend on the logic being tested.
  void fillByte(uint32_t off, const uint8_t (&p)[4]) {
    for (int i = 0; i < 4; ++i) d.planes[i][off] = p[i];
  }
  Display d;
};

TEST_F(GraphicsController, WriteMode2WithBitMaskChangesOnlyTheMaskedPixel) {
  for (int x = 0; x < 16; ++x) d.writePixel(x, 10, 5);
  // Mask 0x80 >> 3 = 0x10 at byte 800. Colours 5 (0101) and 10 (1010) differ in all four planes,
  // so each plane must change at pixel 3, while the seven pixels beside it come back from the
  // latches that the helper's read loaded.
  testing::planarPixel(d, 80, 3, 10, 10);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(d.readPixel(x, 10), x == 3 ? 10 : 5) << x;
  // The row writer leaves write mode 2 behind; the next mode set restores the default.
  d.out(0x3CE, 5);
  EXPECT_EQ(d.in(0x3CF), 2);
  ASSERT_TRUE(d.setMode(18));
  EXPECT_EQ(d.in(0x3CF), 0);
}

struct GcCase {
  const char* name;
  uint8_t regs[9];     // graphics controller 0-8
  uint8_t mapMask;
  uint8_t latched[4];  // plane bytes read into the latches first
  // The byte the processor writes. In write modes 0 and 3 it is data or a mask to be rotated; in
  // mode 2 its low four bits are a colour, one bit per plane.
  uint8_t value;
  uint8_t expect[4];
};

// Adds the parameter interface to a fixture that is already a Test; TestWithParam would bring in a
// second Test base.
class GraphicsControllerWrite : public GraphicsController,
                                public ::testing::WithParamInterface<GcCase> {};

// Runs one write through the whole pipeline. For Mode2Colour, value 9 with mask 0x81 gives plane 0
// the byte 0x81, while plane 2 has colour bit 0 and latch 0xFF and so keeps 0x7E.
TEST_P(GraphicsControllerWrite, CombinesDataLatchesAndMasks) {
  const GcCase& c = GetParam();
  // Latches from one byte, written to the next: what is kept comes from the latches.
  fillByte(100, c.latched);
  (void)d.read(0xA0000 + 100);
  // Set after the latching read, so that read runs with the registers of a plain mode 18 and the
  // latches must survive the port writes.
  for (uint8_t i = 0; i < 9; ++i) gcSet(i, c.regs[i]);
  d.out(0x3C4, 2);
  d.out(0x3C5, c.mapMask);
  // In the mode 3 case 0x03 rotated right by 4 is 0x30, and with bit mask 0xF0 it stays 0x30.
  // Planes 1 and 2 take set/reset ones there, and plane 3 drops those bits from its latch: 0xFF
  // becomes 0xCF.
  d.write(0xA0000 + 101, c.value);
  // Byte 101 starts at zero after the mode set, so a plane the map mask skips must still be 0 and
  // not its latch value.
  for (int p = 0; p < 4; ++p) EXPECT_EQ(d.planes[p][101], c.expect[p]) << "plane " << p;
}

//                      sr    esr  cc   rot   rm  mode  misc dc    mask
INSTANTIATE_TEST_SUITE_P(
    Modes, GraphicsControllerWrite,
    ::testing::Values(
        GcCase{"Mode0Plain", {0, 0, 0, 0, 0, 0, 5, 0x0F, 0xFF}, 0x0F, {1, 2, 3, 4}, 0xA5,
               {0xA5, 0xA5, 0xA5, 0xA5}},
        GcCase{"Mode0SetReset", {0x05, 0x0F, 0, 0, 0, 0, 5, 0x0F, 0xFF}, 0x0F, {0, 0, 0, 0}, 0x12,
               {0xFF, 0x00, 0xFF, 0x00}},
        GcCase{"Mode0PartialSetReset", {0x01, 0x03, 0, 0, 0, 0, 5, 0x0F, 0xFF}, 0x0F, {0, 0, 0, 0},
               0x3C, {0xFF, 0x00, 0x3C, 0x3C}},
        GcCase{"Mode0Rotate", {0, 0, 0, 0x03, 0, 0, 5, 0x0F, 0xFF}, 0x0F, {0, 0, 0, 0}, 0x01,
               {0x20, 0x20, 0x20, 0x20}},
        GcCase{"Mode0AndLatch", {0, 0, 0, 0x08, 0, 0, 5, 0x0F, 0xFF}, 0x0F, {0xF0, 0x0F, 0xFF, 0},
               0x3C, {0x30, 0x0C, 0x3C, 0x00}},
        GcCase{"Mode0OrLatch", {0, 0, 0, 0x10, 0, 0, 5, 0x0F, 0xFF}, 0x0F, {0xF0, 0x0F, 0xFF, 0},
               0x3C, {0xFC, 0x3F, 0xFF, 0x3C}},
        GcCase{"Mode0XorLatch", {0, 0, 0, 0x18, 0, 0, 5, 0x0F, 0xFF}, 0x0F, {0xF0, 0x0F, 0xFF, 0},
               0x3C, {0xCC, 0x33, 0xC3, 0x3C}},
        GcCase{"Mode0BitMaskKeepsLatch", {0, 0, 0, 0, 0, 0, 5, 0x0F, 0x0F}, 0x0F,
               {0xAA, 0xAA, 0xAA, 0xAA}, 0x00, {0xA0, 0xA0, 0xA0, 0xA0}},
        GcCase{"MapMaskSkipsPlanes", {0, 0, 0, 0, 0, 0, 5, 0x0F, 0xFF}, 0x05, {1, 2, 3, 4}, 0x77,
               {0x77, 0, 0x77, 0}},
        GcCase{"Mode1CopiesLatches", {0, 0, 0, 0, 0, 1, 5, 0x0F, 0x00}, 0x0F, {1, 2, 3, 4}, 0x00,
               {1, 2, 3, 4}},
        GcCase{"Mode2Colour", {0, 0, 0, 0, 0, 2, 5, 0x0F, 0x81}, 0x0F, {0, 0, 0xFF, 0xFF}, 0x09,
               {0x81, 0x00, 0x7E, 0xFF}},
        GcCase{"Mode2Xor", {0, 0, 0, 0x18, 0, 2, 5, 0x0F, 0xFF}, 0x0F, {0x0F, 0, 0, 0}, 0x01,
               {0xF0, 0, 0, 0}},
        GcCase{"Mode3SetResetThroughRotatedMask", {0x06, 0, 0, 0x04, 0, 3, 5, 0x0F, 0xF0}, 0x0F,
               {0, 0, 0, 0xFF}, 0x03, {0x00, 0x30, 0x30, 0xCF}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicsController, ReadMapSelectAndColourCompare) {
  const uint8_t bytes[4] = {0x11, 0x22, 0x44, 0x88};
  fillByte(7, bytes);
  // In read mode 0 register 4 chooses which plane a read returns. The four bytes share no set bit,
  // so a wrong plane cannot pass.
  for (uint8_t p = 0; p < 4; ++p) {
    gcSet(4, p);
    EXPECT_EQ(d.read(0xA0007), bytes[p]);
  }
  // Read mode 1: bits whose colour equals colour compare (here colour 2 = plane 1 only).
  gcSet(5, 0x08);
  gcSet(2, 0x02);
  // All four planes take part in the comparison. Only bits 5 and 1 have plane 1 set and the others
  // clear, which is 0x22.
  gcSet(7, 0x0F);
  EXPECT_EQ(d.read(0xA0007), 0x22);
  gcSet(7, 0x02);   // only plane 1 counts
  EXPECT_EQ(d.read(0xA0007), 0x22);
  gcSet(7, 0x00);   // nothing counts: every bit matches
  EXPECT_EQ(d.read(0xA0007), 0xFF);
}

// ------------------------------------------------------------ attribute controller and DAC ports

TEST(VgaPorts, AttributeAndColourRegistersThroughPorts) {
  Display d;
  ASSERT_TRUE(d.setMode(18));
  d.writePixel(0, 0, 2);
  (void)d.in(0x3DA);   // the next 3C0h write is an index
  d.out(0x3C0, 0x02);
  d.out(0x3C0, 0x30);   // palette register 2 selects colour register 48
  // Port 3C8h sets the write index; three data bytes then fill red, green and blue before the
  // index advances.
  d.out(0x3C8, 48);
  for (uint8_t v : {0x3F, 0x20, 0x00}) d.out(0x3C9, v);
  d.out(0x3C9, 0x11);   // the index moved on to 49
  EXPECT_EQ(d.dac[49][0], 0x11);
  // Six-bit levels widen to eight by repeating their top bits: 0x3F becomes 0xFF and 0x20 becomes
  // 0x80 | 0x02 = 0x82.
  EXPECT_EQ(at(d.scanOut(), 0, 0), 0xFF8200u);
  // Reading has its own index port, and it starts again at red although the last write stopped
  // after one component of register 49.
  d.out(0x3C7, 48);
  EXPECT_EQ(d.in(0x3C9), 0x3F);
  EXPECT_EQ(d.in(0x3C9), 0x20);
  EXPECT_EQ(d.in(0x3C9), 0x00);
  // Sequencer and graphics controller registers read back.
  d.out(0x3C4, 2);
  d.out(0x3C5, 0x0A);
  EXPECT_EQ(d.in(0x3C5), 0x0A);
  d.out(0x3CE, 8);
  d.out(0x3CF, 0x42);
  EXPECT_EQ(d.in(0x3CF), 0x42);
}

// ------------------------------------------------------------ Hercules ports

struct HerculesCase {
  uint8_t config, control;
  bool graphics;
  // Start of the page shown; not looked at when graphics is false.
  uint32_t page;
};

class HerculesPorts : public ::testing::TestWithParam<HerculesCase> {};

TEST_P(HerculesPorts, GraphicsNeedsConfigAndModeControl) {
  const HerculesCase& c = GetParam();
  Display d(Adapter::Hercules);
  ASSERT_TRUE(d.setMode(7));
  // Both pages are filled before the switch, so the memory has to survive it. One pixel in page 0
  // against two in page 1 lets the count tell which page is shown.
  std::fill(d.ram.begin(), d.ram.end(), 0);
  d.write(0xB0000, 0x80);   // top-left pixel of page 0 (or 'Ç' in text)
  d.write(0xB8000, 0xC0);   // two pixels of page 1
  d.out(0x3BF, c.config);
  d.out(0x3B8, c.control);
  EXPECT_EQ(d.isText(), !c.graphics);
  if (!c.graphics) {
    EXPECT_EQ(d.width(), 640);
    return;
  }
  EXPECT_EQ(d.width(), 720);
  EXPECT_EQ(d.height(), 348);
  Frame f = d.scanOut();
  EXPECT_EQ(at(f, 0, 0), 0xFFFFFFu);
  EXPECT_EQ(at(f, 1, 0), c.page == 0xB8000 ? 0xFFFFFFu : 0u);
  EXPECT_EQ(countNot(f, 0), c.page == 0xB8000 ? 2 : 1);
}

// The first two cases each lack one half: 0x00 does not permit graphics, and 0x28 has bit 1, the
// graphics request, clear. Bit 7 of the control value picks the second page, here with
// configuration 0x01 as well as 0x03.
INSTANTIATE_TEST_SUITE_P(
    Switches, HerculesPorts,
    ::testing::Values(HerculesCase{0x00, 0x0A, false, 0}, HerculesCase{0x01, 0x28, false, 0},
                      HerculesCase{0x01, 0x0A, true, 0xB0000},
                      HerculesCase{0x03, 0x8A, true, 0xB8000},
                      HerculesCase{0x01, 0x8A, true, 0xB8000}));

TEST(HerculesPortsDisplay, VideoOffShowsBlackAndHelperSwitchesBothWays) {
  Display d(Adapter::Hercules);
  d.putCell(0, 0, 'A', 0x07);
  // Clears the video enable bit, so the frame is black although the cell still holds a letter.
  d.out(0x3B8, 0x00);
  EXPECT_EQ(countNot(d.scanOut(), 0), 0);
  // Text cells and graphics share this memory, so a leftover cell would add pixels to the count
  // below.
  std::fill(d.ram.begin(), d.ram.end(), 0);
  d.setHerculesGraphics(true);
  EXPECT_FALSE(d.isText());
  d.writePixel(5, 5, 1);
  EXPECT_EQ(countNot(d.scanOut(), 0), 1);
  d.setHerculesGraphics(false);
  EXPECT_TRUE(d.isText());
  d.putCell(0, 0, 'A', 0x07);
  // Only asks for some lit pixels, since their number depends on the glyph. It also shows that
  // leaving graphics turns the picture back on.
  EXPECT_GT(countNot(d.scanOut(), 0), 0);
}

}  // namespace
}  // namespace pc
