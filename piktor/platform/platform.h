// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PIKTOR's one door to the machine: the DOS services for the console, keys, time, directory
// searches, file attributes, opening files and the exit code; the BIOS keyboard and video
// services (mode set and get, teletype, cursor, pixel write, palette and colour registers,
// the AT&T board's palette call); video memory, the BIOS data area and the controller
// ports; and the extended-mode video driver when one is resident. Everything the viewer
// does to the outside world goes through here. Each call is the machine's own, inline:
// the row writers make one per byte of video memory.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "pc/machine.h"

namespace piktor {

// What the services hand back and forth, as the machine keeps it.
using FileSearch = pc::FileSearch;       // one find-first/find-next search
using FoundFile = pc::FoundFile;         // a match: its DOS name, 8.3 form, size, attributes
using DateTime = pc::DateTime;           // the DOS date and time
using KeyStroke = pc::KeyStroke;         // ASCII code (0 for an extended key) and scan code
using ExtendedMode = pc::ExtendedMode;   // a mode of the extended-mode driver, or a user mode
namespace dosError = pc::doserr;         // the DOS error codes the viewer tests
namespace fileAttribute = pc::attr;      // DOS file attribute bits

// A handle on the machine the program runs on, copied freely.
class Platform {
 public:
  Platform(pc::Machine& machine) : pc_(&machine) {}

  // ---- DOS (int 21h)
  void writeChar(uint8_t ch) { pc_->dosWriteChar(ch); }     // 02h: teletype, the bell sounds
  void write(std::string_view text) { pc_->dosWrite(text); }
  uint8_t readChar() { return pc_->dosReadChar(); }         // 07h: waits; extended keys in two
  bool keyWaiting() { return pc_->dosKeyWaiting(); }        // 0Bh
  DateTime now() const { return pc_->clock.now(); }         // 2Ah, 2Ch
  // 4Eh and 4Fh: 0 with the match in found, or the DOS error.
  int findFirst(std::string_view fileSpec, uint8_t attributes, FileSearch& search, FoundFile& found) {
    return pc_->files.findFirst(fileSpec, attributes, search, found);
  }
  int findNext(FileSearch& search, FoundFile& found) { return pc_->files.findNext(search, found); }
  // 43h: 0 with the attributes of a file or folder, or the DOS error.
  int attributes(std::string_view name, uint8_t& attributes) { return pc_->files.attributes(name, attributes); }
  // The host file a DOS name opens for reading (3Dh); none, with the DOS error, when it cannot.
  std::optional<std::filesystem::path> fileToRead(std::string_view name, int& error) {
    return pc_->files.hostPath(name, false, &error);
  }
  // 4Ch: ends the program with this exit code, from any depth.
  [[noreturn]] void exit(int status) { throw pc::Shutdown{status}; }
  // An idle point: every loop that waits for a key or for time calls it.
  void idle() { pc_->idle(); }

  // ---- BIOS keyboard (int 16h)
  // 01h: whether a keystroke waits (a look that does not wait); 00h: that keystroke.
  bool keyStrokeWaiting() {
    pc_->poll();
    return pc_->keyboard.available();
  }
  KeyStroke readKeyStroke() { return pc_->keyboard.read(); }

  // ---- BIOS video (int 10h)
  bool setVideoMode(int mode) { return pc_->setVideoMode(mode); }   // 00h; false: not shown
  int videoMode() const { return pc_->display.mode(); }             // 0Fh
  void setCursor(int row, int column) { pc_->display.setCursor(row, column); }   // 02h, from 0
  int cursorRow() const { return pc_->display.cursorRow(); }        // 03h
  int cursorColumn() const { return pc_->display.cursorColumn(); }
  void teletype(uint8_t ch) { pc_->display.teletype(ch); }          // 0Eh
  void writePixel(int x, int y, uint8_t colour) { pc_->display.writePixel(x, y, colour); }   // 0Ch
  void setPaletteRegister(uint8_t reg, uint8_t value) { pc_->display.setPaletteRegister(reg, value); }
  void setOverscan(uint8_t value) { pc_->display.setOverscan(value); }                 // 1001h
  void setAllPaletteRegisters(const uint8_t* regs17) { pc_->display.setAllPaletteRegisters(regs17); }
  void setDacRegisters(int first, int count, const uint8_t* rgb6) {                   // 1012h
    pc_->display.setDacRegisters(first, count, rgb6);
  }
  void dacPaging(uint16_t bx) { pc_->display.dacPaging(bx); }                          // 1013h
  void setDebPalette(const uint8_t* table) { pc_->display.setDebPalette(table); }      // AT&T 0B01h
  // A mode of the fixed table that the BIOS does not know, defined for the next mode set.
  void defineUserMode(const ExtendedMode& m) { pc_->display.defineUserMode(m); }

  // ---- the extended-mode video driver, when one is resident
  bool driverPresent() const { return pc_->display.driverPresent(); }
  const std::vector<ExtendedMode>& driverModes() const { return pc_->display.driverModes(); }
  void driverDrawRow(int row, int firstColumn, int lastColumn, const uint8_t* pixels) {
    pc_->display.driverDrawRow(row, firstColumn, lastColumn, pixels);
  }

  // ---- memory and ports
  uint8_t readVideo(uint32_t linear) { return pc_->display.read(linear); }   // planar: the latches too
  void writeVideo(uint32_t linear, uint8_t value) { pc_->display.write(linear, value); }
  void poke(uint32_t linear, uint8_t value) { pc_->poke(linear, value); }    // the BIOS data area
  void out(uint16_t port, uint8_t value) { pc_->display.out(port, value); }

 private:
  pc::Machine* pc_;
};

}  // namespace piktor
