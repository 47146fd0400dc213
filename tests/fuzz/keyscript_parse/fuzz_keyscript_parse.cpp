// libFuzzer target, lean: any bytes as a key script, read alone as PC_KEYS and as the file
// PC_KEYS_FILE names. A script it cannot read is refused with the place of the fault; the
// events of one it reads lie in order inside the text, and the file gives what the
// variable gives.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/host/keyscript.h"
#include "tests/fuzz/common/fuzz_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzing::check;
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  static const std::string file = (fuzzing::scratch().root() / "keys").string();
  fuzzing::writeFile(file, script);
  std::string fromFile;
  const std::string refused = pc::readKeyScriptFile(file, fromFile);
  std::vector<pc::ScriptEvent> events;
  try {
    events = pc::parseKeyScript(script);
  } catch (const pc::ScriptError& e) {
    check(e.offset < size);
    return 0;
  }
  // A script the variable takes, the file gives whole.
  check(refused.empty() && fromFile == script);
  size_t last = 0;
  for (const pc::ScriptEvent& e : events) {
    check(e.begin <= e.end && e.end <= size && e.begin >= last);
    check(e.kind != pc::ScriptEvent::Kind::Wait || e.micros >= 0);
    last = e.begin;
  }
  return 0;
}
