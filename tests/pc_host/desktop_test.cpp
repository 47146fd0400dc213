// SPDX-License-Identifier: GPL-3.0-or-later
// The folders of a start from the desktop's menu, from the environment and user-dirs.dirs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "pc/host/desktop.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

TEST(DesktopFolders, FromTheBaseDirectoriesAndTheUsersFolders) {
  // The process number keeps test runs that happen at the same time out of each other's folders.
  const fs::path home = fs::temp_directory_path() / ("pc_host_desktop_" + std::to_string(getpid()));
  fs::create_directories(home / ".config");
  // Bilder exists and Pictures is deliberately not created, so the table can tell a usable folder
  // from a missing one.
  fs::create_directories(home / "Bilder");
  fs::create_directories(home / "elsewhere" / "conf");
  fs::create_directories("/tmp/pc host pictures " + std::to_string(getpid()));
  // This folder lies outside the home folder and has spaces in its name, which tests a quoted
  // absolute path.
  const std::string absolute = "/tmp/pc host pictures " + std::to_string(getpid());
  const struct {
    const char* configHome;   // nullptr: unset
    std::string dirs;         // user-dirs.dirs in the configuration folder; "" none
    fs::path settings, pictures;
  } cases[] = {
      {nullptr, "", home / ".config/stellaro", home},
      {nullptr, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / ".config/stellaro", home / "Bilder"},
      {nullptr, "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       home / ".config/stellaro", home / "Bilder"},
      // A folder that is not there, or the home folder itself: the home folder.
      {nullptr, "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", home / ".config/stellaro", home},
      {nullptr, "XDG_PICTURES_DIR=\"$HOME/\"\n", home / ".config/stellaro", home},
      {nullptr, "XDG_PICTURES_DIR=\"" + absolute + "\"\n", home / ".config/stellaro", absolute},
      {nullptr, "XDG_PICTURES_DIR=relative/Bilder\n", home / ".config/stellaro", home},
      {"", "", home / ".config/stellaro", home},
      {"relative/conf", "", home / ".config/stellaro", home},
      {"ELSEWHERE", "", home / "elsewhere/conf/stellaro", home},
  };
  const char* oldHome = getenv("HOME");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", home.c_str(), 1);
  for (const auto& c : cases) {
    fs::path configHome = home / ".config";
    // The environment outlives a case, so each one sets or unsets the variable itself.
    if (!c.configHome) {
      unsetenv("XDG_CONFIG_HOME");
    } else if (std::string(c.configHome) == "ELSEWHERE") {
      // ELSEWHERE is a marker for an absolute path that is known only at run time.
      configHome = home / "elsewhere" / "conf";
      setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    } else {
      // Empty and relative values go in unchanged. They must be ignored, so the dirs file still
      // belongs in .config.
      setenv("XDG_CONFIG_HOME", c.configHome, 1);
    }
    // Without this the file of the previous case would decide the result of one that wants none.
    // Removing an absent file is no error.
    fs::remove(configHome / "user-dirs.dirs");
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // desktopFolders reads it.
    if (!c.dirs.empty()) std::ofstream(configHome / "user-dirs.dirs") << c.dirs;
    const DesktopFolders f = desktopFolders();
    // Normalising compares the paths as text, without regard to doubled separators.
    EXPECT_EQ(f.settings.lexically_normal(), c.settings.lexically_normal()) << c.dirs;
    EXPECT_EQ(f.pictures.lexically_normal(), fs::path(c.pictures).lexically_normal()) << c.dirs;
  }
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", savedHome.c_str(), 1);
  fs::remove_all(home);
  fs::remove_all(absolute);
}

}  // namespace
}  // namespace pc
