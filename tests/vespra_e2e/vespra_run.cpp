// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/vespra_e2e/vespra_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "pc/host/snapshot.h"

// Runs the vespra program as a child process inside a private temporary folder and reads back what
// it leaves there. The constructor makes the folder; start() writes the key script, builds the
// environment and arguments, forks, and waits with a deadline; the destructor removes the folder.
// Snapshots stay on disk between starts, so shots(), lastShot(), text() and picture() see those of
// earlier starts of the same object too. The free functions help tests examine files, pixels and
// text rows.
extern char** environ;

namespace fs = std::filesystem;

namespace vespra_e2e {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

int litPixels(const pc::Frame& frame) {
  return int(std::count_if(frame.rgb.begin(), frame.rgb.end(), [](uint32_t c) { return c != 0; }));
}

// Border pixels are not counted, as they lack some of the eight neighbours, but a lit one still
// stops an inner pixel from being alone.
int isolatedPixels(const pc::Frame& f) {
  auto lit = [&](int x, int y) { return f.rgb[size_t(y) * size_t(f.width) + size_t(x)] != 0; };
  int count = 0;
  for (int y = 1; y + 1 < f.height; ++y)
    for (int x = 1; x + 1 < f.width; ++x) {
      if (!lit(x, y)) continue;
      bool alone = true;
      for (int dy = -1; dy <= 1 && alone; ++dy)
        for (int dx = -1; dx <= 1 && alone; ++dx)
          if ((dx || dy) && lit(x + dx, y + dy)) alone = false;
      count += alone;
    }
  return count;
}

std::string textRow(const std::string& text, int row) {
  size_t at = 0;
  for (int r = 1; r < row && at != std::string::npos; ++r) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos || at >= text.size()) return "";
  // On a last row without a newline, find gives npos, and npos - at is still large enough for
  // substr to run to the end: row 2 of "ab\ncd" starts at 3 and gives "cd".
  return text.substr(at, text.find('\n', at) - at);
}

VespraRun::VespraRun() {
  std::string pattern = (fs::temp_directory_path() / "vespra-e2e-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real folder name only after this call.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
  fs::create_directories(home());
  fs::create_directories(shotsFolder());
}

VespraRun::~VespraRun() {
  std::error_code ec;
  // A test may have taken away the rights on home(), and remove_all could then not empty it. The
  // error code keeps both calls from throwing in the destructor.
  fs::permissions(home(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(folder_, ec);
}

fs::path VespraRun::dataWithoutConfiguration() {
  const fs::path data = folder_ / "data";
  fs::create_directories(data);
  for (const auto& entry : fs::directory_iterator(fs::path(STELLARO_SOURCE_DIR) / "data")) {
    const std::string name = entry.path().filename().string();
    // Skipping names already present lets a test call this twice. The entries are links, so
    // writing through one changes the file in the source tree.
    if (name != "VESPRA.CFG" && !fs::exists(data / name)) fs::create_symlink(entry.path(), data / name);
  }
  env["PC_DATA"] = data.string();
  return data;
}

RunResult VespraRun::start(const std::string& keys, const std::vector<std::string>& args) {
  const fs::path keyFile = folder_ / "keys.txt", out = folder_ / "stdout.txt", err = folder_ / "stderr.txt";
  writeFile(keyFile, keys);

  std::vector<std::string> variables;
  // This process's variables, but for the PC_ ones and those the run sets itself.
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    // A variable also in env is dropped here, or it would reach the child twice: "TZ=UTC" is
    // looked up as "TZ".
    if (entry.rfind("PC_", 0) == 0 || env.count(std::string(entry.substr(0, entry.find('='))))) continue;
    variables.emplace_back(entry);
  }
  std::map<std::string, std::string> mine = env;
  // Set after copying env, so these four win over entries of the same name there.
  mine["PC_VIDEO"] = "headless";
  mine["PC_KEYS_FILE"] = keyFile.string();
  mine["PC_SHOTS"] = shotsFolder().string();
  mine["PC_CLOCK"] = clock;
  for (const auto& [name, value] : mine) variables.push_back(name + "=" + value);
  std::vector<char*> envp;
  // The pointers refer into variables, which must not grow or change from here until execve.
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);

  std::string program = VESPRA_BIN;
  std::vector<std::string> argvText = {program};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);

  RunResult result;
  const pid_t child = ::fork();
  if (child < 0) return result;
  if (child == 0) {
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A child that fails here or in execve ends with status 127; _exit skips the parent's exit
    // handlers and buffered output.
    if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::chdir(home().c_str()) != 0) ::_exit(127);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      result.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A child ended by a signal of its own keeps status -1 with timedOut false, which tells a crash
  // from a timeout.
  if (!result.timedOut && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  result.out = readFile(out);
  result.err = readFile(err);
  fs::remove(keyFile);
  return result;
}

std::vector<std::string> VespraRun::shots() const {
  std::vector<std::pair<fs::file_time_type, std::string>> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(shotsFolder(), ec))
    if (entry.path().extension() == ".png")
      found.emplace_back(entry.last_write_time(), entry.path().stem().string());
  // Pairs compare by time first, then by name when times are equal.
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (const auto& f : found) names.push_back(f.second);
  return names;
}

std::string VespraRun::lastShot() const {
  // The numbered snapshots: the last one is the screen the run ended on.
  std::string last;
  // Names compare as text, so numbers must have equal width: "vespra-9" ranks above "vespra-10".
  for (const std::string& name : shots())
    if (name.rfind("vespra-", 0) == 0 && name > last) last = name;
  return last;
}

std::string VespraRun::text(const std::string& shot) const { return readFile(shotsFolder() / (shot + ".txt")); }

pc::Frame VespraRun::picture(const std::string& shot) const {
  pc::Frame frame;
  pc::readPng(shotsFolder() / (shot + ".png"), frame);
  return frame;
}

}  // namespace vespra_e2e
