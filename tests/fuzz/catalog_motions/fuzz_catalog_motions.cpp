// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target, lean: any bytes as MOTIONS.DB, with small good companions for the other
// catalog files (see fuzz_catalog_file.h).
#include "tests/fuzz/common/fuzz_catalog_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::fuzzCatalogFile(fuzzing::kCatalogMotions, data, size);
  return 0;
}
