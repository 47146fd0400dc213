// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/spawn.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

// Starts a program with a changed copy of this process's environment and reduces its wait status
// to one int. spawnAndWait builds the environment and argument arrays, posix_spawnp starts the
// child, and waitFor collects it, blocking or polling depending on whether there is a quit
// callback.
extern char** environ;

namespace pc {

namespace {

// Waits for pid, passing a quit on to it; false when waiting failed.
bool waitFor(pid_t pid, int& status, const std::function<bool()>& quitAsked) {
  // With nothing to ask there is no need to poll, so this blocks, and waits again when a signal
  // interrupts it.
  if (!quitAsked) {
    while (waitpid(pid, &status, 0) < 0)
      if (errno != EINTR) return false;
    return true;
  }
  using Steady = std::chrono::steady_clock;
  bool asked = false, killed = false;
  Steady::time_point killAt;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return true;
    if (done < 0 && errno != EINTR) return false;
    if (!asked && quitAsked()) {
      kill(pid, SIGTERM);
      asked = true;
      killAt = Steady::now() + std::chrono::seconds(kKillAfterSeconds);
    } else if (asked && !killed && Steady::now() >= killAt) {
      // The loop goes on after the kill, since the child must still be collected by waitpid.
      kill(pid, SIGKILL);
      killed = true;
    }
    const timespec pause{0, 20 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace

int spawnAndWait(const std::vector<std::string>& argv, const EnvironmentChanges& changes,
                 const std::function<bool()>& quitAsked) {
  if (argv.empty() || argv[0].empty()) return -1;

  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    std::string_view name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const auto& c : changes)
      if (c.first == name) replaced = true;
    // An entry named in changes is left out here whether it is to be set or removed; the next loop
    // adds back those with a value.
    if (!replaced) env.emplace_back(entry);
  }
  for (const auto& c : changes)
    if (c.second) env.push_back(c.first + "=" + *c.second);

  // These arrays point into the strings of env and argCopy, so neither vector may change before
  // the spawn.
  std::vector<char*> envp, args;
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argCopy = argv;
  for (auto& s : argCopy) args.push_back(s.data());
  args.push_back(nullptr);

  // Output still buffered here is written first, so that it comes before the child's.
  std::fflush(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0) return -1;
  int status = 0;
  if (!waitFor(pid, status, quitAsked)) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by SIGKILL (9) gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace pc
