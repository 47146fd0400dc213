// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as the four catalog files (VESPRA.DB, VESPRA.IDX, NAMES.DB,
// PLANETS.DAT) in the data folder, checked, loaded and linked as at start-up, then used as
// the program uses them: every name looked up by its designation, every entry's designation
// written out, the solar system computed and one chart of the overhead sky drawn. A set of
// files the program takes must give tables that stay in bounds; any other set ends the
// program with a message naming a file.
//
// Input: the byte lengths of VESPRA.DB, VESPRA.IDX and NAMES.DB as three little-endian
// 16-bit words, those three files, then PLANETS.DAT (the rest).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/common/fuzz_catalog_file.h"
#include "tests/fuzz/common/fuzz_vespra.h"
#include "tests/support/sky.h"
#include "vespra/main/chart/plotloop.h"
#include "vespra/state/state.h"

using namespace vespra;
using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::InputCursor in(data, size);
  const uint16_t dbBytes = in.word(), idxBytes = in.word(), namesBytes = in.word();
  fuzzing::VespraPc pc("\r\r\r");
  fuzzing::writeFile(pc.data / "VESPRA.DB", in.bytes(dbBytes));
  fuzzing::writeFile(pc.data / "VESPRA.IDX", in.bytes(idxBytes));
  fuzzing::writeFile(pc.data / "NAMES.DB", in.bytes(namesBytes));
  fuzzing::writeFile(pc.data / "PLANETS.DAT", in.rest());

  pc.run([&](Platform& p) {
    skytest::loadCatalogFiles(12);
    fuzzing::checkCatalogTables();
    fuzzing::useDesignations();
    // The chart of the tests' fixed evening.
    skytest::setEvening();
    check(skytest::showOverhead(p, 12));
    int16_t action = 1;
    drawChart(action);
  });
  return 0;
}
