// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "vespra/main/chartcli/chartcli.h"
#include "vespra/main/chartcli/options.h"
#include "vespra/main/program/program.h"
#include "vespra/platform/platform.h"
#include "vespra/state/state.h"

namespace {

// The help text is joined in main from this part, chartUsage() and kUsageEnd, with nothing put
// between them, so each part has to bring its own line ends.
constexpr const char* kUsage =
    "Usage: vespra [ADAPTER] [/LAP] [/PATH=DIR] [/VIEW=COMMAND]\n"
    "       vespra --chart [OPTION...] [-o FILE]\n"
    "       vespra --info NAME [OPTION...]\n"
    "Stellaro, the planetarium: the sky for any place and instant from 4000 B.C.\n"
    "to A.D. 9999.\n"
    "\n"
    "  /VGA /EGA /EGA64 /MCGA /CGA /HERC\n"
    "                  ADAPTER: draw in its graphics mode; without one, the best\n"
    "                  mode the display can show\n"
    "  /LAP            the proportions of a laptop screen\n"
    "  /PATH=DIR       where the pictures of objects are: /home/me/sky, or in DOS\n"
    "                  form (C:\\home\\me\\sky)\n"
    "  /VIEW=COMMAND   show pictures with this program instead of PIKTOR (the rest\n"
    "                  of the line; the picture's file is added after it)\n"
    "  --render-print FILE...\n"
    "                  print captured printer output (PC_PRINTER=FILE) on the\n"
    "                  built-in printer: vespra-print-NNN.png sheets in this folder\n";
constexpr const char* kUsageEnd =
    "  --help          this text\n"
    "  --version       the version\n";

// vespra --render-print FILE...: prints captured printer output (what PC_PRINTER=FILE
// collected) on the built-in printer, each sheet a vespra-print-NNN.png in this folder.
int renderPrint(int count, char** files) {
  // count is what follows the option, so a bare --render-print ends here with 2, the code for
  // wrong usage; files that fail give 1.
  if (count == 0) {
    std::fprintf(stderr, "usage: vespra --render-print FILE...\n");
    return 2;
  }
  // A failing file does not stop the ones after it, but once set to 1 the status stays so to the
  // end.
  int status = 0;
  for (int i = 0; i < count; ++i) {
    std::ifstream in(files[i], std::ios::binary);
    const std::string job((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators read the stream's buffer and leave its flags alone. A failed open sets only
    // the fail flag and is caught here; an empty file passes as an empty job.
    if (!in.good() && !in.eof()) {
      std::fprintf(stderr, "vespra: cannot read %s\n", files[i]);
      status = 1;
      continue;
    }
    pc::Printer printer;
    printer.setPageStem("vespra-print");
    // The order matters: the first step that fails skips the others, and a failing close counts as
    // an error too.
    if (!printer.open() || !printer.write(job) || !printer.close()) {
      std::fprintf(stderr, "vespra: cannot write the pages of %s here\n", files[i]);
      status = 1;
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Without arguments this is empty, matches none of the commands below and goes on to the
  // interactive program.
  const std::string_view first = argc >= 2 ? argv[1] : "";
  if (first == "--render-print") return renderPrint(argc - 2, argv + 2);
  // rfind from position 0 tests the prefix alone: "--info=Mars" matches, "--information" does not.
  // These commands return before pc::runProgram is reached.
  if (first == "--chart" || first == "--info" || first.rfind("--info=", 0) == 0)
    return vespra::runChartCommand(argc, argv);
  return pc::runProgram(
      "vespra", argc, argv,
      [](pc::Machine& machine, const std::vector<std::string>& args) {
        // setPlatform is given the address of this local, so it must be set before runVespra and
        // live until that returns.
        vespra::Platform platform(machine);
        vespra::setPlatform(&platform);
        std::string commandLine;
        // The arguments become one line with a blank between them, as "/VGA /LAP", which lets
        // /VIEW= take the rest of the line.
        for (const std::string& a : args) commandLine += (commandLine.empty() ? "" : " ") + a;
        vespra::runVespra(commandLine);
        return 0;
      },
      std::string(kUsage) + vespra::chartUsage() + kUsageEnd, desktop::vespraLook(), pc::kPrinterHelp);
}
