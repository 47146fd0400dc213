#include "pc/printer.h"

#include <csignal>
#include <sys/stat.h>

namespace pc {

Printer::Printer(std::string target) : target_(std::move(target)) {}

Printer::~Printer() { close(); }

bool Printer::open() {
  if (out_) return true;
  if (target_.empty()) return false;
  if (target_[0] == '|') {
    const std::string command = target_.substr(1);
    if (command.find_first_not_of(" \t") == std::string::npos) return false;
    // A print command that dies must show up as a failed write, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    out_ = popen(command.c_str(), "w");
    pipe_ = out_ != nullptr;
    return out_ != nullptr;
  }
  // A device or pipe is written as it is; a plain file collects every print, like
  // paper coming out of the same printer.
  struct stat st {};
  const bool device = ::stat(target_.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
  out_ = std::fopen(target_.c_str(), device ? "w" : "a");
  pipe_ = false;
  return out_ != nullptr;
}

bool Printer::write(std::string_view bytes) {
  if (!out_) return false;
  if (bytes.empty()) return true;
  const size_t n = std::fwrite(bytes.data(), 1, bytes.size(), out_);
  if (n != bytes.size() || std::ferror(out_)) {
    close();
    return false;
  }
  return true;
}

bool Printer::close() {
  if (!out_) return true;
  bool ok = std::fflush(out_) == 0 && !std::ferror(out_);
  if (pipe_) {
    const int status = pclose(out_);
    ok = ok && status == 0;
  } else {
    ok = std::fclose(out_) == 0 && ok;
  }
  out_ = nullptr;
  pipe_ = false;
  return ok;
}

}  // namespace pc
