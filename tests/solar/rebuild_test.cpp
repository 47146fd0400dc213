// SPDX-License-Identifier: GPL-3.0-or-later
// The committed series tables are what tools/mksolar makes of kstars-data, and the committed
// references what make_reference.py makes of the reference packages; both run where the
// packages are installed and are skipped elsewhere.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path freshFolder(const std::string& name) {
  const fs::path out = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(out);
  fs::create_directories(out);
  return out;
}

void expectSameFiles(const fs::path& made, const fs::path& committed) {
  SCOPED_TRACE(committed.string());
  const std::string a = readFile(made), b = readFile(committed);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a.size(), b.size());
  EXPECT_TRUE(a == b);
}

constexpr const char* kKstarsSeries = "/usr/share/kstars/earth.L0.vsop";

TEST(SolarRebuild, ToolReproducesTheCommittedTables) {
  if (!fs::exists(kKstarsSeries)) GTEST_SKIP() << "kstars-data missing";
  const fs::path out = freshFolder("mksolar-test");
  const std::string command =
      std::string("\"") + MKSOLAR_EXE + "\" /usr/share/kstars \"" + out.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* file : {"vsop87_terms.h", "lunar_terms.h"})
    expectSameFiles(out / file, fs::path(SOLAR_SOURCE_DIR) / file);
  fs::remove_all(out);
}

TEST(SolarRebuild, ScriptReproducesTheCommittedReferences) {
  if (!fs::exists(kKstarsSeries)) GTEST_SKIP() << "kstars-data missing";
  if (std::system("/usr/bin/python3 -c 'import ephem, erfa, numpy' 2> /dev/null") != 0)
    GTEST_SKIP() << "python3-ephem, python3-erfa or python3-numpy missing";
  const fs::path out = freshFolder("solar-reference-test");
  const std::string command =
      std::string("/usr/bin/python3 \"") + SOLAR_TEST_SCRIPT + "\" \"" + out.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* file : {"ephem-reference.txt", "vsop87-reference.txt", "moon98-reference.txt"})
    expectSameFiles(out / file, fs::path(SOLAR_TEST_DATA) / file);
  fs::remove_all(out);
}

}  // namespace
