// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/window_look.h"

#include <cstdint>

namespace desktop {

// From window_icons.cpp, which tools/mkicon writes at build time.
extern const int windowIconSize;
extern const uint32_t vespraWindowIcon[];
extern const uint32_t piktorWindowIcon[];

pc::WindowLook vespraLook() { return {"VESPRA", windowIconSize, vespraWindowIcon}; }
pc::WindowLook piktorLook() { return {"PIKTOR", windowIconSize, piktorWindowIcon}; }

}  // namespace desktop
