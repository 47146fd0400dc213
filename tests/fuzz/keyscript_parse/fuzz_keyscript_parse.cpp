// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target, lean: any bytes as a key script, read alone as PC_KEYS and as the file
// PC_KEYS_FILE names. A script it cannot read is refused with the place of the fault; the
// events of one it reads lie in order inside the text, and the file gives what the
// variable gives.
#include <cstddef>
#include <cstdint>
#include <string>

#include "pc/host/keyscript.h"
#include "tests/fuzz/common/fuzz_keyscript.h"
#include "tests/fuzz/common/fuzz_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzing::check;
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  static const std::string file = (fuzzing::scratch().root() / "keys").string();
  fuzzing::writeFile(file, script);
  std::string fromFile;
  const std::string refused = pc::readKeyScriptFile(file, fromFile);
  // A script the variable takes, the file gives whole.
  if (fuzzing::checkedScript(script)) check(refused.empty() && fromFile == script);
  return 0;
}
