// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One emulated PC: the devices both programs talk to, its conventional memory (interrupt
// table and BIOS data area), and the presenter that shows it. A test creates a fresh one.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/clock.h"
#include "pc/display/display.h"
#include "pc/environment.h"
#include "pc/files.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/printer.h"

namespace pc {

class Host;

// Machine::runCommand's results besides a program's own exit code.
constexpr int kCommandNotStarted = -1;
constexpr int kCommandNotFound = -2;

// Thrown to end the program from any depth (exit routine, window closed, script used up);
// the program's main catches it and returns the status.
struct Shutdown {
  int status = 0;
};

class Machine {
 public:
  explicit Machine(const Environment& env = Environment::fromProcess());
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Environment env;
  Display display;
  Keyboard keyboard;
  Mouse mouse;
  Clock clock;
  Printer printer;
  Files files;

  // Conventional memory below A0000h; A0000h-BFFFFh goes to the display; F0000h-FFFFFh is
  // the BIOS ROM. The interrupt table points every vector at an IRET in the ROM, except
  // 33h, which points at the resident mouse driver while one is installed (0000:0000
  // otherwise). The BIOS data area reads back the live keyboard flags (0417h, 0418h),
  // video mode (0449h), columns (044Ah), cursor (0450h), CRTC port (0463h), timer ticks
  // (046Ch) and rows and cell height (0484h, 0485h).
  uint8_t peek(uint32_t linear);
  void poke(uint32_t linear, uint8_t value);
  uint16_t peekWord(uint32_t linear) { return uint16_t(peek(linear) | peek(linear + 1) << 8); }

  // BIOS video mode set (int 10h 00h) as the programs do it; false when not shown.
  bool setVideoMode(int mode);

  // The presenter. Without one (unit tests) idle() only advances the clock, which is
  // made virtual for that, and a key wait with nothing buffered ends the run (Shutdown),
  // since nothing could ever type.
  void attach(Host* host) { host_ = host; }
  Host* host() const { return host_; }

  // An idle point: a blocking key wait, or one turn of a loop that waits for a key or for
  // time. The window pumps events and sleeps a little; headless time advances.
  void idle();
  // A non-waiting look at the keyboard (a key read between drawing steps); inline below,
  // as a chart polls thousands of times.
  void poll();

  // BIOS keyboard read that waits (int 16h 00h), idling meanwhile.
  KeyStroke waitKeyStroke();
  // DOS console input without echo (07h): waits; an extended key gives 0, then its scan code.
  uint8_t dosReadChar();
  bool dosKeyWaiting();                     // 0Bh (polls)
  void dosWriteChar(uint8_t ch);            // 02h: teletype, the bell sounds
  void dosWrite(std::string_view text);

  // The speaker: a tone that lasts, waiting meanwhile, and the console bell.
  void tone(double hertz, double seconds);
  void bell();

  // Runs a command line (words split on blanks, started directly, no shell) and waits.
  // A first word that names one of our programs (Files::ourProgram: PIKTOR.EXE or PIKTOR,
  // any DOS path in front) runs that program beside this one; another first word is a DOS
  // name of an executable host file (".EXE" or ".COM" may be left off on the host). A program of ours gets the other words as they
  // stand, since it reads names through the same DOS view; any other program gets the host
  // path of each word that names a file or folder there (PICTURES\M42.GIF becomes
  // /usr/share/stellaro/pictures/m42.gif), the others as typed. Returns the exit code
  // (128 + signal for a killed child), kCommandNotFound when there is no such program, or
  // kCommandNotStarted.
  int runCommand(std::string_view commandLine);

 private:
  void passTime(double seconds);       // without a presenter
  bool biosData(uint32_t offset, uint8_t& value);   // live fields of the BIOS data area
  void placeMouseVector();

  std::vector<uint8_t> ram_;
  std::vector<uint8_t> rom_;
  Host* host_ = nullptr;
  uint8_t pendingScan_ = 0;   // second byte of an extended key for dosReadChar
};

inline void Machine::poll() {
  if (host_) host_->poll(*this);
}

}  // namespace pc
