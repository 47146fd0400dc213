// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/console/support.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "vespra/console/keyscan.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// Draws menus, messages, entry fields and a progress bar through the current Platform, and turns
// key strings into cursor steps. Menus, messages and fields block in waitKey and hand back a flag,
// a key or the typed text. messageBox picks the text or the plot form by the mode showing, and
// showNote feeds it from a table. The progress bar keeps its place in progressBarState between
// calls, so the call with index 0 has to come before the steps. Geometry and mode checks read
// viewState, which is not changed here.
constexpr char kEsc = 27, kEnter = 13, kBackspace = 8;
constexpr uint8_t kMarker = 16;   // right-pointing triangle before the highlighted item

// Scan codes of the extended keys the menus and the cursor use.
namespace key {
constexpr int F1 = 59, Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79,
              Down = 80, PgDn = 81;
}

// An extended key is a null byte followed by its scan code, so Left arrives as the bytes 0 and 75.
bool isExtended(std::string_view k) { return k.size() == 2 && k[0] == 0; }

// A number as STR$ shows it: a blank in place of a plus sign.
std::string signedText(int n) {
  // 5 becomes " 5" and -5 stays "-5", so showNote can join the number to its text without adding a
  // space.
  std::string s = std::to_string(n);
  if (n >= 0) s.insert(s.begin(), ' ');
  return s;
}

struct Note {
  int16_t number;
  const char* line1;
  const char* line2;
};
// Looked up by number, not by position, so gaps are allowed. The combined notes carry the sum of
// their two parts: 22 is 10 + 12, and 63 is 31 + 32.
constexpr std::array<Note, 17> kNotes{{
    {1, "Object not on file.", ""},
    {2, "Planets not displayed.", "Use the 'P' command."},
    {3, "Planets not calculated.", "Use the 'P' command."},
    {4, "No star or object", " inside the cursor."},
    {5, "Planets not displayed.", ""},
    {6, "Can't find COMMAND.COM on the boot drive", ""},
    {7, "Printer not ready.", ""},
    {10, "Note: NGCs not displayed.", ""},
    {11, "Note: Planets not displayed.", ""},
    {12, "Note: Object too dim to display.", ""},
    {22, "Note: NGCs not displayed.", "Note: Object too dim to display."},
    {23, "Note: Planets not displayed.", "Note: Object too dim to display."},
    {30, "Note: NGCs set ON.", ""},
    {31, "Note: Planets set ON.", ""},
    {32, "Note: Magnitude limit increased.", ""},
    {62, "Note: NGCs set ON.", "Note: Magnitude limit increased."},
    {63, "Note: Planets set ON.", "Note: Magnitude limit increased."},
}};

// What a message line may hold. Row 25 takes 79 characters: printing in its last column
// would scroll the whole text screen. A framed box over the plot keeps its frame, 16
// pixels beyond the text, on an 80-column screen from column 3 to column 76.
constexpr std::string_view kPrompt = " - press Enter: ";
constexpr size_t kRowWidth = 79;
constexpr size_t kBoxTextWidth = 74;

std::string_view cut(std::string_view line, size_t most) { return line.substr(0, std::min(line.size(), most)); }

// Printing leaves the cursor after the blanks, so it is sent back to column 1, where textMessage
// prints next without a locate of its own.
void blankMessageRow() {
  Platform& p = platform();
  setColour(0, 0);
  p.locate(25, 1);
  p.print(std::string(79, ' '));
  p.locate(25, 1);
}

// Shows line1 with the prompt and waits; if line2 is not empty, it then shows line2 and line3
// joined on one row and waits again. With two parts the key that answered the first is dropped.
std::string textMessage(std::string_view line1, std::string_view line2, std::string_view line3) {
  Platform& p = platform();
  blankMessageRow();
  setColour(4, 7);
  // The prompt takes 16 of the 79 characters, so line1 is cut to 63 and the prompt stays whole.
  p.print(std::string(cut(line1, kRowWidth - kPrompt.size())) + std::string(kPrompt));
  std::string k = waitKey();
  blankMessageRow();
  if (!line2.empty()) {
    setColour(4, 7);
    const std::string rest = std::string(line2) + std::string(line3);
    p.print(rest.substr(0, kRowWidth));
    k = waitKey();
    blankMessageRow();
  }
  setColour(14, 1);
  return k;
}

