// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every loaded VESPRA.CFG must give: each value in its range.
#include <cmath>
#include <string>

#include "tests/fuzz/common/fuzz_machine.h"
#include "vespra/state/state.h"

namespace fuzzing {

// Traps at the first value out of range, so a target calls it straight after each load, including
// the reload of settings it saved.
inline void checkSettingRanges(const vespra::ObserverSettings& o, const vespra::DisplayOptions& d) {
  check(std::isfinite(o.latitude) && std::fabs(o.latitude) <= 90);
  check(std::isfinite(o.longitude) && std::fabs(o.longitude) <= 180);
  check(std::isfinite(o.zoneOffset) && std::fabs(o.zoneOffset) <= 24);
  check(o.city.size() <= 33 && o.zoneName.size() <= 8);
  // The cast keeps bytes from 0x80 up valid where char is signed: 0xE9 would be -23 there, but
  // counts as 233.
  for (const std::string* s : {&o.city, &o.zoneName})
    for (char c : *s) check(static_cast<unsigned char>(c) >= 32);
  // Flags are exactly 0 or -1 (all bits set); a 1 traps.
  for (int16_t f : {d.showLines, d.showDeepSky, d.showPlanets, d.showTags, d.showLabels, o.daylightTime})
    check(f == 0 || f == -1);
  check(d.printerType == 1 || d.printerType == 2);
  check(d.lineColour >= 1 && d.lineColour <= 8);
}

}  // namespace fuzzing
