// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the presenter tests: a fresh headless run of a body in this process, a
// scratch folder, and reading back the PNG snapshots (8-bit RGB, as written).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "pc/host/headless.h"
#include "pc/machine.h"

namespace pc::test {

inline std::filesystem::path scratchFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("pc_host_test_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

inline HeadlessSetup setupFor(const std::string& script, const std::filesystem::path& shots) {
  HeadlessSetup s;
  s.program = "probe";
  s.script = script;
  s.shots = shots;
  s.clock = "2024-03-20 21:30:00";
  return s;
}

struct RunResult {
  int status = -1;
  int64_t virtualMicros = 0;
  std::vector<ToneRecord> tones;
};

// Runs body on a fresh machine with a headless presenter, as runProgram does.
inline RunResult runHeadless(const HeadlessSetup& setup, const std::function<int(Machine&)>& body) {
  Environment env;
  env.video = "headless";
  Machine m(env);
  HeadlessHost host(setup);
  m.attach(&host);
  RunResult r;
  try {
    host.begin(m);
    r.status = body(m);
  } catch (const Shutdown& s) {
    r.status = s.status;
  }
  host.finish(m, r.status);
  r.virtualMicros = host.virtualMicros();
  r.tones = host.tones();
  return r;
}

inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) out.push_back(l);
  return out;
}

}  // namespace pc::test
