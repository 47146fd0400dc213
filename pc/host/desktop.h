// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A start from the desktop's menu: the folders a desktop keeps a program's files in, from
// the XDG base directories and the user's own folders (user-dirs.dirs).
#include <filesystem>
#include <string>

namespace pc {

class Machine;

// The first argument that marks a start from the desktop's menu (the desktop entry's).
constexpr const char* kDesktopArgument = "--desktop";

struct DesktopFolders {
  std::filesystem::path settings;   // $XDG_CONFIG_HOME/stellaro (~/.config/stellaro)
  std::filesystem::path pictures;   // XDG_PICTURES_DIR when it exists, else the home folder
};

// From the environment (HOME, XDG_CONFIG_HOME) and $XDG_CONFIG_HOME/user-dirs.dirs.
DesktopFolders desktopFolders();

// Settings saved into the settings folder, printed pages into the pictures folder.
void startFromDesktop(Machine& machine, const DesktopFolders& folders);

}  // namespace pc
