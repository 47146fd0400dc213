// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a captured print job, rendered by the built-in printer as
// "vespra --render-print" renders it (Epson/IBM bit image or PCL raster, as the job says).
// Every sheet comes out at its printer's size and resolution, and the renderer keeps no
// more than a sheet or two at a time however long the job.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pc/printer_page.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view job(reinterpret_cast<const char*>(data), size);
  const bool pcl = pc::printerLanguage(job) == pc::PrinterLanguage::Pcl;
  size_t sheets = 0;
  const bool done = pc::printJob(job, [&](const pc::PrintedPage& page) {
    if (pcl)
      check(page.width == pc::pcl::kSheetWidth && page.height == pc::pcl::kSheetHeight &&
            page.dotsPerInch == pc::pcl::kDotsPerInch);
    else
      check(page.width == pc::escp::kSheetWidth && page.height == pc::escp::kSheetHeight &&
            page.dotsPerInch == pc::escp::kDotsPerInch);
    check(page.marked && page.ink.size() == size_t(page.height));
    ++sheets;
    return true;
  });
  check(done);
  // A sheet needs ink, and ink needs a byte of the job.
  check(sheets <= size);
  return 0;
}