// The box covers part of the chart, so the pixels under it are saved before anything is drawn and
// put back after the key; the chart need not be plotted again.
std::string plotMessage(std::string_view line1, std::string_view line2, std::string_view line3) {
  Platform& p = platform();
  line1 = cut(line1, kBoxTextWidth);
  line2 = cut(line2, kBoxTextWidth);
  line3 = cut(line3, kBoxTextWidth);
  size_t w = std::max({line1.size(), line2.size(), line3.size()});
  // A 20-character line runs from column 30 to 49. An odd width lands on a half, 29.5 for 21
  // characters, and the default rounding mode takes the even neighbour, 30.
  auto leftCol = static_cast<int16_t>(std::nearbyint(40.0 - double(w) / 2.0));
  auto rightCol = static_cast<int16_t>(leftCol + int(w) - 1);
  int16_t topRow = 13;
  int16_t bottomRow = static_cast<int16_t>(13 + (line2.empty() ? 0 : 1) + (line3.empty() ? 0 : 1));
  int16_t x1, x2, y1, y2;
  boxGeometry(topRow, bottomRow, leftCol, rightCol, x1, x2, y1, y2);

  // getBlock clips to the screen, so the block goes back at the clipped corner.
  PixelBlock saved = p.getBlock(x1, y1, x2, y2);
  p.fillBox(x1, y1, x2, y2, 0);
  p.box(x1, y1, x2, y2, 12);
  p.box(x1 + 2, y1 + 2, x2 - 2, y2 - 2, 12);
  setColour(4, -1);
  p.locate(13, leftCol);
  p.print(line1);
  if (!line2.empty()) {
    p.locate(14, leftCol);
    p.print(line2);
  }
  if (!line3.empty()) {
    p.locate(15, leftCol);
    p.print(line3);
  }
  std::string k = waitKey();
  p.putBlock(std::max<int>(x1, 0), std::max<int>(y1, 0), saved);
  return k;
}

}  // namespace

void setColour(int16_t fg, int16_t bg) {
  const ViewState& v = viewState;
  if (v.configuredMode == 3) return;
  if (platform().activeMode() != 0 && v.configuredMode < 8) return;
  platform().setColours(fg, bg);
}

// Lays the items out first, recording the cell of each in places, then loops on keys. Each pass
// ends in the same clamp and redraw, so sel keeps naming an item that has a place.
int16_t selectMenu(const std::vector<std::string>& items, int16_t count, int16_t& sel,
                   const MenuLayout& layout) {
  const int16_t topRow = layout.topRow, bottomRow = layout.bottomRow, leftCol = layout.leftCol;
  const int16_t colWidth = layout.colWidth, minSel = layout.minSel;
  const int16_t noDraw = layout.noDraw, letterSelects = layout.letterSelects;
  // Never read past the items the caller has.
  count = static_cast<int16_t>(std::min<size_t>(std::max<int16_t>(count, 0), items.size()));
  if (count <= 0) return 0;
  if (sel < minSel || sel > count) sel = minSel;
  int last = count;
  int rowsPerColumn = bottomRow - topRow + 1;

  Platform& p = platform();
  struct Place {
    int row, column;
  };
  std::vector<Place> places;
  int row = topRow, column = leftCol;
  p.setColours(11, 1);
  for (int i = 1; i <= count; ++i) {
    if (row > bottomRow) {
      row = topRow;
      column += colWidth;
      // A column that would run past the screen holds at most one more item.
      if (column + colWidth > 79 && count - i + 1 > 1) {
        // Items from i on get no place, so last takes over from count as the upper limit for every
        // later move.
        last = i - 1;
        break;
      }
    }
    places.push_back({row, column});
    if (!noDraw) {
      p.locate(row, column - 1);
      p.print(" " + items[i - 1]);
    }
    ++row;
  }
  // minSel beyond the last laid-out item would leave nothing to highlight.
  int low = std::min<int>(std::max<int>(minSel, 1), last);
  // The first item with a given first letter, 0 when none; items below minSel cannot be
  // chosen, so their letters choose nothing either.
  auto firstWith = [&](char c) {
    for (int i = low; i <= last; ++i)
      if (!items[i - 1].empty() && items[i - 1][0] == c) return i;
    return 0;
  };
  // The cell before the item is kept for the marker. Both forms print the same number of
  // characters, so each fully overwrites the other.
  auto draw = [&](int i, bool highlighted) {
    const Place& at = places[i - 1];
    p.locate(at.row, at.column - 1);
    if (highlighted) {
      p.setColours(0, 7);
      p.print(std::string(1, char(kMarker)) + items[i - 1]);
    } else {
      p.setColours(11, 1);
      p.print(" " + items[i - 1]);
    }
  };
  // The check at the top used count, but the layout may since have lowered last, and places has no
  // entry beyond it.
  if (sel < low || sel > last) sel = static_cast<int16_t>(low);
  draw(sel, true);

  int16_t result = 0;
  for (;;) {
    // A key that matches nothing leaves next equal to sel, and the item is merely redrawn.
    int next = sel;
    bool done = false;
    std::string k = waitKey();
    if (k.size() == 1) {
      if (k[0] == kEnter) {
        result = -1;
        done = true;
      } else if (k[0] == kEsc) {
        done = true;
      } else if (int hit = firstWith(k[0])) {
        next = hit;
        if (letterSelects) {
          result = -1;
          done = true;
        }
      }
    } else if (isExtended(k)) {
      switch (static_cast<uint8_t>(k[1])) {
        case key::Left:
          // Items run down the columns, so one column sideways is rowsPerColumn items: with 20
          // rows, Left takes item 25 to 5 and leaves item 15 where it is.
          if (sel - rowsPerColumn >= minSel) next = sel - rowsPerColumn;
          break;
        case key::Right:
          if (sel + rowsPerColumn <= last) next = sel + rowsPerColumn;
          break;
        case key::Up: next = sel - 1; break;
        case key::Down: next = sel + 1; break;
        case key::Home: next = 1; break;
        case key::End: next = last; break;
        // In a letter menu F1 chooses the first item beginning with H. In a noDraw menu without
        // letters it accepts the highlighted item, as Enter does; elsewhere it does nothing.
        case key::F1:
          if (letterSelects) {
            if (int hit = firstWith('H')) {
              next = hit;
              result = -1;
              done = true;
            }
          } else if (noDraw) {
            result = -1;
            done = true;
          }
          break;
        default: break;
      }
    }
    // Up on item 1 gives 0, and Home gives 1 even when low is 4. The clamp must come before the
    // second draw, which indexes places with the result.
    next = std::clamp(next, low, last);
    draw(sel, false);
    sel = static_cast<int16_t>(next);
    draw(sel, true);
    if (done) break;
  }
  p.setColours(11, 1);
  return result;
}

