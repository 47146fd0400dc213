// SPDX-License-Identifier: GPL-3.0-or-later
// A small program that uses the emulated PC the way the real programs do: it waits for
// keys, polls, draws, sounds and starts a child. The presenter tests drive it through the
// environment, headless or in a window.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "pc/host/host.h"
#include "pc/machine.h"

namespace {

// Lines go to the screen and, when the caller names one, to a log file it can watch.
class Output {
 public:
  Output(pc::Machine& m, const std::vector<std::string>& args) : m_(m) {
    if (args.size() > 1) log_.open(args[1], std::ios::app);
  }
  void line(const std::string& text) {
    m_.dosWrite(text + "\r\n");
    if (log_.is_open()) log_ << text << std::endl;
  }

 private:
  pc::Machine& m_;
  std::ofstream log_;
};

std::string hundredths(pc::Machine& m) {
  return std::to_string(std::llround(m.clock.epochSeconds() * 100));
}

// The seven combinations the planetarium traps, swallowed and reported.
bool trapped(uint8_t state, uint8_t scanCode) {
  static constexpr uint8_t kTraps[7][2] = {{0, 0x4C},    {4, 0x48},    {4, 0x50},   {129, 0x48},
                                           {129, 0x50}, {129, 0x4B}, {129, 0x4D}};
  for (const auto& t : kTraps)
    if (t[0] == state && t[1] == scanCode) return true;
  return false;
}

int keys(pc::Machine& m, Output& out) {
  m.keyboard.setTrap([&](uint8_t state, uint8_t scanCode) {
    if (!trapped(state, scanCode)) return false;
    out.line("TRAP " + std::to_string(state) + " " + std::to_string(scanCode));
    return true;
  });
  out.line("READY");
  for (;;) {
    pc::KeyStroke k = m.waitKeyStroke();
    out.line("KEY " + std::to_string(k.ascii) + " " + std::to_string(k.scan));
    if (k.ascii == 'Q') return 7;
  }
}

int draw(pc::Machine& m, Output& out) {
  m.display.setMode(0x12);
  // Colour bars above, a one-pixel checkerboard below: any scaling slip shows.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      m.display.writePixel(x, y, uint8_t(y < 240 ? (x / 40) % 16 : ((x ^ y) & 1) ? 15 : 1));
  m.display.setCursor(2, 2);
  for (char c : std::string("Keys: ")) m.display.teletype(uint8_t(c), 14);
  out.line("READY");
  for (;;) {
    pc::KeyStroke k = m.waitKeyStroke();
    if (k.ascii == 'Q') return 7;
    m.display.teletype(k.ascii, 14);
    out.line("KEY " + std::to_string(k.ascii) + " " + std::to_string(k.scan));
  }
}

// A tenth of a second of idle points, as a program that clears its screen or waits a
// moment between a key and what it does about it.
void linger(pc::Machine& m) {
  for (int i = 0; i < 10; ++i) m.idle();
}

// The parent starts the child on "C"; the child ends on "X" with status 5. Slow ones
// linger after those keys, so that the next key comes while the other program still runs.
int parent(pc::Machine& m, Output& out, const std::vector<std::string>& args, bool slow) {
  out.line("READY");
  std::vector<std::string> command{m.files.programFolder().string() + "/pc_host_probe", slow ? "slowchild" : "child"};
  if (args.size() > 1) command.push_back(args[1]);   // the same log
  for (;;) {
    pc::KeyStroke k = m.waitKeyStroke();
    out.line(std::string("P ") + char(k.ascii) + " " + hundredths(m));
    if (k.ascii == 'C') {
      if (slow) linger(m);
      int status = m.host()->runChild(m, command);
      out.line("child " + std::to_string(status) + " " + hundredths(m));
    }
  }
}

int child(pc::Machine& m, Output& out, bool slow) {
  out.line("child starts " + hundredths(m));
  for (;;) {
    pc::KeyStroke k = m.waitKeyStroke();
    out.line(std::string("C ") + char(k.ascii) + " " + hundredths(m));
    if (k.ascii == 'X') {
      if (slow) linger(m);
      return 5;
    }
  }
}

// Mouse motion and button presses gathered between two "r" keys, on a 640 x 480 screen.
int mouse(pc::Machine& m, Output& out) {
  m.display.setMode(0x12);
  m.mouse.reset();
  out.line("READY");
  long dx = 0, dy = 0, left = 0, right = 0;
  for (;;) {
    m.idle();
    int16_t x = 0, y = 0;
    m.mouse.motion(x, y);
    dx += x;
    dy += y;
    left += m.mouse.pressCount(0);
    right += m.mouse.pressCount(1);
    if (!m.keyboard.available()) continue;
    pc::KeyStroke k = m.keyboard.read();
    if (k.ascii == 'Q') return 7;
    if (k.ascii == 'r') {
      out.line("M " + std::to_string(dx) + " " + std::to_string(dy) + " L " +
               std::to_string(left) + " R " + std::to_string(right));
      dx = dy = left = right = 0;
    }
  }
}

// A loop that waits for time or a key the busy way, polling between idle points.
int waitLoop(pc::Machine& m, Output& out) {
  for (;;) {
    for (int i = 0; i < 4; ++i) m.poll();
    if (m.keyboard.available()) {
      pc::KeyStroke k = m.keyboard.read();
      out.line(std::string("K ") + char(k.ascii) + " " + hundredths(m));
    }
    m.idle();
  }
}

// A long tone, before the first idle point (so before any window opens) or after one.
// It is meant to be ended from outside: a quit must be heard while the tone lasts.
int longTone(pc::Machine& m, Output& out, bool idleFirst) {
  if (idleFirst) m.idle();
  out.line("READY");
  m.tone(440, 60);
  out.line("TONE ENDED");
  return 7;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  return pc::runProgram(mode == "child" || mode == "slowchild" ? "probechild" : "probe", argc, argv,
                        [&](pc::Machine& m, const std::vector<std::string>& args) {
                          Output out(m, args);
                          if (mode == "keys") return keys(m, out);
                          if (mode == "draw") return draw(m, out);
                          if (mode == "parent" || mode == "slowparent") return parent(m, out, args, mode == "slowparent");
                          if (mode == "child" || mode == "slowchild") return child(m, out, mode == "slowchild");
                          if (mode == "wait") return waitLoop(m, out);
                          if (mode == "mouse") return mouse(m, out);
                          if (mode == "tone") return longTone(m, out, false);
                          if (mode == "idletone") return longTone(m, out, true);
                          m.dosWrite("probe: no such mode\r\n\r\n");
                          m.dosWrite("usage: pc_host_probe keys|draw|mouse|parent|child|wait|tone|idletone [log]   \r\n");
                          return 3;
                        });
}
