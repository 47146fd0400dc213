// SPDX-License-Identifier: GPL-3.0-or-later
#include "piktor/options/dialogues.h"

#include "piktor/options/console.h"

namespace piktor {

// Asks for the viewer's settings question by question, writing each answer straight into
// ViewerSettings or the mode table. Every number goes through readNumber with its limits and the
// current value as default, so an answer out of range is asked for again and there is no way to
// cancel. The limits match those applyOption puts on the switches.
void optionsDialogue(Platform m, ViewerSettings& s) {
  print(m, "\r\nShow details of each picture before displaying it ? : ");
  readYesNo(m, s.showDetails);
  print(m, "Beep at the end of display ? : ");
  readYesNo(m, s.beepAfterPicture);
  print(m, "Enter brightness (0% to 255%, nominal=100%) : ");
  s.brightness = readNumber(m, 0, 255, s.brightness);
  print(m, "No. of seconds to display each picture (0 to 3599) : ");
  s.secondsPerPicture = readNumber(m, 0, 3599, s.secondsPerPicture);
  waitForEnter(m);
}

void scalingDialogue(Platform m, ViewerSettings& s) {
  print(m,
        "Horizontal and Vertical Picture Scaling :\r\n     1. Do not scale\r\n     2. Manually "
        "scale\r\n     3. Auto-scale full screen\r\n     4. Auto-scale full screen (equal "
        "scales)\r\n     Enter 1..");
  print(m, std::to_string(kScalingChoices));
  print(m, " : ");
  s.scalingMode = readNumber(m, 1, kScalingChoices, s.scalingMode);
  // The two scales are asked for only with manual scaling; the other choices leave hScale and
  // vScale as they were.
  if (s.scalingMode == 2) {
    print(m, "     Horizontal scale in % : ");
    s.hScale = readNumber(m, 1, 999, s.hScale);
    print(m, "     Vertical scale in % : ");
    s.vScale = readNumber(m, 1, 999, s.vScale);
  }
}

std::string modeEntryText(int index, const VideoModeEntry& e) {
  // The parts add up to 32 characters as long as each number fits its width, so the two entries on
  // a line stand in straight columns.
  return rightAligned(unsigned(index), 6) + ". " + e.label + rightAligned(e.columns, 5) + "x" +
         leftAligned(e.rows, 5) + rightAligned(e.colours, 3) + "-color";
}

void displayModeDialogue(Platform m, ViewerSettings& s, ModeTable& table) {
  print(m, "\r\nChoose display mode:\r\n");
  for (int i = 1; i <= kFixedModes; ++i) {
    if (i % 2 == 1) print(m, "\r\n");
    print(m, modeEntryText(i, table[i]));
  }
  print(m, "\r\n\r\n    Extended Video Modes: ");
  // The last entry is the user-defined mode, so a table without driver modes has kFixedModes + 1 =
  // 12 entries. With a modeCount of 14, entries 12 and 13 are the driver's.
  if (table.modeCount > kFixedModes + 1) {
    print(m, "\r\n");
    for (int i = kFixedModes + 1; i < table.modeCount; ++i) {
      if ((i - kFixedModes) % 2 == 1) print(m, "\r\n");
      print(m, modeEntryText(i, table[i]));
    }
  } else {
    print(m, "No driver found");
  }
  print(m, "\r\n\r\n" + rightAligned(table.modeCount, 6) + ". BIOS Supported Video Modes \r\n\r\nEnter 1.." +
               std::to_string(table.modeCount) + " : ");
  s.modeIndex = readNumber(m, 1, table.modeCount, s.modeIndex);
  if (s.modeIndex == table.modeCount) {
    // The answers change the table's own entry; s.userMode, from which buildModeTable copied it,
    // keeps its old values.
    VideoModeEntry& e = table[table.modeCount];
    print(m,
          "\r\nVGA type extended modes only.  Graphics card dependent.\r\nRefer to the "
          "documentation. Enter numbers in decimal.\r\n\r\n");
    print(m, "Video mode number: ");
    e.biosMode = int16_t(readNumber(m, 20, 255, uint16_t(e.biosMode)));
    print(m, "Number of columns: ");
    e.columns = readNumber(m, 1, 65535, e.columns);
    print(m, "Number of rows: ");
    e.rows = readNumber(m, 1, 65535, e.rows);
    uint16_t colours;
    do {
      print(m, "Number of colors (16 or 256): ");
      // readNumber only keeps the answer between 16 and 256, so 200 gets through and the loop asks
      // again. The entry is not touched until one of the two values is given.
      colours = readNumber(m, 16, 256, e.colours);
    } while (colours != 16 && colours != 256);
    e.colours = colours;
  }
  waitForEnter(m);
}

}  // namespace piktor
