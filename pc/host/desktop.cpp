// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/host/desktop.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "pc/machine.h"

namespace fs = std::filesystem;

namespace pc {
namespace {

std::string variable(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// A value of user-dirs.dirs: "$HOME/Pictures" or an absolute path, in double quotes, with
// backslash escapes.
fs::path userDir(std::string_view value, const fs::path& home) {
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
  value = value.substr(1, value.size() - 2);
  std::string out;
  if (value.rfind("$HOME", 0) == 0) {
    out = home.string();
    value.remove_prefix(5);
  } else if (value.empty() || value.front() != '/') {
    return {};
  }
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    out += value[i];
  }
  fs::path path = fs::path(out).lexically_normal();
  if (!path.has_filename() && path != path.root_path()) path = path.parent_path();
  return path;
}

}  // namespace

DesktopFolders desktopFolders() {
  const fs::path home = variable("HOME");
  std::string config = variable("XDG_CONFIG_HOME");
  // The base directories are absolute; a relative one is to be ignored.
  const fs::path configHome = !config.empty() && config.front() == '/' ? fs::path(config) : home / ".config";
  DesktopFolders folders;
  folders.settings = configHome / "stellaro";
  folders.pictures = home;
  std::ifstream dirs(configHome / "user-dirs.dirs");
  std::string line;
  while (std::getline(dirs, line)) {
    const std::string key = "XDG_PICTURES_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    const fs::path pictures = userDir(std::string_view(line).substr(key.size()), home);
    std::error_code ec;
    // The desktop gives the home folder itself when the user has no pictures folder.
    if (!pictures.empty() && fs::is_directory(pictures, ec)) folders.pictures = pictures;
  }
  return folders;
}

void startFromDesktop(Machine& machine, const DesktopFolders& folders) {
  machine.files.setSettingsFolder(folders.settings);
  machine.printer.setPageFolder(folders.pictures.string());
}

}  // namespace pc
