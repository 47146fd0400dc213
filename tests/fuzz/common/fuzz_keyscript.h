// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the key script reader must give for any text: a refusal that names a place inside
// the text, or events that lie in order inside it.
#include <optional>
#include <string_view>
#include <vector>

#include "pc/host/keyscript.h"
#include "tests/fuzz/common/fuzz_machine.h"

namespace fuzzing {

// The events of a script the reader takes, nothing for one it refuses.
inline std::optional<std::vector<pc::ScriptEvent>> checkedScript(std::string_view script) {
  std::vector<pc::ScriptEvent> events;
  try {
    events = pc::parseKeyScript(script);
  } catch (const pc::ScriptError& e) {
    check(e.offset < script.size());
    return std::nullopt;
  }
  size_t last = 0;
  for (const pc::ScriptEvent& e : events) {
    check(e.begin <= e.end && e.end <= script.size() && e.begin >= last);
    check(e.kind != pc::ScriptEvent::Kind::Wait || e.micros >= 0);
    last = e.begin;
  }
  return events;
}

}  // namespace fuzzing
