// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a piece of a test with the process's file-size limit lowered, so that writes fail
// past that size as on a full disk (SIGXFSZ ignored meanwhile). False, and the piece not
// run, when the limit cannot be set.
#include <sys/resource.h>

#include <csignal>

namespace pctest {

template <typename Body>
bool withFileSizeLimit(rlim_t bytes, Body body) {
  struct rlimit saved {};
  if (::getrlimit(RLIMIT_FSIZE, &saved) != 0) return false;
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = bytes;
  if (::setrlimit(RLIMIT_FSIZE, &small) != 0) {
    std::signal(SIGXFSZ, previous);
    return false;
  }
  body();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  return true;
}

}  // namespace pctest
