/*
 * Runs a program with this process's environment plus the given changes, blocks until it ends and
 * turns its end into one status number.
 */
#include "pc/host/spawn.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace pc {

int spawnAndWait(const std::vector<std::string>& argv, const EnvironmentChanges& changes) {
  if (argv.empty() || argv[0].empty()) return -1;

  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    std::string_view name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const auto& c : changes)
      if (c.first == name) replaced = true;
    // Inherited entries named in changes are dropped, so a change without a value unsets its
    // variable.
    if (!replaced) env.emplace_back(entry);
  }
  for (const auto& c : changes)
    if (c.second) env.push_back(c.first + "=" + *c.second);

  std::vector<char*> envp, args;
  // These pointers reach into env's strings, so env must not change from here until the spawn.
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argCopy = argv;
  for (auto& s : argCopy) args.push_back(s.data());
  args.push_back(nullptr);

  // Buffered output goes out first, ahead of anything the child prints.
  std::fflush(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0) return -1;
  int status = 0;
  // An interrupted wait leaves the child unreaped, so it is repeated.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Signal 15 gives 143, as in shells.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace pc
