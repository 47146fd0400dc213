// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target, lean: any bytes as a job for the PCL laser printer alone.
#include "tests/fuzz/common/fuzz_print.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pc::pcl;
  fuzzing::fuzzPrinter(pc::printPcl, kSheetWidth, kSheetHeight, kDotsPerInch, data, size);
  return 0;
}