// The platform's own mode decides here, not viewState.activeMode; 0 is a text screen.
std::string messageBox(std::string_view line1, std::string_view line2, std::string_view line3) {
  if (platform().activeMode() == 0) return textMessage(line1, line2, line3);
  return plotMessage(line1, line2, line3);
}

void showNote(int16_t number) {
  for (const Note& n : kNotes) {
    if (n.number == number) {
      messageBox(n.line1, n.line2, "");
      return;
    }
  }
  // Reached for a number that is not in the table: 40 shows as "Program Error 40".
  messageBox("Program Error" + signedText(number), "Call Quillmark.", "");
}

void progressBarDrawing(int16_t index, int16_t total) {
  Platform& p = platform();
  ProgressBarState& s = progressBarState;
  if (index == 0) {
    // 32-bit: a catalog of more than 3276 steps would overflow a 16-bit product.
    s.stepsPerSegment = int32_t(total) * 10 / std::max<int>(viewState.W, 1) - 1;
    s.counter = 0;
    s.x = 1;
    s.y = static_cast<int16_t>(viewState.H - 1);
    p.line(1, s.y, 11, s.y, 0);
    return;
  }
  if (++s.counter > s.stepsPerSegment) {
    p.line(s.x, s.y, s.x + 10, s.y, 1);
    s.x = static_cast<int16_t>(s.x + 10);
    // The lines are 11 pixels long but x moves by 10, so this one also clears the last pixel just
    // drawn.
    p.line(s.x, s.y, s.x + 10, s.y, 0);
    s.counter = 0;
  }
}

// Cells count from 1, hence the minus 1 on the near edges only. Row 13, columns 30 to 49, with 8 x
// 16 cells gives x 216 to 408 and y 180 to 220. Corners can lie off the screen, as column 1 gives
// x1 = -16, so a caller that draws or saves there has to allow for it.
int32_t boxGeometry(int16_t topRow, int16_t bottomRow, int16_t leftCol, int16_t rightCol,
                    int16_t& x1, int16_t& x2, int16_t& y1, int16_t& y2) {
  const ViewState& v = viewState;
  x1 = static_cast<int16_t>((leftCol - 1) * v.cellWidth - 16);
  y1 = static_cast<int16_t>((topRow - 1) * v.cellHeight - 12);
  x2 = static_cast<int16_t>(rightCol * v.cellWidth + 16);
  y2 = static_cast<int16_t>(bottomRow * v.cellHeight + 12);
  // A GET buffer: a 4-byte header, then each row as whole bytes per plane.
  int32_t width = x2 - x1 + 1, height = y2 - y1 + 1;
  // The box of 193 x 41 pixels on 4 planes takes 25 bytes per row and plane, 100 per row and 4104
  // in all.
  return 4 + (width + 7) / 8 * std::max<int>(v.planes, 1) * height;
}

// Calls setColours directly, since setColour would drop the change when configuredMode is 3.
void exitProgram() {
  Platform& p = platform();
  p.closeAll();
  p.textMode();
  p.setColours(7, 0);
  p.clearScreen();
  p.endProgram(0);
}

