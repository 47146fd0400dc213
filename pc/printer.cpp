// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/printer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "pc/printer_page.h"
#include "pc/savefile.h"

extern char** environ;

namespace fs = std::filesystem;

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// Writes a sheet to <folder>/<stem>-NNN.png, the first number whose file does not exist
// yet (counting on from `number`), whole or not at all; the created path in `path`.
bool savePage(const fs::path& folder, const std::string& stem, int& number, const PrintedPage& page,
              fs::path& path) {
  const std::vector<unsigned char> png = pagePng(page);
  auto name = [&](int n) {
    char tail[64];
    std::snprintf(tail, sizeof tail, "-%03d.png", n);
    return stem + tail;
  };
  return saveNewFile(folder, name, number,
                     std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), path);
}

// Starts a program with argv[0] looked up on PATH, its standard input from `input`
// (-1: inherited), its standard output to /dev/null; -1 when it cannot be started.
pid_t startProgram(const std::vector<std::string>& argv, int input) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, 0);
  // What it tells on its output (lp's "request id is ...") is not ours to show; its errors
  // still reach the terminal, and its exit status says whether the print got out.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, pipeSignal;
  sigemptyset(&none);
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

// Waits up to `patience` seconds for a child, calling meanwhile (when given) at every turn;
// true with its status when it ended.
bool waitFor(pid_t pid, double patience, int& status, const std::function<void()>& meanwhile = {}) {
  const Clock::time_point start = Clock::now();
  for (;;) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return true;
    if (r < 0 && errno != EINTR) {
      status = -1;
      return true;
    }
    if (secondsSince(start) >= patience) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (meanwhile) meanwhile();
  }
}

bool succeeded(int status) { return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}  // namespace

PrinterTarget PrinterTarget::parse(std::string_view setting) {
  PrinterTarget t;
  if (setting.empty()) return t;
  if (setting == "cups" || setting.starts_with("cups:")) {
    t.kind = Kind::Cups;
    if (setting.size() > 5) t.queue = std::string(setting.substr(5));
  } else if (setting[0] == '|') {
    t.kind = Kind::Command;
    t.words = commandWords(setting.substr(1));
  } else {
    t.kind = Kind::Path;
    t.path = std::string(setting);
  }
  return t;
}

std::vector<std::string> commandWords(std::string_view line) {
  std::vector<std::string> out;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (char c : line) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        word += c;
    } else if (c == ' ' || c == '\t') {
      if (inWord) out.push_back(word);
      word.clear();
      inWord = false;
    } else if (c == '"' || c == '\'') {
      quote = c;
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) out.push_back(word);
  return out;
}

// A wait for a slow destination looks at the presenter this often.
constexpr int kWaitSliceMs = 10;

Printer::Printer(std::string setting) : target_(PrinterTarget::parse(setting)) {}

Printer::~Printer() {
  // Never waiting on the way out: a command goes on with what it was given.
  whileWaiting_ = nullptr;
  patience_ = 0;
  close();
}

bool Printer::open() {
  reapFinished();
  if (open_) return true;
  pagesPrinted_.clear();
  using Kind = PrinterTarget::Kind;
  switch (target_.kind) {
    case Kind::BuiltIn:
    case Kind::Cups:
      job_.clear();
      break;
    case Kind::Path: {
      // A device or pipe is written as it is; a plain file collects every print, like
      // paper coming out of the same printer. Never waiting here: a pipe nobody reads is
      // a printer that is not ready.
      struct stat st {};
      const bool device = ::stat(target_.path.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
      const int flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC | (device ? 0 : O_CREAT | O_APPEND);
      fd_ = ::open(target_.path.c_str(), flags, 0666);
      if (fd_ < 0) return false;
      break;
    }
    case Kind::Command: {
      if (target_.words.empty()) return false;
      int fds[2];
      if (::pipe2(fds, O_CLOEXEC) != 0) return false;
      child_ = startProgram(target_.words, fds[0]);
      ::close(fds[0]);
      if (child_ < 0) {
        ::close(fds[1]);
        return false;
      }
      fd_ = fds[1];
      ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
      break;
    }
  }
  open_ = true;
  return true;
}

bool Printer::write(std::string_view bytes) {
  if (!open_) return false;
  if (target_.kind == PrinterTarget::Kind::BuiltIn || target_.kind == PrinterTarget::Kind::Cups) {
    job_.append(bytes);
    return true;
  }
  if (sendAll(bytes)) return true;
  close();
  return false;
}

bool Printer::sendAll(std::string_view bytes) {
  // SIGPIPE stays blocked while writing, and one raised here is taken back, so that a
  // reader that went away shows as EPIPE.
  sigset_t pipeSignal, pending;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigpending(&pending);
  const bool wasPending = sigismember(&pending, SIGPIPE);
  struct MaskKept {   // also when the wait ends the program
    sigset_t before;
    explicit MaskKept(const sigset_t& add) { pthread_sigmask(SIG_BLOCK, &add, &before); }
    ~MaskKept() { pthread_sigmask(SIG_SETMASK, &before, nullptr); }
  } mask(pipeSignal);
  bool ok = true, broken = false;
  Clock::time_point progress = Clock::now();
  while (!bytes.empty()) {
    const ssize_t w = ::write(fd_, bytes.data(), bytes.size());
    if (w > 0) {
      bytes.remove_prefix(size_t(w));
      progress = Clock::now();
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno == EAGAIN) {
      const double left = patience_ - secondsSince(progress);
      if (left <= 0) {
        ok = false;   // it takes nothing: not ready
        break;
      }
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, std::min(kWaitSliceMs, int(left * 1000) + 1)) == 0 && whileWaiting_) whileWaiting_();
      continue;
    }
    broken = w < 0 && errno == EPIPE;
    ok = false;
    break;
  }
  if (broken && !wasPending) {
    const timespec now{0, 0};
    sigtimedwait(&pipeSignal, nullptr, &now);
  }
  return ok;
}

