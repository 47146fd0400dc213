// VESPRA, the planetarium.
#include <string>
#include <vector>

#include "pc/host/host.h"
#include "pc/machine.h"
#include "vespra/console/state.h"
#include "vespra/main/startup.h"
#include "vespra/platform/platform.h"

namespace {

constexpr const char* kUsage =
    "Usage: vespra [ADAPTER] [/LAP] [/PATH=DIR] [/VIEW=DIR]\n"
    "Stellaro, the planetarium: the sky for any place and instant from 4000 B.C.\n"
    "to A.D. 9999.\n"
    "\n"
    "  /VGA /EGA /EGA64 /MCGA /CGA /HERC\n"
    "                  ADAPTER: draw in its graphics mode; without one, the best\n"
    "                  mode the display can show\n"
    "  /LAP            the proportions of a laptop screen\n"
    "  /PATH=DIR       where the pictures of objects are, in DOS form (C:\\SKY\\PICS)\n"
    "  /VIEW=DIR       where the picture viewer PIKTOR.EXE is (the rest of the line)\n"
    "  --help          this text\n"
    "  --version       the version\n";

}  // namespace

int main(int argc, char** argv) {
  return pc::runProgram(
      "vespra", argc, argv,
      [](pc::Machine& machine, const std::vector<std::string>& args) {
        vespra::Platform platform(machine);
        vespra::setPlatform(&platform);
        std::string commandLine;
        for (const std::string& a : args) commandLine += (commandLine.empty() ? "" : " ") + a;
        vespra::runVespra(commandLine);
        return 0;
      },
      kUsage);
}
