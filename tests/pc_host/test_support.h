#pragma once
// Shared by the presenter tests: a fresh headless run of a body in this process, a
// scratch folder, and reading back the PNG snapshots (8-bit RGB, as written).
#include <zlib.h>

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

struct Png {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
};

inline uint32_t be32(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 |
         uint32_t(uint8_t(s[at + 2])) << 8 | uint32_t(uint8_t(s[at + 3]));
}

// Reads back what the snapshot writer produces: 8-bit RGB rows with filter 0.
inline bool readPng(const std::filesystem::path& path, Png& png) {
  std::string f = readFile(path);
  if (f.size() < 8 || f.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
  std::string idat;
  for (size_t at = 8; at + 12 <= f.size();) {
    uint32_t len = be32(f, at);
    std::string type = f.substr(at + 4, 4);
    if (at + 12 + len > f.size()) return false;
    if (type == "IHDR") {
      png.width = int(be32(f, at + 8));
      png.height = int(be32(f, at + 12));
      if (f[at + 16] != 8 || f[at + 17] != 2) return false;
    } else if (type == "IDAT") {
      idat += f.substr(at + 8, len);
    }
    at += 12 + len;
  }
  std::vector<unsigned char> raw(size_t(png.height) * (size_t(png.width) * 3 + 1));
  uLongf size = uLongf(raw.size());
  if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(idat.data()),
                 uLong(idat.size())) != Z_OK || size != raw.size())
    return false;
  png.rgb.clear();
  for (int y = 0; y < png.height; ++y) {
    const unsigned char* row = raw.data() + size_t(y) * (size_t(png.width) * 3 + 1);
    if (row[0] != 0) return false;
    for (int x = 0; x < png.width; ++x)
      png.rgb.push_back(uint32_t(row[1 + 3 * x]) << 16 | uint32_t(row[2 + 3 * x]) << 8 |
                        row[3 + 3 * x]);
  }
  return true;
}

inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) out.push_back(l);
  return out;
}

}  // namespace pc::test
