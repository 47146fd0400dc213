// VESPRA, the planetarium.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/window_look.h"
#include "pc/host/host.h"
#include "pc/machine.h"
#include "pc/printer.h"
#include "vespra/console/state.h"
#include "vespra/main/startup.h"
#include "vespra/platform/platform.h"

namespace {

// vespra --render-print FILE...: prints captured printer output (what PC_PRINTER=FILE
// collected) on the built-in printer, each sheet a vespra-print-NNN.png in this folder.
int renderPrint(int count, char** files) {
  if (count == 0) {
    std::fprintf(stderr, "usage: vespra --render-print FILE...\n");
    return 2;
  }
  int status = 0;
  for (int i = 0; i < count; ++i) {
    std::ifstream in(files[i], std::ios::binary);
    const std::string job((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      std::fprintf(stderr, "vespra: cannot read %s\n", files[i]);
      status = 1;
      continue;
    }
    pc::Printer printer;
    printer.setPageStem("vespra-print");
    if (!printer.open() || !printer.write(job) || !printer.close()) {
      std::fprintf(stderr, "vespra: cannot write the pages of %s here\n", files[i]);
      status = 1;
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "--render-print") return renderPrint(argc - 2, argv + 2);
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