// The screen and typed are kept in step, the next character going to column + typed.size().
// Characters past maxLen are ignored without a sound, and so are extended keys, whose first byte
// is 0. Esc discards what was typed.
std::string inputField(int16_t maxLen, int16_t numericOnly) {
  Platform& p = platform();
  const int row = p.row(), column = p.column();
  p.print(std::string(std::max<int16_t>(maxLen, 0), '_'));
  p.locate(row, column);
  std::string typed;
  for (;;) {
    std::string k = waitKey();
    auto code = static_cast<uint8_t>(k[0]);
    if (code == kEsc) return std::string(1, kEsc);
    if (code == kEnter) return typed;
    if (code == kBackspace) {
      if (!typed.empty()) {
        typed.pop_back();
        p.locate(row, column + int(typed.size()));
        p.print("_");
        // Printing the underscore moved the cursor on, so it goes back to the freed cell a second
        // time.
        p.locate(row, column + int(typed.size()));
      }
    } else if (code >= 32 && code <= 122 && int(typed.size()) < maxLen) {
      bool numeric = code == '+' || code == '-' || code == '.' || (code >= '0' && code <= '9');
      if (numericOnly && !numeric) {
        errorBeep();
        continue;
      }
      // Letters are shown and stored as capitals: code 97 becomes 65.
      char c = code >= 97 ? char(code - 32) : char(code);
      p.print(std::string(1, c));
      typed.push_back(c);
      // A one-character field is complete at its first accepted key and does not wait for Enter.
      if (maxLen == 1) return typed;
    }
  }
}

int16_t askYesNo() {
  Platform& p = platform();
  const int row = p.row(), column = p.column();
  p.print("_");
  std::string k = waitKey();
  // Enter counts as "Y", so the echo over the underscore shows the answer taken, not the key
  // pressed.
  if (k == "\r") k = "Y";
  int16_t yes = k == "Y" ? -1 : 0;
  p.locate(row, column);
  p.print(yes ? "Y" : "N");
  return yes;
}

void errorBeep() {
  platform().sound(220, 2);
  platform().sound(110, 2);
}

// "5" gives 53 and a null byte followed by 75 gives 75, but the letter "K", whose code is also 75,
// gives -1, which keeps letters from moving the cursor. "0" gives -1 too, as the range starts
// above it.
int16_t keyCode(std::string_view k) {
  // Compared as strings, as the digits of the keypad arrive.
  if (k > std::string_view("0") && k <= std::string_view("9")) return static_cast<uint8_t>(k[0]);
  if (k.size() == 1 && static_cast<uint8_t>(k[0]) == 200) return 200;
  if (k.empty() || k[0] != 0) return -1;
  return k.size() > 1 ? static_cast<uint8_t>(k[1]) : 0;
}

// menuRow is changed without bounds: Up from row 1 gives 0, and other keys set 0, 99 or 999, so it
// has to be limited before it serves as a row.
int16_t cursorStep(std::string_view k, int16_t& dx, int16_t& dy, int16_t& menuRow) {
  const ViewState& v = viewState;
  // The diagonal big steps keep their slope on the screen: 30 across, c down.
  auto c = static_cast<int16_t>(std::nearbyint(30.0f * float(v.H) / float(v.W)));
  dx = dy = 0;
  auto set = [&](int x, int y) {
    dx = static_cast<int16_t>(x);
    dy = static_cast<int16_t>(y);
  };
  // The scan codes 71 to 81 and the digit codes 49 to 57 do not overlap, so one switch serves
  // both.
  switch (keyCode(k)) {
    case key::Left: set(-3, 0); break;
    case key::Right: set(3, 0); break;
    case key::Up: set(0, -2); --menuRow; break;
    case key::Down: set(0, 2); ++menuRow; break;
    case key::Home: set(-3, -2); menuRow = 99; break;
    case key::End: set(-3, 2); menuRow = 0; break;
    case key::PgUp: set(3, -2); break;
    case key::PgDn: set(3, 2); break;
    case '4': set(-30, 0); break;
    case '6': set(30, 0); break;
    case '8': set(0, -20); break;
    case '2': set(0, 20); break;
    case '7': set(-30, -c); menuRow = 0; break;
    case '1': set(-30, c); menuRow = 999; break;
    case '9': set(30, -c); break;
    case '3': set(30, c); break;
    case 200:
    // The step that brings the cursor home: from (300, 200) to (320, 240) it is (20, 40).
    case '5': set(v.homeX - v.cursorX, v.homeY - v.cursorY); break;
    default: return 0;
  }
  return -1;
}

}  // namespace vespra
