// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// VESPRA's one interface to the machine: the text screen, BASIC-level graphics, keys,
// mouse, sound, clock, DOS files, the command runner and the printer. Everything the
// program does to the outside world goes through here.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/timezone.h"

namespace pc {
class Machine;
}

namespace vespra {

// A saved screen rectangle (getBlock / putBlock).
struct PixelBlock {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;   // colour numbers, row by row
};

// What the tz database says of a zone at an instant (pc/timezone.h).
using ZoneFacts = pc::ZoneFacts;

class Platform {
 public:
  explicit Platform(pc::Machine& machine);
  ~Platform();
  pc::Machine& machine() { return pc_; }

  // ---- text screen: 80 x 25 cells, rows and columns from 1
  // The 80-column text screen (mode 3, or 7 on Hercules). Like every mode switch it
  // clears the screen, homes the cursor and sets the colours to white on black (7 on 0).
  void textMode();
  void locate(int row, int column);       // clamped to the screen's cells
  int row() const;                        // text cursor
  // The cursor column; 81 after a character went into column 80, until the next
  // character (which wraps to the next line) or line end.
  int column() const;
  // 25 on the text screen; in graphics H / cell height rounded up (Hercules: 25, the last
  // row 12 pixels high).
  int textRows() const;
  void setColours(int foreground, int background);   // background -1: keep it
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  // Prints at the cursor in the current colours and advances; "\r\n" starts a new line,
  // and the screen scrolls below row 24 (row 25 is never scrolled into). In graphics modes
  // the text goes into character cells in the foreground colour over colour 0.
  void print(std::string_view bytes);
  void clearScreen();                     // text: blanks in the current colours; graphics: colour 0
  // The character at a text cell. In graphics modes the cell's pixels are read back and
  // matched against the cell font (one colour on colour 0); a blank or unrecognised cell
  // gives 32. 0 outside the screen.
  uint8_t screenChar(int row, int column) const;

  // ---- graphics: VESPRA's display modes 12, 9, 8, 2 and 3
  // false: the adapter cannot show it (trapped), and nothing changes. Otherwise the
  // screen is black and the colours are white on black (15, or 1 on two-colour screens).
  bool graphicsMode(int mode);
  int activeMode() const { return activeMode_; }     // 0 while a text screen shows
  int width() const;
  int height() const;
  int cellWidth() const;
  int cellHeight() const;
  void pset(int x, int y, int colour);
  int point(int x, int y) const;          // -1 off the screen
  // Styled line; the style's top bit goes first, one bit per pixel plotted, restarting at
  // every call. Endpoints may lie far outside the screen (and outside 16 bits): they are
  // rounded to the nearest integer (halves to even) and the on-screen part is exactly the
  // pixels, and style bits, of the whole Bresenham line. Beyond +-2^40 an endpoint is first
  // moved along the line to that bound; a NaN draws nothing.
  void line(double x1, double y1, double x2, double y2, int colour, uint16_t style = 0xFFFF);
  void box(int x1, int y1, int x2, int y2, int colour);        // outline
  void fillBox(int x1, int y1, int x2, int y2, int colour);
  // Circle or elliptic arc: angles in radians counter-clockwise from three o'clock, y up;
  // start > end wraps through 0. aspect <= 1: horizontal radius r, vertical r * aspect;
  // aspect > 1: vertical radius r, horizontal r / aspect.
  void circle(double x, double y, double r, int colour, double start, double end, double aspect);
  void circle(double x, double y, double r, int colour, double aspect);   // whole ellipse
  void circle(double x, double y, double r, int colour);                  // screen aspect 4H/(3W)
  void paint(int x, int y, int fill, int border);
  PixelBlock getBlock(int x1, int y1, int x2, int y2) const;   // clipped to the screen
  void putBlock(int x, int y, const PixelBlock& block, bool exclusiveOr = false);

  // ---- keyboard
  // One key, without waiting: "" when none; one byte for a character (not upper-cased);
  // byte 0 and the scan code for an extended key.
  std::string inkey();
  // The same in two steps, for polls that mostly find nothing: keyWaiting() polls the
  // machine once, takeKey() then gives the key without polling again.
  bool keyWaiting();
  std::string takeKey();
  // Registers key combinations (shift state, scan code) that are taken out of the key
  // stream. Each trapped keystroke is remembered by its index in the list (from 0) until
  // takeTrapped(), which gives them in the order typed. The state is the keyboard's trap
  // state: 0x01 either Shift, 0x04 Ctrl, 0x08 Alt, 0x20 Num Lock, 0x40 Caps Lock, 0x80 grey key.
  void trapKeys(const std::vector<std::pair<uint8_t, uint8_t>>& combinations);
  std::vector<int> takeTrapped();
  bool anyTrapped() const { return !trapped_.empty(); }   // cheap: polled between objects

  // ---- mouse (int 33h functions 0, 5, 0Bh) and the interrupt table it hangs on
  uint16_t peekWord(uint32_t linear) const;
  uint8_t peekByte(uint32_t linear) const;
  uint16_t mouseReset();
  uint16_t mousePresses(int button);      // presses since the last call (not negated)
  void mouseMotion(int16_t& dx, int16_t& dy);
  // Whether motion or presses wait; when none do, the two calls above give only zeros.
  bool mouseUnread() const;

