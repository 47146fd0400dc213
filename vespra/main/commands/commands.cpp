#include "vespra/main/commands/commands.h"

#include "vespra/console/keyscan.h"
#include "vespra/console/support.h"

namespace vespra {

// Until the plot commands exist, the plot answers the cursor keys and ends on Esc.
void plotCommand(const std::string& key, int16_t& action) {
  (void)action;
  if (key == "\x1b") exitProgram();
  int16_t dx = 0, dy = 0, row = 0;
  if (cursorStep(key, dx, dy, row)) moveCursor(dx, dy, 0);
}

}  // namespace vespra
