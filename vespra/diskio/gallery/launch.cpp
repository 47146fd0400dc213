// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>
#include <string>

#include "vespra/console/keyscan.h"
#include "vespra/console/support.h"
#include "vespra/diskio/diskopen.h"
#include "vespra/diskio/gallery/gallery.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

constexpr int kCheckFile = 16;
constexpr std::string_view kBuiltInViewer = "PIKTOR.EXE";

// The viewer's display switch for each of our display modes: the mode of the same kind of
// screen, brightened for the pictures of the dim bodies (and dimmed for the Moon on the
// screens with few colours).
struct ViewerDisplay {
  int16_t viewerMode;
  std::string_view other, jupiterOrNeptune, moon;
};
constexpr std::array<ViewerDisplay, 5> kViewerDisplays{{
    {12, "9", "9 -B160", "9"},
    {9, "6 -B140", "6 -B255", "6 -B90"},
    {8, "4 -B140", "4 -B255", "4 -B90"},
    {2, "1", "1 -B200", "1 -B50"},
    {3, "3", "3 -B180", "3"},
}};

std::string_view viewerDisplay(std::string_view name, int16_t viewerMode) {
  for (const ViewerDisplay& d : kViewerDisplays) {
    if (d.viewerMode != viewerMode) continue;
    if (name == "JUPITER" || name == "NEPTUNE") return d.jupiterOrNeptune;
    if (name == "MOON") return d.moon;
    return d.other;
  }
  return kViewerDisplays[0].other;   // viewerMode is always one of the five
}

// A viewer that is not there, as the command interpreter reports it, on the cleared screen
// until a key is pressed.
void reportNoSuchViewer(std::string_view viewer) {
  Platform& p = platform();
  std::string name(viewer.substr(0, std::min(viewer.find_first_of(" \t"), size_t(79))));
  for (char& c : name)
    if (uint8_t(c) < 32) c = ' ';
  setColour(7, 0);
  p.clearScreen();
  p.print("Bad command or file name\r\n" + name + "\r\n\r\nPress any key to continue . . .");
  waitKey();
  setColour(0, 0);
  p.clearScreen();
}

}  // namespace

std::string viewerCommandLine(std::string_view viewer, std::string_view name, std::string_view picture,
                              int16_t viewerMode) {
  std::string line(viewer);
  if (viewer == kBuiltInViewer) line.append(" -C -s3 -bn -m").append(viewerDisplay(name, viewerMode)).append(" -t3000");
  line += ' ';
  // A picture path that starts like a switch is named from the current directory, so the
  // viewer takes it as the file to show.
  if (!picture.empty() && picture[0] == '-') line += ".\\";
  line += picture;
  return line;
}

int16_t launchViewer(const std::string& name, const std::string& path, std::string& viewer) {
  if (viewer.empty()) viewer = kBuiltInViewer;
  // The built-in viewer must be there before the screen is given up to it.
  if (viewer == kBuiltInViewer && !diskOpen(kProgramDisk1, viewer, kCheckFile, kCheckRead)) return 0;
  const std::string picture = path + name + ".GIF";
  if (!diskOpen(kPictureDisk, picture, kCheckFile, kCheckRead)) return 0;

  Platform& p = platform();
  setColour(0, 0);
  p.clearScreen();
  const std::string commandLine = viewerCommandLine(viewer, name, picture, viewState.viewerMode);
  if (viewState.configuredMode == 3) {
    p.graphicsMode(3);
    p.clearScreen();
  }
  // The command runner splits the line into words and starts the program directly: no
  // shell sees it, so no picture name or path can change what runs.
  const Platform::CommandRun run = p.runCommand(commandLine);
  p.textMode();
  p.clearScreen();
  if (run == Platform::CommandRun::NotFound) reportNoSuchViewer(viewer);
  initMouse();
  if (run == Platform::CommandRun::NotStarted) {
    showNote(6);
    return 0;
  }
  return -1;
}

}  // namespace vespra
