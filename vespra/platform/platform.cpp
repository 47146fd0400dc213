// SPDX-License-Identifier: GPL-3.0-or-later
// The text screen, display modes, keyboard, mouse, sound, clock, command runner and
// printer of VESPRA, on the emulated PC.
#include <algorithm>
#include <concepts>
#include <cstdio>
#include <cstdlib>

#include "pc/machine.h"
#include "vespra/platform/platform.h"
#include "vespra/platform/plot_inline.h"

namespace vespra {

namespace {

// VESPRA's display modes and what the adapter is asked for.
struct ModeInfo {
  int mode, bios, width, height, cellWidth, cellHeight;
  bool twoColour, hercules;
};
constexpr ModeInfo kModes[] = {
    {12, 18, 640, 480, 8, 16, false, false},
    {9, 16, 640, 350, 8, 14, false, false},
    {8, 14, 640, 200, 8, 8, false, false},
    {2, 6, 640, 200, 8, 8, true, false},
    {3, 7, 720, 348, 9, 14, true, true},
};

const ModeInfo* findMode(int mode) {
  for (const ModeInfo& m : kModes)
    if (m.mode == mode) return &m;
  return nullptr;
}

// The machine's own BIOS mode set keeps its data area current; a bare display does not.
template <class M>
bool setBiosMode(M& machine, int mode) {
  if constexpr (requires { { machine.setVideoMode(mode) } -> std::convertible_to<bool>; })
    return machine.setVideoMode(mode);
  else
    return machine.display.setMode(mode);
}

// The Hercules card is put into 720 x 348 graphics by hand after BIOS mode 7, as its
// own driver does: the BIOS data area, then the mode ports and the CRTC.
void programHercules(pc::Machine& m) {
  constexpr uint8_t kBiosData[30] = {0x07, 0x50, 0x00, 0x00, 0x80, 0, 0, 0, 0, 0,
                                     0,    0,    0,    0,    0,    0, 0, 0, 0, 0,
                                     0,    0,    0,    0,    0,    0, 0xB4, 0x03, 0x0A, 0x00};
  for (uint32_t i = 0; i < sizeof kBiosData; ++i) m.poke(0x449 + i, kBiosData[i]);
  pc::Display& d = m.display;
  d.out(0x3BF, 0x01);   // allow graphics
  d.out(0x3B8, 0x00);   // display off while the CRTC changes
  constexpr uint8_t kCrtc[][2] = {{0, 0x35}, {1, 0x2D}, {2, 0x2E}, {3, 0x07}, {4, 0x5B},
                                  {5, 0x02}, {6, 0x57}, {7, 0x57}, {9, 0x03}};
  for (const auto& r : kCrtc) {
    d.out(0x3B4, r[0]);
    d.out(0x3B5, r[1]);
  }
  d.out(0x3B8, 0x0A);   // graphics, display on, page 0
  // Mode 7 left its text blanks in the page; graphics starts black.
  for (uint32_t a = 0xB0000; a < 0xB8000; ++a) d.write(a, 0);
}

}  // namespace

// ---------------------------------------------------------------- modes

void Platform::setGeometry(int mode) {
  if (const ModeInfo* m = findMode(mode)) {
    width_ = m->width;
    height_ = m->height;
    cellWidth_ = m->cellWidth;
    cellHeight_ = m->cellHeight;
    twoColour_ = m->twoColour;
    hercules_ = m->hercules;
  } else {
    width_ = pc_.display.width();
    height_ = pc_.display.height();
    cellWidth_ = 8;
    cellHeight_ = 16;
    twoColour_ = false;
    hercules_ = false;
  }
}

bool Platform::graphicsMode(int mode) {
  const ModeInfo* m = findMode(mode);
  if (!m) return false;
  pc::Display& d = pc_.display;
  // Hercules graphics needs the Hercules card itself, whatever else shows mode 7.
  const bool shown = m->hercules ? d.adapter() == pc::Adapter::Hercules && d.supports(7)
                                 : d.supports(m->bios);
  if (!shown || !setBiosMode(pc_, m->bios)) return false;
  if (m->hercules) programHercules(pc_);
  activeMode_ = mode;
  setGeometry(mode);
  // As BASIC's SCREEN does: white (the highest colour) on black.
  fg_ = twoColour_ ? 1 : 15;
  bg_ = 0;
  row_ = column_ = 1;
  wrapPending_ = false;
  syncCursor();
  return true;
}

void Platform::textMode() {
  const int bios = pc_.display.adapter() == pc::Adapter::Hercules ? 7 : 3;
  setBiosMode(pc_, bios);
  activeMode_ = 0;
  setGeometry(0);
  fg_ = 7;
  bg_ = 0;
  row_ = column_ = 1;
  wrapPending_ = false;
  syncCursor();
}

int Platform::width() const { return width_; }
int Platform::height() const { return height_; }
int Platform::cellWidth() const { return cellWidth_; }
int Platform::cellHeight() const { return cellHeight_; }

// ---------------------------------------------------------------- text screen

int Platform::textRows() const {
  if (activeMode_ == 0) return 25;
  return (height_ + cellHeight_ - 1) / cellHeight_;   // Hercules: 25, the last one cut
}

void Platform::syncCursor() { pc_.display.setCursor(row_ - 1, column_ - 1); }

void Platform::locate(int row, int column) {
  row_ = row < 1 ? 1 : row > textRows() ? textRows() : row;
  column_ = column < 1 ? 1 : column > 80 ? 80 : column;
  wrapPending_ = false;
  syncCursor();
}

int Platform::row() const { return row_; }
int Platform::column() const { return wrapPending_ ? 81 : column_; }

void Platform::setColours(int foreground, int background) {
  fg_ = foreground;
  if (background != -1) bg_ = background;
}

void Platform::print(std::string_view bytes) {
  bool afterCr = false;
  for (char c : bytes) {
    const auto ch = static_cast<uint8_t>(c);
    if (ch == '\r') {
      newLine();
    } else if (ch == '\n') {
      if (!afterCr) newLine();
    } else if (ch == 7) {
      pc_.bell();
    } else {
      putCharacter(ch);
    }
    afterCr = ch == '\r';
  }
  syncCursor();
}

void Platform::putCharacter(uint8_t ch) {
  if (wrapPending_) newLine();
  drawCell(row_, column_, ch);
  if (column_ >= 80)
    wrapPending_ = true;
  else
    ++column_;
}

// Rows 1-24 scroll; row 25 belongs to messages and is never scrolled into.
void Platform::newLine() {
  wrapPending_ = false;
  column_ = 1;
  if (row_ < 24) {
    ++row_;
  } else {
    scrollUp();
    row_ = 24;
  }
}

void Platform::scrollUp() {
  if (activeMode_ == 0) {
    pc::Display& d = pc_.display;
    for (int r = 0; r < 23; ++r)
      for (int c = 0; c < 80; ++c) d.putCell(r, c, d.cellChar(r + 1, c), d.cellAttribute(r + 1, c));
    const auto attribute = uint8_t((fg_ & 15) | (bg_ & 7) << 4);
    for (int c = 0; c < 80; ++c) d.putCell(23, c, ' ', attribute);
    return;
  }
  const int bottom = std::min(24 * cellHeight_, height_);
  for (int y = 0; y + cellHeight_ < bottom; ++y)
    for (int x = 0; x < width_; ++x) plot(x, y, pixel(x, y + cellHeight_));
  for (int y = std::max(0, bottom - cellHeight_); y < bottom; ++y)
    for (int x = 0; x < width_; ++x) plot(x, y, 0);
}

void Platform::clearScreen() {
  if (activeMode_ == 0) {
    const auto attribute = uint8_t((fg_ & 15) | (bg_ & 7) << 4);
    for (int r = 0; r < 25; ++r)
      for (int c = 0; c < 80; ++c) pc_.display.putCell(r, c, ' ', attribute);
  } else {
    clearGraphics();
  }
  row_ = column_ = 1;
  wrapPending_ = false;
  syncCursor();
}

// Each chart starts from a black screen: all of video memory at once rather than pixel by
// pixel.
void Platform::clearGraphics() { pc_.display.clearVideoMemory(); }

// ---------------------------------------------------------------- keyboard

std::string Platform::inkey() { return keyWaiting() ? takeKey() : std::string(); }

bool Platform::keyWaiting() {
  pc_.poll();
  return pc_.keyboard.available();
}

std::string Platform::takeKey() {
  if (!pc_.keyboard.available()) return {};
  const pc::KeyStroke k = pc_.keyboard.read();
  // 0 and E0h (the enhanced BIOS's grey keys) both mean "look at the scan code"; E0h
  // with scan code 0 is the character 224 typed on the keypad with Alt.
  if (k.ascii == 0 || (k.ascii == 0xE0 && k.scan != 0)) return std::string{'\0', char(k.scan)};
  return std::string(1, char(k.ascii));
}

void Platform::trapKeys(const std::vector<std::pair<uint8_t, uint8_t>>& combinations) {
  trapCombos_ = combinations;
  if (trapCombos_.empty()) {
    pc_.keyboard.setTrap(nullptr);
    return;
  }
  pc_.keyboard.setTrap([this](uint8_t state, uint8_t scanCode) {
    for (size_t i = 0; i < trapCombos_.size(); ++i) {
      if (trapCombos_[i].first == state && trapCombos_[i].second == scanCode) {
        trapped_.push_back(int(i));
        return true;
      }
    }
    return false;
  });
}

std::vector<int> Platform::takeTrapped() {
  std::vector<int> out;
  out.swap(trapped_);
  return out;
}

// ---------------------------------------------------------------- mouse and memory

uint16_t Platform::peekWord(uint32_t linear) const { return pc_.peekWord(linear); }
uint8_t Platform::peekByte(uint32_t linear) const { return pc_.peek(linear); }
uint16_t Platform::mouseReset() { return pc_.mouse.reset(); }
uint16_t Platform::mousePresses(int button) { return pc_.mouse.pressCount(button); }
void Platform::mouseMotion(int16_t& dx, int16_t& dy) { pc_.mouse.motion(dx, dy); }
bool Platform::mouseUnread() const { return pc_.mouse.installed() && pc_.mouse.unread(); }

// ---------------------------------------------------------------- sound and clock

void Platform::sound(double hertz, double ticks) { pc_.tone(hertz, ticks / 18.2); }
void Platform::beep() { pc_.tone(800, 0.25); }
double Platform::timer() const { return pc_.clock.secondsSinceMidnight(); }

std::string Platform::date() const {
  const pc::DateTime t = pc_.clock.now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
  return buf;
}

std::string Platform::time() const {
  const pc::DateTime t = pc_.clock.now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
  return buf;
}

// ---------------------------------------------------------------- programs and printer

Platform::CommandRun Platform::runCommand(std::string_view commandLine) {
  switch (pc_.runCommand(commandLine)) {
    case pc::kCommandNotFound: return CommandRun::NotFound;
    case pc::kCommandNotStarted: return CommandRun::NotStarted;
    default: return CommandRun::Ran;
  }
}
bool Platform::printerOpen() {
  pc_.printer.setPageStem("vespra-print");   // the built-in printer's sheets
  return pc_.printer.open();
}
bool Platform::printerWrite(std::string_view bytes) { return pc_.printer.write(bytes); }
bool Platform::printerClose() { return pc_.printer.close(); }

std::vector<std::string> Platform::printedPages() const {
  std::vector<std::string> pages = pc_.printer.pagesPrinted();
  const char* home = std::getenv("HOME");
  const std::string prefix = home && *home ? std::string(home) + "/" : std::string();
  for (std::string& page : pages)
    if (!prefix.empty() && page.rfind(prefix, 0) == 0) page = "~/" + page.substr(prefix.size());
  return pages;
}

std::string Platform::hostZoneName() const { return pc::hostZoneName(); }

ZoneFacts Platform::zoneFacts(std::string_view zoneName, int64_t unixSeconds) const {
  return pc::zoneFacts(zoneName, unixSeconds);
}

double Platform::clockSeconds() const { return pc_.clock.epochSeconds(); }

void Platform::idle() { pc_.idle(); }

void Platform::endProgram(int status) { throw pc::Shutdown{status}; }

}  // namespace vespra