  // ---- sound and clock
  void sound(double hertz, double ticks);   // waits for the tone; a tick is 1/18.2 s
  void beep();
  double timer() const;                     // seconds since midnight, with fractions
  std::string date() const;                 // "MM-DD-YYYY"
  std::string time() const;                 // "HH:MM:SS"

  // ---- DOS files; every failure returns false (or -1), never throws
  bool openRecords(int number, std::string_view name, int recordLength);   // random access, read
  bool readRecord(int number, int64_t record, void* bytes);                 // from 1; false past the end
  int64_t fileLength(int number) const;                                     // -1 if not open
  bool openInput(int number, std::string_view name);                        // text, read
  bool readLine(int number, std::string& line);                             // false at the end
  bool readItem(int number, std::string& item);     // comma/blank separated, quotes honoured
  // A text item as INPUT # reads one into a string: up to a comma or the line end (blanks
  // inside are kept), or a quoted string.
  bool readText(int number, std::string& item);
  bool atEnd(int number) const;
  // Text for writing. The file is written to a temporary name and moved over the old one
  // on close, so a failed write keeps the old file. An output closed without anything
  // written leaves an existing file as it was (so a test open for writing cannot empty
  // it); with no file there it creates the empty file.
  bool openOutput(int number, std::string_view name);
  bool write(int number, std::string_view bytes);
  bool close(int number);                   // false if the last write could not be completed
  void closeAll();
  bool exists(std::string_view name) const;
  // What the last search step came to: a match, none (no file matched, or none is left),
  // or a failure (a drive or folder that is not there, a drive not ready).
  enum class SearchResult { Found, NoMatch, Failed };
  SearchResult searchResult() const;
  // DOS directory search (DIR$): the first match, then the next ones; "" when none is left.
  std::string findFirst(std::string_view fileSpec);
  std::string findNext();
  int searchError() const;                  // DOS error of the last search step (0 found)
  std::string currentDirectory() const;     // "C:\..." or "A:\"
  // The DOS path of a host path ("/home/me/sky" is "C:\home\me\sky").
  std::string dosPathOfHost(std::string_view hostPath) const;
  // The DOS path of a folder that comes with the program (in the data folder), as the host
  // spells it; empty when there is no data folder.
  std::string shippedFolder(std::string_view name) const;
  // Where the settings are saved: "" for the current directory, else the DOS name of the
  // desktop's configuration folder (a start from the desktop's menu).
  std::string settingsFolder() const;
  // Makes the settings folder (and the folders above it) where it is missing; false when
  // it cannot be made.
  bool makeSettingsFolder();

  // ---- the command interpreter and the printer
  // Runs a command line and waits (the program's exit code is not looked at).
  enum class CommandRun { Ran, NotFound, NotStarted };
  CommandRun runCommand(std::string_view commandLine);
  bool printerOpen();
  bool printerWrite(std::string_view bytes);
  bool printerClose();
  // The files the built-in printer made of the last print, as the user finds them on
  // the host (~ for the home folder); none for a print sent elsewhere.
  std::vector<std::string> printedPages() const;

  // ---- the host's time zone
  std::string hostZoneName() const;   // "Europe/Berlin"; "" when the host names none
  ZoneFacts zoneFacts(std::string_view zoneName, int64_t unixSeconds) const;
  double clockSeconds() const;        // the clock: local time as seconds since 1970

  // An idle point: call it in every loop that waits for a key or for time.
  void idle();
  // Ends the program with this exit status from any depth; never returns. (The machine's
  // runner, which started the program, unwinds to it and ends the presenter.)
  [[noreturn]] void endProgram(int status);

 private:
  struct Files;
  // Pixels of the screen in force; (x, y) on the screen, colour already mapped. plot is
  // inline (plot_inline.h) in the drawing loops.
  void plot(int x, int y, uint8_t colour);
  void plotHercules(int x, int y, uint8_t colour);
  // Runs draw(put) with put(x, y) writing one pixel of the colour: straight into the planes
  // in the planar modes, through plot() elsewhere.
  template <typename Draw>
  void drawPixels(uint8_t colour, Draw&& draw);
  // The pixels x1 ... x2 of row y, all on the screen.
  void plotRun(int x1, int x2, int y, uint8_t colour);
  uint8_t pixel(int x, int y) const;
  uint8_t mapColour(int colour) const;     // 0-15, or 0/1 on the two-colour screens
  void plotIfVisible(int64_t x, int64_t y, uint8_t colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) plot(int(x), int(y), colour);
  }
  // Text output at the cursor.
  void putCharacter(uint8_t ch);
  void newLine();
  void drawCell(int row, int column, uint8_t ch);
  void scrollUp();
  void clearGraphics();
  void syncCursor();
  void setGeometry(int mode);

  pc::Machine& pc_;
  int activeMode_ = 0;
  int fg_ = 7, bg_ = 0;
  int width_ = 640, height_ = 400, cellWidth_ = 8, cellHeight_ = 16;
  bool twoColour_ = false, hercules_ = false;
  int row_ = 1, column_ = 1;     // the text cursor
  bool wrapPending_ = false;     // a character went into column 80; wrap before the next
  std::unique_ptr<Files> files_;
  std::vector<std::pair<uint8_t, uint8_t>> trapCombos_;
  std::vector<int> trapped_;
};

}  // namespace vespra
