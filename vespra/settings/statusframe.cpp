// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/settings/statusframe.h"

#include <string>

#include "vespra/console/support.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// Code page 437 frame characters.
constexpr char kSingle = char(196), kDouble = char(205), kVertical = char(186);
constexpr char kTopLeft = char(201), kTopRight = char(187), kBottomLeft = char(200),
               kBottomRight = char(188), kDegree = char(248);

// n must not be negative: as a size_t it would become a huge length.
std::string run(char c, int n) { return std::string(size_t(n), c); }

// One box line of a given outer width: its two corners (or sides) and what lies between.
std::string boxTop(int width) { return kTopLeft + run(kDouble, width - 2) + kTopRight; }
std::string boxBottom(int width) { return kBottomLeft + run(kDouble, width - 2) + kBottomRight; }
// The width counts both sides, so boxSide(20) has 18 blanks between them.
std::string boxSide(int width) { return kVertical + std::string(size_t(width - 2), ' ') + kVertical; }

// The three boxes of rows 3-7 and the two of rows 8-12, one text row at a time.
std::string upperBoxes(std::string (*line)(int)) { return line(20) + " " + line(34) + " " + line(23); }
// The widths add up to 79 on both levels (20+1+34+1+23 and 55+1+23), so the right-hand boxes both
// start at column 57.
std::string lowerBoxes(std::string (*line)(int)) { return line(55) + " " + line(23); }

struct Label {
  int row, column;
  const char* text;
};
// Rows and columns count from 1. Labels start two columns right of their box's left side; the
// switch labels end at columns 63 and 73, short of the flags that showOptionFlags prints at 65 and
// 75.
constexpr Label kLabels[] = {
    {4, 3, "Date:"},           {5, 3, "Time:"},  {6, 3, "Zone:"},
    {4, 24, "Julian day......"}, {5, 24, "Universal Time......."}, {6, 24, "Local Sidereal Time.."},
    {4, 59, "Field width..."}, {5, 59, "RA........"}, {6, 59, "DEC......."},
    {9, 3, "City......."},     {10, 3, "Latitude..."}, {11, 3, "Longitude.."},
    {9, 59, "Cons:"},          {9, 69, "Tags:"},
    {10, 59, "NGCs:"},         {10, 69, "Lbls:"},
    {11, 59, "Plns:"},         {11, 69, "DSTm:"},
};

}  // namespace

void drawStatusFrame() {
  Platform& p = platform();
  setColour(0, 0);
  p.clearScreen();
  setColour(11, 1);
  auto at = [&](int row, int column, const std::string& text) {
    p.locate(row, column);
    p.print(text);
  };
  at(1, 1, run(kSingle, 28) + "  Stellaro 3.0 Status  " + run(kSingle, 28));
  at(3, 1, upperBoxes(boxTop));
  for (int row = 4; row <= 6; ++row) at(row, 1, upperBoxes(boxSide));
  at(7, 1, upperBoxes(boxBottom));
  at(8, 1, lowerBoxes(boxTop));
  for (int row = 9; row <= 11; ++row) at(row, 1, lowerBoxes(boxSide));
  at(12, 1, lowerBoxes(boxBottom));
  // Must follow the boxes, whose side rows are printed with blanks inside and would wipe the
  // labels.
  for (const Label& l : kLabels) at(l.row, l.column, l.text);
  at(4, 78, std::string(1, kDegree));

  // The command frame is 1 + 9 + 10 + 9 + 1 = 30 wide, like the sides below it. After three blanks
  // the entry title fills columns 34 to 79, the 46 columns that clearEntryPanel blanks.
  at(14, 1, kTopLeft + run(kDouble, 9) + " Commands " + run(kDouble, 9) + kTopRight + "   " +
                run(kDouble, 5) + " Data Entry (Esc cancels selection) " + run(kDouble, 5));
  for (int row = 15; row <= 23; ++row) at(row, 1, boxSide(30));
  at(24, 1, boxBottom(30));
}

void clearEntryPanel() {
  Platform& p = platform();
  setColour(0, 1);
  for (int row = 15; row <= 24; ++row) {
    p.locate(row, 34);
    p.print(std::string(46, ' '));
  }
  // Leaves colour 14 for the prompts; a caller that wants another sets it after this call, as
  // chooseLocation does.
  setColour(14, -1);
}

void showOptionFlags(int16_t showLines, int16_t showDeepSky, int16_t showPlanets,
                     int16_t showTags, int16_t showLabels, int16_t daylightTime) {
  Platform& p = platform();
  struct Place {
    int row, column;
    int16_t on;
  };
  const Place places[] = {{9, 65, showLines}, {10, 65, showDeepSky}, {11, 65, showPlanets},
                          {9, 75, showTags},  {10, 75, showLabels},  {11, 75, daylightTime}};
  for (const Place& f : places) {
    p.locate(f.row, f.column);
    // Both texts are three wide, so ON leaves nothing of an earlier OFF.
    p.print(f.on ? "ON " : "OFF");
  }
}

}  // namespace vespra
