// SPDX-License-Identifier: GPL-3.0-or-later
// Both programs answer --help and --version on the terminal, before anything starts (no
// window, no script), while their own switches keep their meaning.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Result {
  int status = -1;
  std::string out;
};

// Runs a program as a user's shell would, with a window asked for and no display to open
// it on: anything that tried to start the presenter would fail.
Result run(const std::string& program, const std::string& args) {
  const std::string cmd = "cd /tmp && env -u DISPLAY -u WAYLAND_DISPLAY -u PC_KEYS -u PC_KEYS_FILE PC_VIDEO=window '" +
                          program + "' " + args + " 2>&1";
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

TEST(CommandLine, HelpAndVersion) {
  struct Case {
    const char* program;
    const char* args;
    int status;
    std::vector<std::string> shown;   // each must appear in the output
    std::vector<std::string> notShown = {};
  };
  const Case cases[] = {
      {VESPRA_BIN, "--help", 0, {"Usage: vespra", "/EGA64", "/HERC", "/LAP", "/PATH=", "/VIEW=", "--chart", "--center NAME", "--info NAME", "PC_VIDEO", "PC_ADAPTER", "PC_PRINTER"}},
      {VESPRA_BIN, "--version", 0, {"vespra " STELLARO_VERSION "\n"}},
      // A chart and an object's data need no window either.
      {VESPRA_BIN, "--chart -o -", 0, {"\x89PNG\r\n"}},
      {VESPRA_BIN, "--info sirius", 0, {"SIRIUS\n", "Mag      -1.5\n"}},
      {PIKTOR_BIN, "--help", 0, {"Usage: piktor", "-C ", "-mN", "-sxN", "-by -bn", "-dSPEC", "PC_VIDEO", "PC_EXTDRIVER"},
       {"PC_PRINTER"}},   // the viewer never prints
      {PIKTOR_BIN, "--version", 0, {"piktor " STELLARO_VERSION "\n"}},
      // The viewer's own switches and errors as before.
      {PIKTOR_BIN, "-C", 2, {"No file specified"}},
      {PIKTOR_BIN, "--verbose", 1, {"--verbose: Invalid Option"}},
      {PIKTOR_BIN, "-C --help", 1, {"--help: Invalid Option"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args);
    const Result r = run(c.program, c.args);
    EXPECT_EQ(r.status, c.status) << r.out;
    for (const std::string& s : c.shown) EXPECT_NE(r.out.find(s), std::string::npos) << s << " in:\n" << r.out;
    for (const std::string& s : c.notShown) EXPECT_EQ(r.out.find(s), std::string::npos) << s << " in:\n" << r.out;
  }
}

}  // namespace
