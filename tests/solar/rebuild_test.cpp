// SPDX-License-Identifier: GPL-3.0-or-later
// The committed series tables are what tools/mksolar makes of kstars-data and of the source
// of astronomical-almanac, and the committed references what make_reference.py makes of the
// reference packages; each runs where its packages are installed and is skipped elsewhere.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the generators as child processes into new folders under the temporary directory and
// compares what they write, byte for byte, with the committed files. A test first looks for its
// inputs and skips without them, then makes a folder, runs the command, checks the exit status,
// compares and removes the folder. A fatal failure in the test body returns before the removal, so
// the output stays on disk. A file that cannot be opened reads as an empty string, which the
// comparison uses to notice a missing output.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The process id keeps simultaneous runs apart, and the name keeps the folders of one run apart.
// Whatever an earlier process with the same id left is removed first, so an old output cannot pass
// for a new one.
fs::path freshFolder(const std::string& name) {
  const fs::path out = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(out);
  fs::create_directories(out);
  return out;
}

void expectSameFiles(const fs::path& made, const fs::path& committed) {
  SCOPED_TRACE(committed.string());
  const std::string a = readFile(made), b = readFile(committed);
  // Without this, two files that both fail to open would compare equal. It ends this helper and
  // not the calling test, so a loop goes on to its next file.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a.size(), b.size());
  // Compared as a bool so that a failure does not print two whole tables; the sizes above give the
  // first hint.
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

// Pluto's terms come from the unpacked source of astronomical-almanac (make data puts it
// there).
constexpr const char* kAlmanacSource = "/usr/src/astronomical-almanac";

TEST(SolarRebuild, ToolReproducesTheCommittedPlutoTerms) {
  if (!fs::exists(kKstarsSeries)) GTEST_SKIP() << "kstars-data missing";
  if (!fs::exists(fs::path(kAlmanacSource) / "plu404.c"))
    GTEST_SKIP() << "the source of astronomical-almanac is not in " << kAlmanacSource;
  const fs::path out = freshFolder("mksolar-pluto-test");
  const std::string command = std::string("\"") + MKSOLAR_EXE + "\" /usr/share/kstars \"" +
                              out.string() + "\" " + kAlmanacSource;
  ASSERT_EQ(std::system(command.c_str()), 0);
  expectSameFiles(out / "pluto_terms.h", fs::path(SOLAR_SOURCE_DIR) / "pluto_terms.h");
  fs::remove_all(out);
}

// A table that lost a coefficient no longer matches its arguments: the tool says so and
// writes nothing.
TEST(SolarRebuild, ToolRefusesPlutoTermsThatDoNotAddUp) {
  if (!fs::exists(kKstarsSeries)) GTEST_SKIP() << "kstars-data missing";
  if (!fs::exists(fs::path(kAlmanacSource) / "plu404.c"))
    GTEST_SKIP() << "the source of astronomical-almanac is not in " << kAlmanacSource;
  const fs::path source = freshFolder("mksolar-bad-source"), out = freshFolder("mksolar-bad-out");
  fs::copy_file(fs::path(kAlmanacSource) / "gplan.c", source / "gplan.c");
  std::string tables = readFile(fs::path(kAlmanacSource) / "plu404.c");
  const size_t at = tables.find("tabb[]");
  ASSERT_NE(at, std::string::npos);
  // The search starts at the brace, past the name and its brackets. With "{ -1.5, 2.0" it stops at
  // the minus, and the erase takes "-1.5," with its comma, so the list stays valid C with one
  // number fewer.
  const size_t number = tables.find_first_of("-0123456789", tables.find('{', at));
  tables.erase(number, tables.find(',', number) + 1 - number);  // the first latitude coefficient
  // The temporary stream is closed at the end of this statement, so the whole file is written
  // before the tool starts.
  std::ofstream(source / "plu404.c", std::ios::binary) << tables;
  const std::string command = std::string("\"") + MKSOLAR_EXE + "\" /usr/share/kstars \"" +
                              out.string() + "\" \"" + source.string() + "\" 2> /dev/null";
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_FALSE(fs::exists(out / "pluto_terms.h"));
  fs::remove_all(source);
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
