// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared inside the display adapter.
#include <cstdint>

namespace pc::detail {
// One of the 16 standard colours as 0x00RRGGBB.
uint32_t standardColour(int colour);
}  // namespace pc::detail
