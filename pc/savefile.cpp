// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/savefile.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace fs = std::filesystem;

namespace pc {
namespace {

// The marker that sets our temporaries apart from any name a user would give a file.
constexpr std::string_view kTemporaryMarker = "stellaro-save-";

std::string temporaryPrefix(const fs::path& target) {
  std::string prefix(1, '.');
  prefix += target.filename().string();
  prefix += '.';
  prefix += kTemporaryMarker;
  return prefix;
}

// mkstemp's six characters.
bool isTemporaryTail(std::string_view tail) {
  if (tail.size() != 6) return false;
  for (char c : tail)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// The temporary's name moved to a name that must not exist yet.
bool renameToNewName(const std::string& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that rename: a second link, which fails as well on a name taken.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

fs::path saveTarget(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_symlink(path, ec)) return path;
  // Where the link leads, however many links on; a loop or an unreadable link is left as
  // the path itself, which then fails to open as it would have.
  const fs::path resolved = fs::weakly_canonical(path, ec);
  return ec || resolved.empty() ? path : resolved;
}

void removeStaleTemporaries(const fs::path& target) {
  const std::string prefix = temporaryPrefix(target);
  const auto oldest = fs::file_time_type::clock::now() - std::chrono::seconds(kStaleTemporarySeconds);
  std::error_code ec;
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix) || !isTemporaryTail(std::string_view(name).substr(prefix.size()))) continue;
    // Separate from ec, so that an entry which vanishes or cannot be examined is merely skipped,
    // while an error in ec ends the scan.
    std::error_code fec;
    if (!it->is_regular_file(fec) || fec) continue;
    const auto written = fs::last_write_time(it->path(), fec);
    if (!fec && written < oldest) fs::remove(it->path(), fec);
  }
}

int createTemporaryBeside(const fs::path& target, std::string& temporary) {
  // A file-size limit (ulimit -f) cuts a write short, as a full disk does, instead of
  // ending the process: the writer sees it and keeps the old file.
  static const bool limitSignalIgnored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
  (void)limitSignalIgnored;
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

bool writeAll(int fd, std::string_view bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

bool saveFile(const fs::path& path, std::string_view bytes) {
  const fs::path target = saveTarget(path);
  std::string temporary;
  const int fd = createTemporaryBeside(target, temporary);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  if (::close(fd) != 0) ok = false;
  if (ok) ok = std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

bool saveNewFile(const fs::path& folder, const std::function<std::string(int)>& name, int& number,
                 std::string_view bytes, fs::path& path) {
  path = folder / name(number);
  std::string temporary;
  const int fd = createTemporaryBeside(path, temporary);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  if (::close(fd) != 0) ok = false;
  for (; ok; ++number) {
    path = folder / name(number);
    if (renameToNewName(temporary, path)) {
      ++number;
      return true;
    }
    if (errno != EEXIST) ok = false;
  }
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace pc
