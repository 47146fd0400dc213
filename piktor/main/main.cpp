// SPDX-License-Identifier: GPL-3.0-or-later
// PIKTOR: the GIF87a picture viewer, on the emulated PC.
#include <string>
#include <vector>

#include "desktop/window_look.h"
#include "pc/host/host.h"
#include "pc/machine.h"
#include "piktor/browse/viewer.h"

namespace {

// Joins the arguments into one command tail and runs a Viewer with it on the emulated machine.
// What run returns goes back to pc::runProgram, whose result ends main. The defaults and limits in
// this text are typed by hand, so a change to ViewerSettings or to the checks in applyOption needs
// one here too.
constexpr const char* kUsage =
    "Usage: piktor [SWITCHES] [FILES]\n"
    "PIKTOR, the GIF87a picture viewer of Stellaro: the directory screen with its\n"
    "command keys, or with -C a slide show of FILES (a name, or a pattern with * ?).\n"
    "\n"
    "  -C            slide show of FILES, then end\n"
    "  -L            keep the last picture's display mode when the slide show ends\n"
    "  -mN           display mode N (default 8, VGA 640x480x16; M on the directory\n"
    "                screen lists them)\n"
    "  -sN           scaling: 1 none (default), 2 manual, 3 full screen, 4 full\n"
    "                screen with equal scales\n"
    "  -sxN -syN     horizontal and vertical scale in percent, 1-999\n"
    "  -tN           seconds each picture stays, 0-3599 (default 20)\n"
    "  -BN           brightness in percent, 0-255 (default 100)\n"
    "  -by -bn       a bell after each picture, or none (default -by)\n"
    "  -dSPEC        the files the directory screen lists (default *.gif)\n"
    "  --help        this text\n"
    "  --version     the version\n"
    "Switches come before the files. Exit status: 0 done, 1 a wrong switch,\n"
    "2 -C without files, 3 no file found.\n";

}  // namespace

int main(int argc, char** argv) {
  return pc::runProgram(
      "piktor", argc, argv,
      [](pc::Machine& m, const std::vector<std::string>& args) {
        // DOS hands the program its command tail as one text.
        std::string tail;
        // Word limits inside an argument are lost: the single argument "-da b" becomes plain text,
        // which parseViewerCommandLine splits at the blank into the switch "-da" and the file text
        // "b".
        for (size_t i = 0; i < args.size(); ++i) tail += (i ? " " : "") + args[i];
        auto viewer = std::make_unique<piktor::Viewer>(m);
        return viewer->run(tail);
      },
      kUsage, desktop::piktorLook());
}
