// VESPRA, the planetarium.
#include <string>
#include <vector>

#include "desktop/window_look.h"
#include "pc/host/host.h"
#include "pc/machine.h"
#include "vespra/console/state.h"
#include "vespra/main/startup.h"
#include "vespra/platform/platform.h"

int main(int argc, char** argv) {
  return pc::runProgram("vespra", desktop::vespraLook(), argc, argv,
                        [](pc::Machine& machine, const std::vector<std::string>& args) {
                          vespra::Platform platform(machine);
                          vespra::setPlatform(&platform);
                          std::string commandLine;
                          for (const std::string& a : args) commandLine += (commandLine.empty() ? "" : " ") + a;
                          vespra::runVespra(commandLine);
                          return 0;
                        });
}
