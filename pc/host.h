// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The presenter seen from the machine: it shows the emulated PC and feeds it the user's
// input. The presenters themselves (window, headless) are in pc/host/.
#include <string>
#include <vector>

namespace pc {

class Machine;

class Host {
 public:
  virtual ~Host() = default;
  // Once, after attaching and before the program's body runs: the clock, the key script.
  // May throw Shutdown when the presenter cannot run (a bad script, a bad PC_CLOCK).
  virtual void begin(Machine& pc) { (void)pc; }
  virtual void idle(Machine& pc) = 0;    // an idle point (see Machine::idle)
  virtual void poll(Machine& pc) = 0;    // a keyboard poll that must not wait
  virtual void tone(Machine& pc, double hertz, double seconds) = 0;
  // Starts argv[0] with the rest as arguments and waits for it; -1 if it cannot start.
  virtual int runChild(Machine& pc, const std::vector<std::string>& argv) = 0;
  // The program is ending with this status (after its last screen).
  virtual void finish(Machine& pc, int status) = 0;
};

}  // namespace pc
