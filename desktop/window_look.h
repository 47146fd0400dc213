// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How each program's window shows itself on the desktop: the name it has in the desktop
// menu and the icon drawn by tools/mkicon.
#include "pc/host/host.h"

namespace desktop {

pc::WindowLook vespraLook();
pc::WindowLook piktorLook();

}  // namespace desktop
