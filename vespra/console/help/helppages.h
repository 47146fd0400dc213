// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pages of the help: one page on the screen, and the key line and keys under it.
#include <cstdint>

namespace vespra {

// What the keys under a page asked for.
constexpr int16_t kHelpBackToMenu = 0, kHelpNewPage = 1;

// Shows page `page` of the open help file; for any page but 0 it then runs helpPager and
// goes on showing the pages asked for until the reader goes back to the menu. On return
// `page` is the page shown last.
void showHelpPage(int16_t& page, int16_t topic);

// The key line on row 25 and the keys under page `page` of topic `topic`. Either asks for
// the menu again, or gives the new page with its block and position.
void helpPager(int16_t& page, int16_t topic, int32_t& nextBlock, int32_t& nextPosition,
               int16_t& action);

}  // namespace vespra
