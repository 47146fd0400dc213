// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "vespra/console/help/help.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// Draws a fixed screen of start-up hints: a ruled heading, the rows of kLines and a closing line
// on the Plot mode. Colour changes go through one lambda, which skips them in mode 3. Nothing here
// clears the screen or waits for a key.
constexpr char kDouble = char(205);   // double horizontal line
constexpr int kHercules = 3;

struct InstructionLine {
  int row;
  int colour;
  const char* text;   // after the bullet, when it has one
  bool bullet;
};
constexpr InstructionLine kLines[] = {
    {10, 2, " The program begins at the Status screen.  Update your date,", true},
    {11, 2, "    time and location, or press H or F1 for the Help Menu.", false},
    {12, 2, " Use the arrow and Enter keys to select commands from the Menu,", true},
    {13, 2, "    or just press the first letter of any command on the Menu.", false},
    {14, 2, " The plot begins at what is actually overhead in the sky", true},
    {15, 2, "    based on the date, time, time zone and location.", false},
};

}  // namespace

void showInstructions(int16_t configuredMode) {
  Platform& p = platform();
  // Hercules shows everything in the colours already set.
  auto colour = [&](int fg, int bg) {
    if (configuredMode != kHercules) p.setColours(fg, bg);
  };

  colour(10, 0);
  p.locate(8, 7);
  // 21 + 23 + 20 characters make 64, columns 7 to 70; the closing line has the same width.
  p.print(std::string(21, kDouble) + " Stellaro Instructions " + std::string(20, kDouble));
  for (const InstructionLine& l : kLines) {
    colour(l.colour, -1);
    p.locate(l.row, 7);
    // A bullet at column 7 puts its text at column 9; the four blanks of a continuation row start
    // it at column 11.
    p.print((l.bullet ? std::string(1, char(249)) : std::string()) + l.text);
  }
  colour(10, -1);
  p.locate(17, 7);
  p.print(std::string(6, kDouble) + char(16) + " In the Plot mode press Esc or spacebar for a menu " +
          char(17) + std::string(5, kDouble));
}

}  // namespace vespra
