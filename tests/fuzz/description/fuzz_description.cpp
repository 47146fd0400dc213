// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as the description file of a picture (M31.TXT in the picture
// folder), shown as the gallery's "D" choice shows it; the screen must hold only what a
// text screen can show: every line cut to 79 columns.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/common/fuzz_vespra.h"
#include "vespra/diskio/gallery/gallery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::VespraPc pc("\r");
  const auto pictures = fuzzing::scratch().fresh("pictures");
  fuzzing::writeFile(pictures / "M31.TXT", std::string_view(reinterpret_cast<const char*>(data), size));
  pc.machine->files.setCurrentDirectory(fuzzing::scratch().root());
  pc.run([&](vespra::Platform&) { vespra::showDescription("M31", "PICTURES\\"); });
  // Column 80 stays blank: every line is cut to 79 characters.
  for (int row = 1; row <= 24; ++row) fuzzing::check(pc.platform->screenChar(row, 80) == ' ');
  return 0;
}
