// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting another program directly (no shell) with a changed environment, and waiting.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pc {

// name -> value to set, or nullopt to remove it from the child's environment.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Runs argv (argv[0] a path, or a bare name looked up on PATH) and waits for it. The exit
// code; 128 + the signal when it was killed; -1 when it could not be started.
// While it waits, quitAsked (when given) is asked a few times a second: once it says yes,
// the child is asked to end (SIGTERM), and one deaf to that is killed after kKillAfterSeconds.
constexpr int kKillAfterSeconds = 5;
int spawnAndWait(const std::vector<std::string>& argv, const EnvironmentChanges& changes,
                 const std::function<bool()>& quitAsked = {});

}  // namespace pc