bool Printer::close() {
  if (!open_) return true;
  open_ = false;
  bool ok = true;
  switch (target_.kind) {
    case PrinterTarget::Kind::BuiltIn:
      ok = printSheets();
      break;
    case PrinterTarget::Kind::Cups:
      ok = printWithLp();
      break;
    case PrinterTarget::Kind::Path:
      ok = ::close(fd_) == 0;
      break;
    case PrinterTarget::Kind::Command:
      ::close(fd_);
      ok = waitForCommand();
      break;
  }
  fd_ = -1;
  job_.clear();
  job_.shrink_to_fit();
  return ok;
}

bool Printer::waitForCommand() {
  int status = 0;
  const pid_t pid = child_;
  child_ = -1;
  // Still at work with everything it was given (a slow printer behind it), or the program
  // ends meanwhile: the print counts as sent; it is collected once it ends.
  stillRunning_.push_back(pid);
  if (!waitFor(pid, patience_, status, whileWaiting_)) return true;
  stillRunning_.pop_back();
  return succeeded(status);
}

void Printer::reapFinished() {
  std::erase_if(stillRunning_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || r < 0;
  });
}

bool Printer::printSheets() {
  std::error_code ec;
  const fs::path folder = pageFolder_.empty() ? fs::current_path(ec) : fs::path(pageFolder_);
  if (ec) return false;
  int number = 1;
  pagesPrinted_.clear();
  return printJob(job_, [&](const PrintedPage& page) {
    fs::path path;
    if (!savePage(folder, pageStem_, number, page, path)) return false;
    std::fprintf(stderr, "Printed page: %s\n", path.c_str());
    pagesPrinted_.push_back(path.string());
    return true;
  });
}

bool Printer::printWithLp() {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/pc-print-XXXXXX";
  if (!::mkdtemp(folder.data())) return false;
  std::vector<std::string> argv = {"lp"};
  if (!target_.queue.empty()) argv.insert(argv.end(), {"-d", target_.queue});
  argv.insert(argv.end(), {"-o", "fit-to-page"});
  const size_t firstFile = argv.size();
  int number = 1;
  bool ok = printJob(job_, [&](const PrintedPage& page) {
    fs::path path;
    if (!savePage(folder, pageStem_, number, page, path)) return false;
    argv.push_back(path.string());
    return true;
  });
  std::error_code ec;
  if (ok && argv.size() > firstFile) {
    const pid_t pid = startProgram(argv, -1);
    int status = -1;
    // lp has the files open: it must end before they go.
    auto stop = [&] {
      ::kill(pid, SIGTERM);
      if (!waitFor(pid, 1, status)) {
        ::kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
      }
    };
    try {
      if (pid < 0) {
        ok = false;
      } else if (!waitFor(pid, patience_, status, whileWaiting_)) {
        stop();
        ok = false;
      } else {
        ok = succeeded(status);
      }
    } catch (...) {
      stop();
      fs::remove_all(folder, ec);
      throw;
    }
  }
  fs::remove_all(folder, ec);
  return ok;
}

}  // namespace pc
