// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every help index must keep to, however the file was made.
#include "tests/fuzz/common/fuzz_machine.h"
#include "vespra/console/help/helpindex.h"

namespace fuzzing {

// Within its limits, and its topics beginning on pages it has, in order.
inline void checkHelpIndex(const vespra::HelpIndex& h) {
  using namespace vespra;
  check(h.pageCount >= 0 && h.pageCount <= kHelpPageCapacity);
  check(h.topicCount >= 0 && h.topicCount <= kHelpTopicCapacity);
  for (int t = 1; t <= h.topicCount; ++t) {
    check(h.topicFirstPage[size_t(t)] >= 1 && h.topicFirstPage[size_t(t)] <= h.pageCount);
    check(h.topicFirstPage[size_t(t)] < h.topicFirstPage[size_t(t + 1)]);
  }
}

}  // namespace fuzzing
