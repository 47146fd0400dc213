// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fuzz run of a piece of VESPRA: a fresh PC with the program's platform on it, the text
// screen showing, and the program's shared records as at a fresh start.
#include <memory>
#include <string_view>

#include "tests/fuzz/common/fuzz_machine.h"
#include "vespra/astro/calendar.h"
#include "vespra/platform/platform.h"
#include "vespra/state/state.h"

namespace fuzzing {

// The program's shared records as at a fresh start: the program's one reset, then what its
// start-up sets before any screen is shown (startingSettings): the day numbers a date may
// take and the catalog's epoch.
inline void resetRecords() {
  using namespace vespra;
  resetProgramState();
  observerSettings.minDayNumber = minimumDayNumber();
  observerSettings.maxDayNumber = maximumDayNumber();
  observerSettings.catalogEpoch = catalogEpochDayNumber();
}

struct VespraPc : FuzzPc {
  explicit VespraPc(std::string_view keys, int patience = 1000) : FuzzPc(keys, patience) {
    using namespace vespra;
    platform = std::make_unique<Platform>(*machine);
    setPlatform(platform.get());
    resetRecords();
    platform->textMode();
  }
  ~VespraPc() {
    vespra::setPlatform(nullptr);
    platform.reset();
  }

  // Runs a piece of the program to its end: its own return, the program's exit routine, or
  // the keys used up while it waits for more.
  template <typename Body>
  void run(Body body) {
    try {
      body(*platform);
    } catch (const pc::Shutdown&) {
    } catch (const testsupport::OutOfInput&) {
    }
  }

  std::unique_ptr<vespra::Platform> platform;
};

}  // namespace fuzzing
