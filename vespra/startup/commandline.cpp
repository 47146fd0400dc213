// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/startup/commandline.h"

#include <algorithm>
#include <cctype>

#include "vespra/console/keyscan.h"
#include "vespra/console/support.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

constexpr size_t kMaxPicturePath = 50;   // a longer picture path is dropped

// 1-based position of what in text, 0 when absent, like INSTR.
size_t instr(const std::string& text, const std::string& what, size_t from = 1) {
  if (from < 1) from = 1;
  const size_t at = text.find(what, from - 1);
  return at == std::string::npos ? 0 : at + 1;
}

std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

void testDisplayMode(int16_t& mode, bool allowFallback) {
  Platform& p = platform();
  constexpr int16_t order[] = {12, 9, 8, 2, 3};
  for (;;) {
    if (p.graphicsMode(mode)) return;
    if (!allowFallback || mode == 3) break;
    const int16_t* at = std::find(std::begin(order), std::end(order), mode);
    // A failed 9 leads to 8; a mode outside the list goes to 3, where the search ends. The
    // caller's variable is changed too, so it finally holds the mode that worked.
    mode = (at == std::end(order) || at + 1 == std::end(order)) ? int16_t(3) : *(at + 1);
  }
  p.textMode();
  p.print("\r\n");
  p.print("Stellaro cannot detect graphics capability on your video board!\r\n");
  p.print("Use the INSTALL command to re-install Stellaro with the proper\r\n");
  p.print("video mode, then use the VSP command to run Stellaro.\r\n");
  p.print("\r\n");
  p.print("Press Enter:");
  waitKey();
  exitProgram();
}

void checkDataDisk(std::string& drive) {
  if (platform().exists("VESPRA.DB")) return;
  drive = drive == "A:\\" ? "B:\\" : "A:\\";
}

void readCommandLine(const std::string& commandLineText) {
  // The switches are found in upper case; a viewer's words and a host path keep the case
  // they were typed in (both texts have the same length).
  const std::string& typed = commandLineText;
  std::string c = commandLineText;
  for (char& ch : c) ch = char(std::toupper(static_cast<unsigned char>(ch)));
  ViewState& v = viewState;
  ProgramPaths& paths = programPaths;

  int16_t mode = 0;
  if (instr(c, "/VGA")) mode = 12;
  if (instr(c, "/EGA")) mode = 9;
  if (instr(c, "/EGA64")) mode = 8;
  if (instr(c, "/MCGA")) mode = 2;
  if (instr(c, "/CGA")) mode = 2;
  if (instr(c, "/HERC")) mode = 3;
  if (mode == 0) {
    mode = 12;
    testDisplayMode(mode, true);
  } else {
    testDisplayMode(mode, false);
  }
  v.configuredMode = mode;
  v.viewerMode = instr(c, "/MCGA") ? int16_t(12) : mode;
  v.laptop = instr(c, "/LAP") ? int16_t(-1) : int16_t(0);

  const std::string cwd = platform().currentDirectory();
  std::string d = cwd.substr(0, 3);
  const bool floppy = !d.empty() && d[0] < 'C';

  if (const size_t p = instr(c, "/PATH=")) {
    std::string path;
    if (c.size() > p + 5 && c[p + 5] == '/') {
      // A host path (/home/me/sky) runs to the next blank; the DOS name of that folder.
      const size_t from = p + 5;
      path = platform().dosPathOfHost(typed.substr(from, typed.find(' ', from) - from));
    } else {
      size_t b = instr(c + " ", " ", p);
      const size_t s = instr(c, "/", p + 1);
      size_t end = (s != 0 && s <= b) ? s : b;
      if (end == 0) end = 99;
      path = end > p + 6 ? c.substr(p + 5, end - (p + 6)) : std::string();
    }
    path = trimRight(path);
    if (path.empty() || path.back() != '\\') path += '\\';
    paths.picturePath = path.size() > kMaxPicturePath ? std::string() : path;
  } else if (floppy) {
    paths.picturePath = "B:\\";
  } else {
    // The pictures that come with the program, in the PICTURES folder of the data folder,
    // named by its full path: a relative PICTURES\ would find a folder of that name in the
    // current directory first (in the home folder ~/Pictures, whatever the case). Only a
    // data folder too deep for a picture path reaches it relatively.
    const std::string shipped = platform().shippedFolder("PICTURES") + "\\";
    paths.picturePath = shipped.size() > 1 && shipped.size() <= kMaxPicturePath ? shipped : "PICTURES\\";
  }

  paths.viewerPath.clear();
  if (const size_t p = instr(c, "/VIEW=")) paths.viewerPath = typed.substr(p + 5, 99);

  paths.programPath.clear();
  if (floppy) {
    checkDataDisk(d);
    paths.programPath = d;
  }
}

}  // namespace vespra
