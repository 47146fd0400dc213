// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target, lean: any bytes as VESPRA.HLP, indexed as the first visit to the help
// indexes it, then every indexed page read line by line as the pages are shown. The index
// must keep to its limits, its topics must begin on pages it has, and every page must end.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/common/fuzz_lean.h"
#include "tests/fuzz/common/fuzz_help.h"
#include "vespra/console/help/helpindex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzing::check;
  using namespace vespra;
  auto& pc = fuzzing::SharedVespraPc::instance();
  fuzzing::writeFile(pc.data() / "VESPRA.HLP", std::string_view(reinterpret_cast<const char*>(data), size));
  pc.run([&](Platform& p) {
    check(p.openRecords(kHelpFile, "VESPRA.HLP", kHelpBlockSize));
    helpIndex = HelpIndex{};
    indexHelpFile();
    const HelpIndex& h = helpIndex;
    fuzzing::checkHelpIndex(h);
    if (h.problems & kHelpNoPages) return;   // no page starts: nothing to show
    HelpBlocks blocks(p);
    for (int k = 0; k <= h.pageCount; ++k) {
      int64_t offset = pageOffset(h, k);
      check(offset >= 0 && offset <= int64_t(size));
      for (int row = 0; row < kHelpPageRows; ++row) {
        const HelpLine line = readHelpLine(blocks, offset);
        check(line.text.size() <= size_t(kHelpLineWidth) && line.next >= offset);
        if (line.pageEnd) break;
        offset = line.next;
      }
    }
  });
  return 0;
}
