// Link shims until the help screens are on main; dropped at the merge.
#include "vespra/console/help/help.h"
#include "vespra/console/state.h"
#include "vespra/console/support.h"

namespace vespra {

void showHelp(const std::string&) {
  setColour(0, 0);
  platform().clearScreen();
}

void showInstructions(int16_t) {}

}  // namespace vespra
