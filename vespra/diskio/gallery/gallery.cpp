// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/diskio/gallery/gallery.h"

#include <algorithm>
#include <cmath>

#include "vespra/console/keyscan.h"
#include "vespra/console/support.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// Lists the pictures of a directory on a text screen and runs commands on the chosen one, then
// goes back to the graphics mode. pictureGallery alternates between a file menu, filled by
// pictureNames, and a command menu on the bottom row. The flag rescan makes the next round read
// the directory again, and keep leaves the list on the screen for another choice. An Enter pushed
// into the keyboard answers the next file menu in advance, so the user lands on the commands with
// the same file.
constexpr size_t kMaxPictures = 120;
constexpr char kEsc = 27;
// Text between the corners of the frame's top row, so that a long path stays on row 1.
constexpr size_t kTitleWidth = 76;

// The command menu, all five on row 25.
enum Command : int16_t { DisplayFile = 1, ObjectInfo, GetNewFile, NewPath, ExitToPlot };
// The order must match Command, as selectMenu's item number is used as the command. The first
// letters must stay distinct, since a letter chooses its command at once.
const std::vector<std::string> kCommands = {"Display file", "Object info", "Get new file", "New path/disk",
                                            "Exit to Plot"};

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

// A DOS 8.3 file name with the extension GIF, in the characters DOS allows. Host files
// with longer names, more dots, blanks or other bytes would not open again under the
// name the list shows, or would run over the next column.
bool isDosPictureName(std::string_view name) {
  // The first dot must begin the extension, so "M31.GIF" passes while "A.B.GIF" fails, its
  // remainder being ".B.GIF". Lower-case letters fail as well.
  const size_t dot = name.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot > 8 || name.substr(dot) != ".GIF") return false;
  constexpr std::string_view kAllowed = "!#$%&'()-@^_`{}~";
  return std::all_of(name.begin(), name.begin() + long(dot), [&](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || kAllowed.find(c) != std::string_view::npos;
  });
}

void withPathEnd(std::string& path) {
  // An empty path stays empty and so means the current directory; a lone backslash would mean the
  // root.
  if (!path.empty() && path.back() != '\\') path += '\\';
}

// Text printed on a row at the column that centres it, as the title is.
void printCentred(int row, std::string text) {
  if (text.size() > kTitleWidth) text.resize(kTitleWidth);
  // 20 characters start at column 30 and end at 49.
  platform().locate(row, (80 - int(text.size())) / 2);
  platform().print(text);
}

void drawFrame(const std::string& picturePath) {
  Platform& p = platform();
  setColour(15, 1);
  p.clearScreen();
  p.locate(1, 1);
  p.print("\xC9" + std::string(78, '\xCD') + "\xBB");
  for (int row = 2; row <= 22; ++row) {
    p.locate(row, 1);
    p.print("\xBA");
    p.locate(row, 80);
    p.print("\xBA");
  }
  p.locate(23, 1);
  p.print("\xC8" + std::string(78, '\xCD') + "\xBC");
  // Printed last, over the middle of the top border.
  printCentred(1, " Picture File Directory " + picturePath + " ");
}

}  // namespace

std::string pictureTarget(std::string_view objectName) {
  // Cut to the 8 characters of a DOS base name, so "Andromeda" looks for "ANDROMED".
  std::string target(objectName.substr(0, 8));
  for (char& c : target) c = upper(c);
  while (!target.empty() && target.back() == ' ') target.pop_back();
  return target;
}

std::vector<std::string> pictureNames(const std::string& picturePath) {
  Platform& p = platform();
  std::vector<std::string> names;
  // A search for a name that is not there tells a missing drive or directory (an error)
  // from an empty one (no match).
  p.findFirst(picturePath + "\\~.~");
  if (p.searchResult() == Platform::SearchResult::Failed) return names;
  // The limit applies in search order, before the sort: a larger directory shows the first 120
  // accepted names found, not the first 120 of the alphabet.
  for (std::string found = p.findFirst(picturePath + "*.GIF"); !found.empty() && names.size() < kMaxPictures;
       found = p.findNext()) {
    if (isDosPictureName(found)) names.push_back(found.substr(0, found.find('.')));
  }
  std::sort(names.begin(), names.end());
  return names;
}

