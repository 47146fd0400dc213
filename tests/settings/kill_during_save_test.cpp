// SPDX-License-Identifier: GPL-3.0-or-later
// The user's VESPRA.CFG is never lost: vespra is killed (SIGKILL, no chance to tidy up) at
// moments spread over a run that saves the configuration again and again, each save
// different from the one before; afterwards the file is always the old one or one of those
// the run writes, whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The constellation lines toggled in the options, then "Save configuration" from the "C"
// menu: each save writes the other of two files.
std::string saves(int count) {
  std::string keys = " ";
  for (int i = 0; i < count; ++i) keys += "OC{ESC}C{DOWN}{ENTER}";
  return keys + "QS";   // and once more through "Save configuration and exit"
}

// vespra headless in home with the key script, no snapshots; the caller waits.
pid_t start(const fs::path& home, const std::string& keys) {
  std::vector<std::string> variables = {"PC_VIDEO=headless", "PC_KEYS=" + keys, "PC_CLOCK=2026-12-22 21:00:00"};
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).substr(0, 3) != "PC_") variables.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string program = VESPRA_BIN;
  char* argv[] = {program.data(), nullptr};
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(home.c_str()) != 0) ::_exit(127);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execve(program.c_str(), argv, envp.data());
    ::_exit(127);
  }
  return child;
}

int finish(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

class KillDuringSave : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kill-save-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // A fresh current folder holding the old file.
  fs::path home(const std::string& name) {
    const fs::path h = folder / name;
    fs::create_directories(h);
    std::ofstream(h / "VESPRA.CFG", std::ios::binary) << old;
    return h;
  }
  // What the file holds after a whole run of the script.
  std::string after(const std::string& keys) {
    const fs::path h = home("clean-" + std::to_string(cleanRuns++));
    const int status = finish(start(h, keys));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return readFile(h / "VESPRA.CFG");
  }

  fs::path folder;
  int cleanRuns = 0;
  // Another place, its zone and the switches all on, written by hand (no blanks around the
  // numbers), so that no save of the program gives it back byte for byte.
  const std::string old = "DENVER, CO\r\n39.45\r\n104.59\r\nMST\r\n-7\r\n-1\r\n-1\r\n-1\r\n-1\r\n-1\r\n0\r\n1\r\n8\r\n";
};

TEST_F(KillDuringSave, TheFileIsAlwaysTheOldOneOrANewOneWhole) {
  const std::string first = after(saves(1)), second = after(saves(2));
  ASSERT_NE(first, old);
  ASSERT_NE(first, second);
  ASSERT_EQ(after(saves(3)), first);

  // How long a whole run of many saves takes here; the kills spread over that time.
  constexpr int kSaves = 100, kKills = 150;
  const auto began = std::chrono::steady_clock::now();
  ASSERT_EQ(after(saves(kSaves)), second);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

  std::mt19937 random(20261222);
  std::map<std::string, int> seen;   // which file a kill left
  int killedWhileSaving = 0;         // killed with a new file's temporary beside the old
  for (int i = 0; i < kKills; ++i) {
    SCOPED_TRACE("kill " + std::to_string(i));
    const fs::path h = home("run-" + std::to_string(i));
    const double at = seconds * (i + std::uniform_real_distribution<double>(0, 1)(random)) / kKills;
    const pid_t child = start(h, saves(kSaves));
    std::this_thread::sleep_for(std::chrono::duration<double>(at));
    ::kill(child, SIGKILL);
    finish(child);

    const std::string now = readFile(h / "VESPRA.CFG");
    ASSERT_TRUE(now == old || now == first || now == second) << "VESPRA.CFG after the kill:\n" << now;
    ++seen[now == old ? "old" : now == first ? "first" : "second"];
    for (const auto& entry : fs::directory_iterator(h))
      if (entry.path().filename() != "VESPRA.CFG") ++killedWhileSaving;
    fs::remove_all(h);
  }
  std::printf("%d kills over %.2f s: the old file %d, the first %d, the second %d; %d inside a save\n", kKills,
              seconds, seen["old"], seen["first"], seen["second"], killedWhileSaving);
  // The kills reached the saves, not only the start-up before them.
  EXPECT_GT(seen["first"] + seen["second"], 0);
}

}  // namespace
