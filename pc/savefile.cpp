// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/savefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace fs = std::filesystem;

namespace pc {
namespace {

std::string temporaryPrefix(const fs::path& target) {
  std::string prefix(1, '.');
  prefix += target.filename().string();
  prefix += '.';
  return prefix;
}

// mkstemp's six characters.
bool isTemporaryTail(std::string_view tail) {
  if (tail.size() != 6) return false;
  for (char c : tail)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

}  // namespace

void removeStaleTemporaries(const fs::path& target) {
  const std::string prefix = temporaryPrefix(target);
  const auto oldest = fs::file_time_type::clock::now() - std::chrono::seconds(kStaleTemporarySeconds);
  std::error_code ec;
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix) || !isTemporaryTail(std::string_view(name).substr(prefix.size()))) continue;
    std::error_code fec;
    if (!it->is_regular_file(fec) || fec) continue;
    const auto written = fs::last_write_time(it->path(), fec);
    if (!fec && written < oldest) fs::remove(it->path(), fec);
  }
}

int createTemporaryBeside(const fs::path& target, std::string& temporary) {
  removeStaleTemporaries(target);
  std::string pattern = (target.parent_path() / temporaryPrefix(target)).string();
  pattern += "XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return -1;
  temporary = pattern;
  struct stat old {};
  mode_t mode = 0;
  if (::stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  return fd;
}

bool saveFile(const fs::path& path, std::string_view bytes) {
  std::string temporary;
  const int fd = createTemporaryBeside(path, temporary);
  if (fd < 0) return false;
  bool ok = true;
  for (size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) ok = false;
    else done += size_t(n);
  }
  if (::close(fd) != 0) ok = false;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

}  // namespace pc
