// SPDX-License-Identifier: GPL-3.0-or-later
// Both programs as a user runs them from a shell, headless, at the limits of what they are
// given: a file-size limit (ulimit -f) on a save or a print, huge files where small ones
// belong, endless key files, the settings file as a symbolic link, files of the user's own
// beside it, and environment values that are not the programs' own. Each run is checked for
// its exit status, what it said on the terminal and the files it left.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Result {
  int status = -1;    // the exit status, or 128 + the signal that ended it
  std::string said;   // standard error
};

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// A file of `size` bytes that takes no room: the given text, then zeros.
void sparseFile(const fs::path& p, const std::string& start, uintmax_t size) {
  writeFile(p, start);
  fs::resize_file(p, size);
}

std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs program in dir under a shell's limits ("ulimit -f 0" ...), headless on a fixed clock
// with the given variables; standard output goes nowhere, standard error is kept.
Result run(const fs::path& dir, const std::string& limits, const std::string& program,
           const std::vector<std::string>& variables, const std::vector<std::string>& args) {
  std::string cmd = "cd " + quoted(dir.string()) + " && " + (limits.empty() ? "" : limits + " && ") +
                    "exec env -u DISPLAY -u WAYLAND_DISPLAY -u PC_KEYS -u PC_KEYS_FILE -u PC_DATA PC_VIDEO=headless " +
                    quoted("PC_CLOCK=2026-12-22 21:00:00");
  for (const std::string& v : variables) cmd += " " + quoted(v);
  cmd += " " + quoted(program);
  for (const std::string& a : args) cmd += " " + quoted(a);
  cmd += " 2>&1 >/dev/null";
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.said.append(buf, n);
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
  return r;
}

std::vector<std::string> entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Limits : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "stellaro-limits-XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    root_ = name;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // An empty folder of its own for each case.
  fs::path folder(const std::string& name) {
    const fs::path p = root_ / name;
    fs::create_directories(p);
    return p;
  }
  fs::path root_;
};

const std::string kShippedSettings = readFile(fs::path(STELLARO_SOURCE_DIR) / "data" / "VESPRA.CFG");
// The "C" menu's "Save configuration", its message taken, and the end of the run.
const std::string kSave = "PC_KEYS= C{DOWN}{ENTER}{ENTER}{QUIT}";
// The constellation lines toggled first, so that the save has something new to write.
const std::string kChangeAndSave = "PC_KEYS= OC{ESC}C{DOWN}{ENTER}{QUIT}";

