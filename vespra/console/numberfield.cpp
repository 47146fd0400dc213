// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/console/numberfield.h"

#include "vespra/console/support.h"
#include "vespra/platform/basictext.h"
#include "vespra/state/state.h"

namespace vespra {

// Asks for a number until one is in range or Esc is pressed, returning to the cursor position held
// on entry.
float numberField(std::string& text, float fallback, int16_t maxLen, float min, float max) {
  Platform& p = platform();
  const int row = p.row(), column = p.column();
  for (;;) {
    float value = fallback;
    text = inputField(maxLen, -1);
    if (text == "\x1B") return fallback;
    if (!text.empty()) value = static_cast<float>(numberValue(text));
    // An empty entry is tested too, so a fallback outside the range is refused; Esc has already
    // returned.
    if (value >= min && value <= max) return value;
    errorBeep();
    // Fresh underscores cover the refused entry.
    p.locate(row, column);
  }
}

}  // namespace vespra
