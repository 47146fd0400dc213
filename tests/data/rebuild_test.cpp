// SPDX-License-Identifier: GPL-3.0-or-later
// The committed data files are what the tool makes from the installed source packages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "tests/data/datafiles.h"

namespace {

namespace fs = std::filesystem;

// Runs the data tool into a temporary folder and compares its six files with the committed ones.
// The test is skipped at the first source file that is not installed, since the tool's output
// depends on them. The folder carries the process number, so parallel runs stay apart.
TEST(DataRebuild, ToolReproducesTheCommittedFilesByteForByte) {
  for (const char* source : {"/usr/share/xplanet/stars/BSC", "/usr/share/kstars/namedstars.dat",
                             "/usr/share/kstars/citydb.sqlite", "/usr/share/kstars/OpenNGC.kscat",
                             "/usr/share/stellarium/nebulae/default/catalog.dat",
                             "/usr/share/stellarium/skycultures/western/star_names.fab",
                             "/usr/share/stellarium/stars/default/cross-id.dat"})
    if (!fs::exists(source)) GTEST_SKIP() << "source package missing: " << source;
  const fs::path out = fs::temp_directory_path() / ("mkdata-test-" + std::to_string(::getpid()));
  // An earlier process with the same number may have left files here, which could pass for fresh
  // output.
  fs::remove_all(out);
  const std::string command = std::string("\"") + MKDATA_EXE + "\" \"" + out.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* file : {"VESPRA.DB", "MOTIONS.DB", "VESPRA.IDX", "NAMES.DB", "PLANETS.DAT", "CITIES.DB"}) {
    SCOPED_TRACE(file);
    const std::string made = datatest::readFile((out / file).string());
    const std::string committed = datatest::readFile(std::string(DATA_DIR) + "/" + file);
    // readFile gives an empty string for a missing file, so two missing files would otherwise
    // compare equal.
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.size(), committed.size());
    // Compared as a bool, so a mismatch does not print the binary contents.
    EXPECT_TRUE(made == committed);
  }
  fs::remove_all(out);
}

}  // namespace
