// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target, lean: any bytes as VESPRA.CFG in the current folder, read as the start-up
// load reads it; every value must come out in its range.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/common/fuzz_lean.h"
#include "tests/fuzz/common/fuzz_settings.h"
#include "vespra/settings/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vespra;
  auto& pc = fuzzing::SharedVespraPc::instance();
  fuzzing::writeFile(pc.cwd() / "VESPRA.CFG", std::string_view(reinterpret_cast<const char*>(data), size));
  ObserverSettings loaded;
  DisplayOptions options;
  bool read = false;
  pc.run([&](Platform&) { read = transferConfig(kReadConfig, loaded, options); });
  fuzzing::check(read);
  fuzzing::checkSettingRanges(loaded, options);
  return 0;
}
