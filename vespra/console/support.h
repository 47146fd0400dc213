// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Screen furniture shared by every screen: colours, the selection menu, message boxes and
// notes, the plotting progress bar, entry fields, the Y/N answer, the error sound, the
// decoding of cursor keys, and the orderly exit.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vespra/state/state.h"

namespace vespra {

// Text colours; bg -1 keeps the background. Ignored on Hercules, and on the two-colour
// modes while a graphics screen shows.
void setColour(int16_t fg, int16_t bg);

// Where a menu's items go and how they are chosen: in columns from (topRow, leftCol), each
// of bottomRow - topRow + 1 rows, colWidth apart; items below minSel cannot be chosen.
struct MenuLayout {
  int16_t topRow = 1, bottomRow = 1;
  int16_t leftCol = 1, colWidth = 0;
  int16_t minSel = 1;
  int16_t noDraw = 0;          // flag: the items are already on the screen
  int16_t letterSelects = 0;   // flag: an item's first letter (F1 for "H...") chooses it at once
};

// A menu of the first count items (items[0] is item 1) laid out as the layout says.
// Returns -1 when an item was chosen, 0 on Esc or with no items; sel holds the highlighted
// item either way.
int16_t selectMenu(const std::vector<std::string>& items, int16_t count, int16_t& sel,
                   const MenuLayout& layout);

// One to three lines on row 25 of a text screen (one key per part), or in a framed box
// over the plot (one key). Returns the last key read.
std::string messageBox(std::string_view line1, std::string_view line2, std::string_view line3);

// The numbered notes, shown through messageBox.
void showNote(int16_t number);

// Index 0 starts a bar on the bottom pixel row for `total` steps; any other index advances
// it by one step. Inline for the steps that draw nothing, one for each object of a chart.
void progressBarDrawing(int16_t index, int16_t total);
inline void progressBar(int16_t index, int16_t total) {
  ProgressBarState& s = progressBarState;
  if (index != 0 && s.counter < s.stepsPerSegment) {
    ++s.counter;
    return;
  }
  progressBarDrawing(index, total);
}

// The pixel rectangle of a framed box around a block of text cells, and the size in bytes
// of a save buffer for it.
int32_t boxGeometry(int16_t topRow, int16_t bottomRow, int16_t leftCol, int16_t rightCol,
                    int16_t& x1, int16_t& x2, int16_t& y1, int16_t& y2);

// Closes the files, leaves a clean 7-on-0 text screen and ends the program with status 0
// (Platform::endProgram). Never returns.
[[noreturn]] void exitProgram();

// An entry field of maxLen underscores at the text cursor. numericOnly admits only "+",
// "-", "." and digits. Returns the typed text, "" for Enter at once, or the Esc character.
std::string inputField(int16_t maxLen, int16_t numericOnly);
// Y/N answer at the cursor: -1 for "Y" or Enter, 0 for anything else.
int16_t askYesNo();
// The two-tone refusal sound.
void errorBeep();

// Digits "1"-"9" give their character code, byte 200 gives 200, an extended key its scan
// code, anything else -1.
int16_t keyCode(std::string_view k);
// Decodes a cursor-movement key into a pixel step (and the plot menu's row). Returns -1
// for a cursor key, 0 (with dx = dy = 0) otherwise.
int16_t cursorStep(std::string_view k, int16_t& dx, int16_t& dy, int16_t& menuRow);

}  // namespace vespra
