// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/startup/title.h"

#include <string>
#include <string_view>

#include "vespra/console/support.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// Prints the three heading rows from the top left corner through platform(), so setPlatform must
// have run and viewState.configuredMode must be settled before showTitle is called.
constexpr std::string_view kNotice = "Copyright (C) the Stellaro authors. You may copy and share it freely.";
constexpr std::string_view kWarranty = "This program is provided as is, no warranty.";
// Both lines are centred in the 79 columns of their rows.
static_assert(kNotice.size() == 69 && kWarranty.size() == 44);

std::string blanks(int n) { return std::string(size_t(n), ' '); }

}  // namespace

void showTitle() {
  Platform& p = platform();
  const bool colours = viewState.configuredMode != 3;
  p.locate(1, 1);
  if (colours) setColour(1, 7);
  // The pieces add up to 4 + 17 + 37 + 17 + 4 = 79 columns, so a longer version text needs fewer
  // blanks.
  p.print(blanks(4) + "Stellaro Sky Plot" + blanks(37) + "Version 3.000.007" + blanks(4) + "\r\n");
  p.print("\r\n");
  if (colours) setColour(3, 1);
  p.print(blanks(5) + std::string(kNotice) + blanks(5) + "\r\n");
  p.print(blanks(17) + std::string(kWarranty) + blanks(18) + "\r\n");
}

}  // namespace vespra