TEST_F(Limits, EachCaseEndsAsItShouldAndLeavesOnlyItsFiles) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> setup;
    std::string limits;
    std::string program;
    std::vector<std::string> variables, args;
    int status;
    std::string said;                     // in standard error ("" for nothing at all)
    std::vector<std::string> files;       // what the folder holds afterwards
    std::function<void(const fs::path&)> check;
  };
  const auto settings = [](const fs::path& d) { writeFile(d / "VESPRA.CFG", kShippedSettings); };
  const auto unchanged = [](const fs::path& d) { EXPECT_EQ(readFile(d / "VESPRA.CFG"), kShippedSettings); };
  // An ESC/P job of random bit images: its page packs into far more than 2 KB.
  const auto job = [](const fs::path& d) {
    std::string j;
    unsigned seed = 7;
    for (int line = 0; line < 40; ++line) {
      j += "\x1bK\xe0\x01";
      for (int c = 0; c < 480; ++c) j += char((seed = seed * 1103515245 + 12345) >> 16);
      j += "\r\n";
    }
    writeFile(d / "map.prn", j);
  };
  const std::string keysTooLong(size_t(5) << 20, 'a');
  const Case cases[] = {
      // A file-size limit is a full disk: the user is told, the program goes on, and the old
      // file stays with nothing beside it.
      {"a save under ulimit -f 0", settings, "ulimit -f 0", VESPRA_BIN, {kSave}, {}, 0, "", {"VESPRA.CFG"}, unchanged},
      {"a printed map under ulimit -f 2", nullptr, "ulimit -f 2", VESPRA_BIN,
       {"PC_KEYS= PD{ENTER}{ENTER}{ESC}{QUIT}", "PC_PRINTER="}, {}, 0, "", {}, nullptr},
      {"render-print under ulimit -f 2", job, "ulimit -f 2", VESPRA_BIN, {}, {"--render-print", "map.prn"}, 1,
       "vespra: cannot write the pages of map.prn here", {"map.prn"}, nullptr},
      {"render-print beside an earlier page", [&](const fs::path& d) {
         job(d);
         writeFile(d / "vespra-print-001.png", "an earlier page");
       }, "", VESPRA_BIN, {}, {"--render-print", "map.prn"}, 0, "vespra-print-002.png",
       {"map.prn", "vespra-print-001.png", "vespra-print-002.png"},
       [](const fs::path& d) { EXPECT_EQ(readFile(d / "vespra-print-001.png"), "an earlier page"); }},
      // Huge files where the formats want small ones, in far less memory than their size.
      {"a 2 GB description", [](const fs::path& d) {
         fs::create_directories(d / "PICTURES");
         writeFile(d / "PICTURES" / "M31.GIF", "GIF87a");
         sparseFile(d / "PICTURES" / "M31.TXT", "Andromeda\r\nA galaxy\r\n", uintmax_t(2) << 30);
       }, "ulimit -v 1000000", VESPRA_BIN, {"PC_KEYS= PV{ENTER}O{ENTER}{ESC}{ESC}{ESC}{QUIT}"}, {"/VIEW=true"}, 0, "",
       {"PICTURES"}, nullptr},
      {"a 2 GB picture", [](const fs::path& d) {
         fs::create_directories(d / "PICTURES");
         sparseFile(d / "PICTURES" / "M31.GIF", "GIF87a", uintmax_t(2) << 30);
       }, "ulimit -v 1000000", VESPRA_BIN, {"PC_KEYS= PV{ENTER}{ENTER}{ESC}{ESC}{ESC}{QUIT}"}, {"/VIEW=true"}, 0, "",
       {"PICTURES"}, nullptr},
      {"a 2 GB VESPRA.CFG", [](const fs::path& d) { sparseFile(d / "VESPRA.CFG", kShippedSettings, uintmax_t(2) << 30); },
       "ulimit -v 1000000", VESPRA_BIN, {"PC_KEYS= {QUIT}"}, {}, 0, "", {"VESPRA.CFG"}, nullptr},
      // Key files that never end, or hold what no script holds, are refused at once.
      {"PC_KEYS_FILE=/dev/zero", nullptr, "ulimit -v 1000000", VESPRA_BIN, {"PC_KEYS_FILE=/dev/zero"}, {}, 64,
       "vespra: PC_KEYS_FILE: a character that cannot be typed (at character 1) in /dev/zero\n", {}, nullptr},
      {"a key file of NULs", [](const fs::path& d) { writeFile(d / "keys", std::string(1000, '\0')); }, "", PIKTOR_BIN,
       {"PC_KEYS_FILE=keys"}, {}, 64, "piktor: PC_KEYS_FILE: a character that cannot be typed (at character 1) in keys\n",
       {"keys"}, nullptr},
      {"a key file typed to its 11th character", [](const fs::path& d) { writeFile(d / "keys", "{ENTER}abc\x01{QUIT}"); },
       "", VESPRA_BIN, {"PC_KEYS_FILE=keys"}, {}, 64,
       "vespra: PC_KEYS_FILE: a character that cannot be typed (at character 11) in keys\n", {"keys"}, nullptr},
      {"a key file of 5 MB", [&](const fs::path& d) { writeFile(d / "keys", keysTooLong); }, "", VESPRA_BIN,
       {"PC_KEYS_FILE=keys"}, {}, 64, "vespra: PC_KEYS_FILE: longer than 4 MB: keys\n", {"keys"}, nullptr},
      // Values that are not the programs' own, with the list of those that are.
      {"PC_VIDEO=tv", nullptr, "", VESPRA_BIN, {"PC_VIDEO=tv"}, {}, 64,
       "vespra: PC_VIDEO: not one of window, headless: tv\n", {}, nullptr},
      {"PC_ADAPTER=xga", nullptr, "", PIKTOR_BIN, {"PC_ADAPTER=xga"}, {}, 64,
       "piktor: PC_ADAPTER: not one of vga, ega, ega64, mcga, cga, herc: xga\n", {}, nullptr},
      {"PC_ADAPTER=EGA64", nullptr, "", PIKTOR_BIN, {"PC_ADAPTER=EGA64", "PC_KEYS={ESC}"}, {"-C"}, 2, "", {},
       nullptr},
      // The settings file as a link: the file it leads to takes the new settings, the link stays.
      {"VESPRA.CFG as a link", [](const fs::path& d) {
         fs::create_directories(d / "mine");
         writeFile(d / "mine" / "settings", kShippedSettings);
         fs::create_symlink("mine/settings", d / "VESPRA.CFG");
       }, "", VESPRA_BIN, {kChangeAndSave}, {}, 0, "", {"VESPRA.CFG", "mine"},
       [](const fs::path& d) {
         std::error_code ec;
         EXPECT_EQ(fs::read_symlink(d / "VESPRA.CFG", ec), "mine/settings") << "the link stays";
         EXPECT_NE(readFile(d / "mine" / "settings"), kShippedSettings);
         EXPECT_EQ(entries(d / "mine"), std::vector<std::string>{"settings"});
       }},
      // A save removes what an earlier save of its own left behind, and nothing of the user's.
      {"files of the user's own beside VESPRA.CFG", [](const fs::path& d) {
         writeFile(d / "VESPRA.CFG", kShippedSettings);
         for (const char* name : {".VESPRA.CFG.backup", ".VESPRA.CFG.Ab12Cd", ".VESPRA.CFG.stellaro-save-Ab12Cd"}) {
           writeFile(d / name, "old");
           fs::last_write_time(d / name, fs::file_time_type::clock::now() - std::chrono::minutes(5));
         }
       }, "", VESPRA_BIN, {kChangeAndSave}, {}, 0, "", {".VESPRA.CFG.Ab12Cd", ".VESPRA.CFG.backup", "VESPRA.CFG"},
       [](const fs::path& d) {
         EXPECT_EQ(readFile(d / ".VESPRA.CFG.backup"), "old");
         EXPECT_NE(readFile(d / "VESPRA.CFG"), kShippedSettings);
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = folder("case" + std::to_string(++n));
    if (c.setup) c.setup(dir);
    const Result r = run(dir, c.limits, c.program, c.variables, c.args);
    EXPECT_EQ(r.status, c.status) << r.said;
    if (c.said.empty()) EXPECT_EQ(r.said, "");
    else EXPECT_NE(r.said.find(c.said), std::string::npos) << r.said;
    EXPECT_EQ(entries(dir), c.files);
    if (c.check) c.check(dir);
  }
}

}  // namespace
