// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target, lean: any bytes as a picture's description file, shown as the gallery's
// "D" choice shows it on the one shared PC; every line shown is cut to 79 columns.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/common/fuzz_lean.h"
#include "vespra/diskio/gallery/gallery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& pc = fuzzing::SharedVespraPc::instance();
  fuzzing::writeFile(pc.cwd() / "M31.TXT", std::string_view(reinterpret_cast<const char*>(data), size));
  pc.run([&](vespra::Platform&) { vespra::showDescription("M31", ""); });
  for (int row = 1; row <= 24; ++row) fuzzing::check(pc.platform().screenChar(row, 80) == ' ');
  return 0;
}