void pictureGallery(const std::string& objectName, std::string& picturePath, std::string& viewerPath) {
  Platform& p = platform();
  p.textMode();
  withPathEnd(picturePath);
  std::string target = pictureTarget(objectName);

  int16_t choice = DisplayFile;
  bool rescan = true, keep = false;
  std::vector<std::string> names;
  int16_t chosen = 1;

  for (bool open = true; open;) {
    if (!keep) drawFrame(picturePath);
    if (rescan) {
      rescan = false;
      keep = false;
      chosen = 1;
      names = pictureNames(picturePath);
      if (auto at = std::find(names.begin(), names.end(), target); !target.empty() && at != names.end()) {
        chosen = int16_t(at - names.begin() + 1);
        pushKey("\r");   // the file menu takes it at once
        // Cleared so that rereading the directory does not jump to the object again; typing a new
        // path sets it afresh.
        target.clear();
      }
    }
    const auto count = int16_t(names.size());
    bool picked = false;
    int16_t commandMinimum = DisplayFile;
    if (count > 0) {
      p.locate(24, 1);
      setColour(14, -1);
      p.print(" Use arrow keys to select file, then press Enter");
      // Six columns of 12 fit from column 6. 7 names give 4.17, so rows 3 to 4; 120 names reach
      // the cap at row 22, and 20 rows of six columns hold them all.
      const auto bottomRow = int16_t(std::min(22.0, std::nearbyint(count / 6.0 + 3)));
      picked = selectMenu(names, count, chosen,
          {.topRow = 3, .bottomRow = bottomRow, .leftCol = 6, .colWidth = 12,
           .noDraw = int16_t(keep ? -1 : 0)}) != 0;
    } else {
      printCentred(10, "** No files found in " + (picturePath.empty() ? p.currentDirectory() : picturePath) + " **");
      choice = NewPath;
      // With no files only the last two commands can be chosen, which keeps the file commands from
      // running without a name.
      commandMinimum = NewPath;
      picked = true;
    }
    // Esc in the file menu leaves the gallery, except after "Get new file", when it goes on to the
    // commands with the highlighted file.
    if (!keep && !picked) break;

    for (bool again = true; again;) {
      again = false;
      p.locate(24, 1);
      p.print(std::string(70, ' '));
      if (!selectMenu(kCommands, 5, choice,
          {.topRow = 25, .bottomRow = 25, .leftCol = 4, .colWidth = 15, .minSel = commandMinimum,
           .letterSelects = -1})) {
        open = false;
        break;
      }
      keep = false;
      // The two branches differ in kind, so the result is a temporary copy, and the reference
      // keeps it alive for the switch.
      const std::string& name = count > 0 ? names[size_t(chosen - 1)] : std::string();
      switch (choice) {
        case DisplayFile:
          if (launchViewer(name, picturePath, viewerPath)) {
            // The next round redraws the frame and its file menu takes this Enter, so the same
            // file stays chosen and "Object info" is highlighted next.
            pushKey("\r");
            choice = ObjectInfo;
          } else {
            rescan = true;
          }
          break;
        case ObjectInfo:
          showDescription(name, picturePath);
          pushKey("\r");
          choice = GetNewFile;
          break;
        case GetNewFile:
          choice = DisplayFile;
          keep = true;
          break;
        case NewPath: {
          p.locate(24, 1);
          p.print(std::string(79, ' '));
          setColour(14, 1);
          p.locate(24, 4);
          p.print("New drive\\path or press Enter to reread directory: ");
          const std::string text = inputField(24, 0);
          p.locate(24, 4);
          p.print(std::string(75, ' '));
          if (text == std::string(1, kEsc)) {
            // Esc returns to the command menu with the path and the list unchanged.
            again = true;
            break;
          }
          if (!text.empty()) {
            p.clearScreen();
            picturePath = text;
            target = pictureTarget(objectName);
          }
          rescan = true;
          choice = DisplayFile;
          // Replaced by the full directory name, so the title shows where the files are.
          if (picturePath == ".") picturePath = p.currentDirectory();
          withPathEnd(picturePath);
          break;
        }
        default:
          open = false;
          break;
      }
    }
  }

  p.graphicsMode(viewState.configuredMode);
  p.clearScreen();
}

}  // namespace vespra
