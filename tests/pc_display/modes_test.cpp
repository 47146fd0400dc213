// SPDX-License-Identifier: GPL-3.0-or-later
// Which modes each adapter shows, what a mode set does, the extended-mode driver and
// user-defined modes, and the change counter the presenters watch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "helpers.h"

namespace pc {
namespace {

using testing::at;

// Checks which modes each adapter accepts, the sizes they report, what a mode set clears or keeps,
// the extended driver's and user-defined modes, and the change counter. Table-driven tests run one
// check over adapters or modes, and single tests walk one Display through a sequence of calls
// whose order carries the meaning. A refused mode set must leave the display as it was, while an
// accepted one gives a clean screen unless the keep flag is set. The counter has to rise when the
// picture may have changed and stay put for plain reads.
struct AdapterCase {
  Adapter adapter;
  std::vector<int> shown;
};

class AdapterModes : public ::testing::TestWithParam<AdapterCase> {};

TEST_P(AdapterModes, SetModeFailsForModesTheAdapterCannotShow) {
  const AdapterCase& c = GetParam();
  // The VGA list names all of these, so the refusal branch is exercised by the other adapters.
  const int all[] = {3, 4, 6, 7, 13, 14, 15, 16, 17, 18, 19, 20, 64, 66, 0x5D, 0x5E, 0x62};
  for (int m : all) {
    bool want = std::find(c.shown.begin(), c.shown.end(), m) != c.shown.end();
    Display d(c.adapter);
    // Read from the display because the starting mode depends on the adapter: 7 for Hercules, 3
    // for CGA.
    int before = d.mode();
    // A marker in the first cell: it must outlive a refused mode set and be gone after an accepted
    // one.
    d.putCell(0, 0, 'K', 0x07);
    uint64_t changes = d.changes();
    EXPECT_EQ(d.supports(m), want) << "mode " << m;
    EXPECT_EQ(d.setMode(m), want) << "mode " << m;
    if (!want) {
      EXPECT_EQ(d.mode(), before);
      EXPECT_EQ(d.cellChar(0, 0), 'K');
      // A refusal may not even count as a change, or presenters would redraw an unchanged picture.
      EXPECT_EQ(d.changes(), changes);
    } else {
      // The monochrome card answers the colour text mode with its own, a clean screen.
      EXPECT_EQ(d.mode(), m == 3 && c.adapter == Adapter::Hercules ? 7 : m);
      EXPECT_NE(d.cellChar(0, 0), 'K') << "mode " << m;
    }
  }
}

// Hercules lists 3 because the request succeeds, although the display then reports mode 7.
INSTANTIATE_TEST_SUITE_P(
    Adapters, AdapterModes,
    ::testing::Values(
        AdapterCase{Adapter::Vga, {3, 4, 6, 7, 13, 14, 15, 16, 17, 18, 19, 20, 64, 66, 0x5D, 0x5E, 0x62}},
        AdapterCase{Adapter::Ega, {3, 4, 6, 13, 14, 15, 16}},
        AdapterCase{Adapter::Ega64, {3, 4, 6, 13, 14}},
        AdapterCase{Adapter::Mcga, {3, 4, 6, 17, 19}},
        AdapterCase{Adapter::Cga, {3, 4, 6}},
        AdapterCase{Adapter::Hercules, {3, 7}}));

TEST(AdapterNames, AnyCaseUnknownIsVga) {
  EXPECT_EQ(adapterFromName("HERC"), Adapter::Hercules);
  EXPECT_EQ(adapterFromName("Ega64"), Adapter::Ega64);
  EXPECT_EQ(adapterFromName("ega"), Adapter::Ega);
  EXPECT_EQ(adapterFromName("mcga"), Adapter::Mcga);
  EXPECT_EQ(adapterFromName("cGa"), Adapter::Cga);
  // A name that matches no adapter falls back to VGA and is not an error.
  EXPECT_EQ(adapterFromName("svga"), Adapter::Vga);
  EXPECT_EQ(Display(Adapter::Hercules).mode(), 7);
  EXPECT_EQ(Display(Adapter::Cga).mode(), 3);
}

struct GeometryCase {
  int mode;
  // Width is columns times 8 except in mode 1, whose 40 columns spread over 640 pixels. Height
  // over font height gives the rows: 350 / 14 = 25 and 480 / 16 = 30, while 600 / 16 leaves half a
  // cell over.
  int width, height, colours, columns, fontHeight;
  bool text;
};

class ModeGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(ModeGeometry, SizesColoursAndCells) {
  const GeometryCase& c = GetParam();
  Display d;
  ASSERT_TRUE(d.setMode(c.mode));
  EXPECT_EQ(d.width(), c.width);
  EXPECT_EQ(d.height(), c.height);
  EXPECT_EQ(d.colours(), c.colours);
  EXPECT_EQ(d.textColumns(), c.columns);
  EXPECT_EQ(d.cellFont().height, c.fontHeight);
  EXPECT_EQ(d.isText(), c.text);
  Frame f = d.scanOut();
  EXPECT_EQ(f.width, c.width);
  EXPECT_EQ(f.height, c.height);
  // Lookups index rgb as y * width + x, so the vector must hold exactly width times height
  // entries.
  EXPECT_EQ(f.rgb.size(), size_t(c.width) * size_t(c.height));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeGeometry,
    ::testing::Values(GeometryCase{1, 640, 400, 16, 40, 16, true},
                      GeometryCase{3, 640, 400, 16, 80, 16, true},
                      GeometryCase{7, 640, 400, 2, 80, 16, true},
                      GeometryCase{4, 320, 200, 4, 40, 8, false},
                      GeometryCase{6, 640, 200, 2, 80, 8, false},
                      GeometryCase{13, 320, 200, 16, 40, 8, false},
                      GeometryCase{14, 640, 200, 16, 80, 8, false},
                      GeometryCase{15, 640, 350, 2, 80, 14, false},
                      GeometryCase{16, 640, 350, 16, 80, 14, false},
                      GeometryCase{17, 640, 480, 2, 80, 16, false},
                      GeometryCase{18, 640, 480, 16, 80, 16, false},
                      GeometryCase{19, 320, 200, 256, 40, 8, false},
                      GeometryCase{20, 640, 480, 256, 80, 16, false},
                      GeometryCase{64, 640, 400, 2, 80, 16, false},
                      GeometryCase{66, 640, 400, 16, 80, 16, false},
                      GeometryCase{0x5D, 640, 480, 256, 80, 16, false},
                      GeometryCase{0x5E, 800, 600, 256, 100, 16, false},
                      GeometryCase{0x62, 1024, 768, 256, 128, 16, false}));

TEST(ModeSet, ClearsMemoryUnlessBit7) {
  Display d;
  ASSERT_TRUE(d.setMode(18));
  d.writePixel(10, 10, 9);
  // Bit 7 is a flag and not part of the mode number: 0x92 keeps memory, and mode() still reports
  // 18.
  ASSERT_TRUE(d.setMode(0x80 | 18));
  EXPECT_EQ(d.mode(), 18);
  EXPECT_EQ(d.readPixel(10, 10), 9);
  ASSERT_TRUE(d.setMode(18));
  EXPECT_EQ(d.readPixel(10, 10), 0);
  ASSERT_TRUE(d.setMode(3));
  // A cleared text screen is blanks with attribute 0x07, not zero bytes.
  EXPECT_EQ(d.cellChar(0, 0), ' ');
  EXPECT_EQ(d.cellAttribute(0, 0), 0x07);
  d.setCursor(5, 5);
  ASSERT_TRUE(d.setMode(3));
  // The mode set also homes the cursor, which was at row 5.
  EXPECT_EQ(d.cursorRow(), 0);
}

TEST(ModeSet, ClearingVideoMemoryKeepsModeAndRegisters) {
  // Every graphics layout goes black, and what the mode set loaded stays as it was.
  for (const int mode : {4, 6, 14, 16, 18, 19, 64, 66, 0x5D}) {
    Display d;
    ASSERT_TRUE(d.setMode(mode)) << mode;
    d.setPaletteRegister(1, 0x3F);
    d.writePixel(3, 5, 1);
    // The far corner shows that the clear reaches the end of the visible memory, not just its
    // first bank or plane row.
    d.writePixel(d.width() - 1, d.height() - 1, 1);
    d.out(0x3CE, 8);
    // Column 3 is bit 0x10 of its byte, outside mask 0x0F, so in the planar modes a clear that
    // went through the masked write path would leave that pixel lit.
    d.out(0x3CF, 0x0F);   // a bit mask the clear must not disturb
    const uint64_t before = d.changes();
    d.clearVideoMemory();
    EXPECT_GT(d.changes(), before) << mode;
    EXPECT_EQ(d.mode(), mode);
    EXPECT_EQ(d.readPixel(3, 5), 0) << mode;
    EXPECT_EQ(d.readPixel(d.width() - 1, d.height() - 1), 0) << mode;
    EXPECT_EQ(d.gc[8], 0x0F) << mode;
    // The mask is still 0x0F here, so in the planar modes writePixel must draw column 3 regardless
    // of what the register holds.
    d.writePixel(3, 5, 1);   // and drawing goes on as before
    const Frame f = d.scanOut();
    // Compares with pixel (0, 0), which is background, because the colour shown for value 1
    // differs from mode to mode.
    EXPECT_NE(f.rgb[size_t(5) * size_t(f.width) + 3], f.rgb[0]) << mode;
  }
}

TEST(ExtendedDriver, ReportsItsModesAndDrawsRows) {
  Display d;
  ASSERT_TRUE(d.driverPresent());
  const auto& modes = d.driverModes();
  // Asserted because the loop below indexes three entries.
  ASSERT_EQ(modes.size(), 3u);
  const int sizes[3][2] = {{640, 480}, {800, 600}, {1024, 768}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(modes[i].columns, sizes[i][0]);
    EXPECT_EQ(modes[i].rows, sizes[i][1]);
    EXPECT_EQ(modes[i].colours, 256);
    EXPECT_GE(modes[i].mode, 20);
  }
  ASSERT_TRUE(d.setMode(modes[1].mode));
  d.setDacRegister(7, 0x3F, 0x3F, 0);
  // The column range includes both ends, so 797 to 801 takes five bytes. Columns 797 and 798 get
  // 7, column 799 gets 0, and the last two bytes fall beyond column 799 and are dropped.
  const uint8_t row[5] = {7, 7, 0, 7, 7};
  d.driverDrawRow(599, 797, 801, row);   // runs off the right edge
  d.driverDrawRow(600, 0, 4, row);       // below the last row: nothing
  Frame f = d.scanOut();
  EXPECT_EQ(at(f, 797, 599), 0xFFFF00u);
  EXPECT_EQ(at(f, 798, 599), 0xFFFF00u);
  EXPECT_EQ(at(f, 799, 599), 0x000000u);
  // Two and not three: column 799 was drawn too, but with value 0, which is black.
  EXPECT_EQ(testing::countNot(f, 0), 2);
  EXPECT_EQ(d.readPixel(798, 599), 7);
}

TEST(ExtendedDriver, AbsentDriverLeavesOnlyTheUserMode) {
  // The second argument leaves the extended driver out. Mode 20 still works with its default size
  // of 640 by 480 in 256 colours.
  Display d(Adapter::Vga, false);
  EXPECT_FALSE(d.driverPresent());
  EXPECT_TRUE(d.driverModes().empty());
  EXPECT_FALSE(d.setMode(0x5D));
  EXPECT_TRUE(d.setMode(20));
  EXPECT_EQ(d.width(), 640);
  EXPECT_EQ(d.colours(), 256);
  // Other adapters carry no extended modes at all.
  EXPECT_FALSE(Display(Adapter::Ega).driverPresent());
  EXPECT_FALSE(Display(Adapter::Ega).setMode(20));
}

TEST(UserModes, DefinedSizeAndColours) {
  Display d(Adapter::Vga, false);
  // The fields are mode number, width, height and colours. Definitions that aren't accepted report
  // nothing here; they show only later, when setMode fails or gives the standard mode. This one
  // replaces the default mode 20.
  d.defineUserMode({20, 320, 240, 16});
  d.defineUserMode({100, 1280, 1024, 256});
  d.defineUserMode({64, 800, 600, 256});     // the card's own mode 64 stays
  d.defineUserMode({19 , 800, 600, 256});    // below 20: not a user mode
  d.defineUserMode({200, 1, 1, 2});          // two colours: refused
  d.defineUserMode({201, 65535, 65535, 256}); // no card shows that
  ASSERT_TRUE(d.setMode(20));
  EXPECT_EQ(d.width(), 320);
  EXPECT_EQ(d.height(), 240);
  EXPECT_EQ(d.colours(), 16);
  // 16 colours go through the palette registers like the planar modes.
  d.writePixel(319, 239, 12);
  EXPECT_EQ(at(d.scanOut(), 319, 239), 0xFF5555u);
  d.setPaletteRegister(12, 0x3F);
  // The stored pixel is still 12; only its palette register changed, so the same pixel turns
  // white.
  EXPECT_EQ(at(d.scanOut(), 319, 239), 0xFFFFFFu);
  ASSERT_TRUE(d.setMode(100));
  EXPECT_EQ(d.width(), 1280);
  ASSERT_TRUE(d.setMode(64));
  EXPECT_EQ(d.colours(), 2);
  ASSERT_TRUE(d.setMode(19));
  EXPECT_EQ(d.width(), 320);
  EXPECT_FALSE(d.setMode(200));
  EXPECT_FALSE(d.setMode(201));
  // Never defined, so it is refused like the two rejected definitions.
  EXPECT_FALSE(d.setMode(21));
  // The three failed calls in a row leave mode 19 active.
  EXPECT_EQ(d.mode(), 19);
}

TEST(Changes, EveryCallThatCanAlterThePictureCounts) {
  Display d;
  ASSERT_TRUE(d.setMode(18));
  // Sized for the calls below: 16 palette registers plus the overscan entry, one colour triple
  // that also serves as a one-pixel row, and a 257-byte table.
  uint8_t regs[17] = {}, rgb[3] = {1, 2, 3}, table[257] = {};
  // All entries run in order on the same display in mode 18.
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"writePixel", [&] { d.writePixel(1, 1, 1); }},
      {"writeRun", [&] { d.writeRun(1, 1, 20, 2); }},
      {"write", [&] { d.write(0xA0000, 1); }},
      {"out", [&] { d.out(0x3C5, 1); }},
      {"teletype", [&] { d.teletype('A', 3); }},
      {"setPaletteRegister", [&] { d.setPaletteRegister(1, 1); }},
      {"setOverscan", [&] { d.setOverscan(1); }},
      {"setAllPaletteRegisters", [&] { d.setAllPaletteRegisters(regs); }},
      {"setDacRegisters", [&] { d.setDacRegisters(0, 1, rgb); }},
      {"setDacRegister", [&] { d.setDacRegister(0, 1, 1, 1); }},
      {"dacPaging", [&] { d.dacPaging(0x0001); }},
      {"setDebPalette", [&] { d.setDebPalette(table); }},
      {"driverDrawRow", [&] { d.driverDrawRow(0, 0, 0, rgb); }},
      {"setMode", [&] { d.setMode(18); }},
  };
  for (const auto& [name, call] : calls) {
    uint64_t before = d.changes();
    call();
    // Tests for greater, not for plus one, so a call is free to raise the counter several times.
    EXPECT_GT(d.changes(), before) << name;
  }
  // putCell is tried in a text mode, separately from the table.
  ASSERT_TRUE(d.setMode(3));
  uint64_t before = d.changes();
  d.putCell(3, 3, 'x', 0x07);
  EXPECT_GT(d.changes(), before);
  before = d.changes();
  (void)d.scanOut();
  (void)d.visibleText();
  (void)d.readPixel(0, 0);
  // Moving the cursor is not a change, just like the three reads above it; the counter must stay
  // exactly equal.
  d.setCursor(3, 3);
  EXPECT_EQ(d.changes(), before);
}

}  // namespace
}  // namespace pc
