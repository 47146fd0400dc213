// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as VESPRA.HLP, indexed and paged through by the help
// dialogue with keys from the input (menu choices, page keys, Esc). The index must keep to
// its limits and its topics must begin on pages it has.
//
// Input: one byte k, then k keys (at most 63), then the file.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/common/fuzz_vespra.h"
#include "vespra/console/help/help.h"
#include "tests/fuzz/common/fuzz_help.h"
#include "vespra/console/help/helpindex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzing::check;
  using namespace vespra;
  fuzzing::InputCursor in(data, size);
  const std::string_view keys = in.bytes(in.byte() % 64);
  fuzzing::VespraPc pc(keys);
  fuzzing::writeFile(pc.data / "VESPRA.HLP", in.rest());
  helpIndex = HelpIndex{};
  // Twice, as a user who comes back: the second time the index is kept.
  for (int visit = 0; visit < 2; ++visit) pc.run([&](Platform&) { showHelp("VESPRA.HLP"); });

  const HelpIndex& h = helpIndex;
  fuzzing::checkHelpIndex(h);
  check(h.lastTopic >= 0 && h.lastTopic <= h.topicCount);
  for (int t = 0; t <= kHelpTopicCapacity; ++t) check(h.lastPage[size_t(t)] >= 0 && h.lastPage[size_t(t)] <= h.pageCount);
  return 0;
}
