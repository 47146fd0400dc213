// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lean printer targets: a job printed by one printer language alone. Every sheet comes
// out at that printer's size and resolution with ink on it, and a sheet needs a byte of
// the job.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pc/printer_page.h"

namespace fuzzing {

inline void fuzzPrinter(bool (*print)(std::string_view, const pc::PageSink&), int width, int height, int dpi,
                        const uint8_t* data, size_t size) {
  auto check = [](bool ok) {
    if (!ok) __builtin_trap();
  };
  const std::string_view job(reinterpret_cast<const char*>(data), size);
  size_t sheets = 0;
  const bool done = print(job, [&](const pc::PrintedPage& page) {
    check(page.width == width && page.height == height && page.dotsPerInch == dpi);
    check(page.marked && page.ink.size() == size_t(height));
    ++sheets;
    return true;
  });
  check(done && sheets <= size);
}

}  // namespace fuzzing
