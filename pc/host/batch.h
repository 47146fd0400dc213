// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The presenter of a run made for its output alone (a chart drawn to a file): no window, no
// user and no key script. The clock starts at PC_CLOCK, or at the real local time, and then
// moves only as the program's own tones move it. An idle point means that the program waits
// for a user who is not there, so the run ends at it, with the screen's text on standard
// error.
#include <string>

#include "pc/host/host.h"

namespace pc {

// The run stopped at a message on the screen, waiting for a key: in practice a data file
// that is missing or cannot be read.
constexpr int kStatusStoppedAtMessage = 66;

class BatchHost : public Host {
 public:
  explicit BatchHost(std::string programName, std::string clock = {})
      : program_(std::move(programName)), clock_(std::move(clock)) {}

  void begin(Machine& pc) override;
  void idle(Machine& pc) override;
  void poll(Machine& pc) override { (void)pc; }
  void tone(Machine& pc, double hertz, double seconds) override;
  int runChild(Machine& pc, const std::vector<std::string>& argv) override;
  void finish(Machine& pc, int status) override;

 private:
  std::string program_;
  std::string clock_;
};

}  // namespace pc
