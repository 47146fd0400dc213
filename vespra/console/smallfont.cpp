// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/console/smallfont.h"

#include "vespra/state/state.h"

namespace vespra {

void drawSmallText(std::string_view text, int16_t& x, int16_t y, int16_t colour) {
  Platform& p = platform();
  for (char ch : text) {
    auto n = static_cast<uint8_t>(ch);
    if (n >= 97 && n <= 122) n = static_cast<uint8_t>(n - 32);
    // Letters fall on 0-25 and digits on 26-35; any other character lands on some glyph.
    int glyph = n % 65;
    if (glyph > 26) glyph -= 22;
    if (glyph < kSmallGlyphs && n != ' ') {
      for (int col = 0; col < 5; ++col)
        for (int row = 0; row < 5; ++row)
          if (smallFont[col][row][glyph]) p.pset(x + col, y + row, colour);
    }
    x = static_cast<int16_t>(x + 6);
  }
}

}  // namespace vespra
