// SPDX-License-Identifier: GPL-3.0-or-later
// Where the programs find their data folder when PC_DATA names none: "data" beside them (the
// build tree), else the installed share folder relative to their own folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "pc/data_folder.h"

namespace fs = std::filesystem;

namespace {

// mkdtemp writes the final name over the six X characters in place, so it needs a writable string;
// the result is copied into the returned path before that string goes.
fs::path makeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "data_folder.XXXXXX").string();
  return mkdtemp(pattern.data());
}

class Layout : public ::testing::Test {
 protected:
  Layout() { fs::create_directories(bin); }
  ~Layout() override { fs::remove_all(root); }
  // Members are initialised in the order they are declared, so root has to stand before bin, and
  // bin before the two paths built from it.
  fs::path root = makeTempFolder();
  fs::path bin = root / "usr/bin";
  fs::path beside = bin / "data";
  fs::path installed = (bin / pc::kInstalledData).lexically_normal();   // usr/share/stellaro
};

TEST_F(Layout, FirstFolderThatExistsWins) {
  struct Case {
    const char* name;
    bool makeBeside, makeInstalled;
    const fs::path* expected;   // nullptr: none
  };
  const Case cases[] = {
      {"neither", false, false, nullptr},
      {"build tree", true, false, &beside},
      {"installed", false, true, &installed},
      {"both: the build tree's", true, true, &beside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one folder tree. Without this clearing, the "data" folder from the "build
    // tree" row would still be there in the "installed" row and win.
    fs::remove_all(beside);
    fs::remove_all(installed);
    if (c.makeBeside) fs::create_directories(beside);
    if (c.makeInstalled) fs::create_directories(installed);
    EXPECT_EQ(pc::findDataFolder(bin), c.expected ? *c.expected : fs::path());
  }
}

TEST_F(Layout, AFileInPlaceOfTheFolderIsNoDataFolder) {
  // Only the parent is made, so the name itself is free for a plain file.
  fs::create_directories(installed.parent_path());
  { std::ofstream(installed) << "not a folder"; }
  EXPECT_EQ(pc::findDataFolder(bin), fs::path());
}

TEST(DataFolder, NoProgramFolderFindsNothing) { EXPECT_EQ(pc::findDataFolder({}), fs::path()); }

}  // namespace
