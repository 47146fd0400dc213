// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/host/batch.h"

#include <cstdio>

#include "pc/host/headless.h"
#include "pc/host/snapshot.h"
#include "pc/machine.h"

namespace pc {

// A run without a user: begin sets the clock and makes it virtual, and tones with a positive
// length move it on. A bad clock or an idle point leaves by throwing Shutdown, which runAttached
// turns into the exit status before it calls finish.
void BatchHost::begin(Machine& pc) {
  if (!pc.clock.startAt(clock_)) {
    std::fprintf(stderr, "%s: PC_CLOCK: not YYYY-MM-DD HH:MM:SS: %s\n", program_.c_str(), clock_.c_str());
    throw Shutdown{kStatusBadEnvironment};
  }
  pc.clock.setVirtual(true);
}

void BatchHost::idle(Machine& pc) {
  std::fprintf(stderr, "%s: stopped at this screen, which waits for a key:\n%s", program_.c_str(),
               screenTextForTerminal(pc.display).c_str());
  throw Shutdown{kStatusStoppedAtMessage};
}

void BatchHost::tone(Machine& pc, double hertz, double seconds) {
  (void)hertz;
  if (seconds > 0) pc.clock.advance(seconds);
}

int BatchHost::runChild(Machine& pc, const std::vector<std::string>& argv) {
  (void)pc;
  (void)argv;
  // No child is started, so the caller gets the answer for one that cannot start.
  return -1;
}

void BatchHost::finish(Machine& pc, int status) {
  (void)pc;
  (void)status;
  std::fflush(stdout);
}

}  // namespace pc
