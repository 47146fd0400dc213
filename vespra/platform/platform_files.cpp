// SPDX-License-Identifier: GPL-3.0-or-later
// DOS files as VESPRA uses them: records by number, text read by lines and by items,
// text written safely, directory searches. Every failure is a result, never an exception.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "pc/machine.h"
#include "pc/savefile.h"
#include "vespra/platform/platform.h"

namespace fs = std::filesystem;

namespace vespra {

namespace {

enum class Access { Records, Input, Output };

struct OpenFile {
  Access access = Access::Input;
  std::FILE* file = nullptr;   // records and input: the file; output: the temporary file
  int recordLength = 0;
  int64_t length = 0;          // records and input: the file's size; output: bytes written
  int64_t nextRecordOffset = 0;
  int64_t filePosition = -1;   // records: where the stream stands, -1 unknown
  // Input: the text read a piece at a time, so that a file of any size costs only that
  // piece; it ends at the file's end or its first Ctrl+Z.
  std::string text;            // the piece read
  size_t position = 0;         // in the piece
  bool ended = false;          // nothing after the piece
  fs::path target, temporary;  // output
  bool failed = false, wrote = false;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// A string of BASIC holds at most this many characters: the rest of a longer line or
// item is passed over.
constexpr size_t kLongestText = 32767;
constexpr size_t kInputPiece = 64 * 1024;

// The next character of an input, -1 at its end.
int peek(OpenFile& f) {
  if (f.position >= f.text.size()) {
    if (f.ended) return -1;
    f.text.resize(kInputPiece);
    const size_t got = std::fread(f.text.data(), 1, kInputPiece, f.file);
    f.text.resize(got);
    f.position = 0;
    // A DOS text file ends at its first Ctrl+Z.
    if (const size_t z = f.text.find('\x1A'); z != std::string::npos) {
      f.text.resize(z);
      f.ended = true;
    }
    if (got < kInputPiece) f.ended = true;
    if (f.text.empty()) return -1;
  }
  return static_cast<unsigned char>(f.text[f.position]);
}

int next(OpenFile& f) {
  const int c = peek(f);
  if (c >= 0) ++f.position;
  return c;
}

// Past one line end: CR LF, LF, or a lone CR.
void skipLineEnd(OpenFile& f) {
  const int c = peek(f);
  if (c == '\r') {
    next(f);
    if (peek(f) == '\n') next(f);
  } else if (c == '\n') {
    next(f);
  }
}

// Takes characters up to (not including) one for which stop is true, keeping at most
// kLongestText of them in s.
template <typename Stop>
void takeUntil(OpenFile& f, std::string& s, Stop stop) {
  while (peek(f) >= 0) {
    // The rest of the piece up to the stop, kept as far as there is room.
    const size_t from = f.position;
    size_t to = from;
    while (to < f.text.size() && !stop(f.text[to])) ++to;
    s.append(f.text, from, std::min(to - from, kLongestText - std::min(s.size(), kLongestText)));
    f.position = to;
    if (to < f.text.size()) return;
  }
}

// One item as INPUT # reads it. Blanks, CRs and LFs before it are skipped; a quoted
// item runs to the closing quote; otherwise a number ends at a blank, comma or line end
// and a text item at a comma or line end. The delimiter after it is used up.
bool readInputItem(OpenFile& f, std::string& item, bool text) {
  for (int c = peek(f); c >= 0 && (isBlank(char(c)) || isLineEnd(char(c))); c = peek(f)) next(f);
  if (peek(f) < 0) return false;
  item.clear();
  if (peek(f) == '"') {
    next(f);
    takeUntil(f, item, [](char c) { return c == '"' || isLineEnd(c); });
    if (peek(f) == '"') next(f);
  } else {
    takeUntil(f, item, [&](char c) { return c == ',' || isLineEnd(c) || (!text && isBlank(c)); });
  }
  for (int c = peek(f); c >= 0 && isBlank(char(c)); c = peek(f)) next(f);
  if (peek(f) == ',')
    next(f);
  else
    skipLineEnd(f);
  return true;
}

void discardTemporary(OpenFile& f) {
  if (f.file) std::fclose(f.file);
  f.file = nullptr;
  std::error_code ec;
  fs::remove(f.temporary, ec);
}

void syncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Closes one file; an output is moved over its target only if every step worked.
bool finish(OpenFile& f) {
  if (f.access != Access::Output) {
    if (f.file) std::fclose(f.file);
    f.file = nullptr;
    return true;
  }
  bool ok = !f.failed && std::fflush(f.file) == 0 && ::fsync(::fileno(f.file)) == 0;
  if (std::fclose(f.file) != 0) ok = false;
  f.file = nullptr;
  std::error_code ec;
  const bool keepOld = !f.wrote && fs::exists(f.target, ec);
  if (ok && !keepOld) {
    ok = std::rename(f.temporary.c_str(), f.target.c_str()) == 0;
    // The new name is on the disk only once its directory is.
    if (ok) syncDirectory(f.target.parent_path());
  }
  if (!ok || keepOld) fs::remove(f.temporary, ec);
  return ok;
}

}  // namespace

struct Platform::Files {
  std::map<int, OpenFile> open;
  pc::FileSearch search;
  bool searching = false;
  int searchError = pc::doserr::NoMoreFiles;

  OpenFile* find(int number, Access access) {
    auto it = open.find(number);
    return it != open.end() && it->second.access == access ? &it->second : nullptr;
  }
};

Platform::Platform(pc::Machine& machine) : pc_(machine), files_(std::make_unique<Files>()) {
  // The picture viewer beside the program is one of ours: the command runner hands it the
  // words as typed, since it reads names through the same DOS view.
  pc_.files.setOwnPrograms({"piktor"});
  setGeometry(0);
  if (!pc_.display.isText()) {
    width_ = pc_.display.width();
    height_ = pc_.display.height();
  }
}

Platform::~Platform() {
  closeAll();
  if (!trapCombos_.empty()) pc_.keyboard.setTrap(nullptr);
}

// ---------------------------------------------------------------- records

bool Platform::openRecords(int number, std::string_view name, int recordLength) {
  if (recordLength <= 0 || files_->open.count(number)) return false;
  const auto path = pc_.files.hostPath(name);
  std::error_code ec;
  if (!path || !fs::is_regular_file(*path, ec)) return false;
  const auto size = fs::file_size(*path, ec);
  if (ec) return false;
  std::FILE* file = std::fopen(path->c_str(), "rb");
  if (!file) return false;
  OpenFile f;
  f.access = Access::Records;
  f.file = file;
  f.recordLength = recordLength;
  f.length = int64_t(size);
  files_->open.emplace(number, std::move(f));
  return true;
}

// A short last record reads with zeros after the file's end, as GET gives it.
bool Platform::readRecord(int number, int64_t record, void* bytes) {
  OpenFile* f = files_->find(number, Access::Records);
  if (!f || record < 1 || record - 1 >= f->length / f->recordLength + 1) return false;
  const int64_t offset = (record - 1) * f->recordLength;
  if (offset >= f->length) return false;
  // Records read in order need no seek (a seek is a system call each).
  if (offset != f->filePosition) {
    f->filePosition = -1;
    if (::fseeko(f->file, off_t(offset), SEEK_SET) != 0) return false;
  }
  auto* out = static_cast<uint8_t*>(bytes);
  const size_t got = std::fread(out, 1, size_t(f->recordLength), f->file);
  f->filePosition = got > 0 ? offset + int64_t(got) : -1;
  if (got == 0) return false;
  std::memset(out + got, 0, size_t(f->recordLength) - got);
  f->nextRecordOffset = offset + f->recordLength;
  return true;
}

int64_t Platform::fileLength(int number) const {
  auto it = files_->open.find(number);
  return it == files_->open.end() ? -1 : it->second.length;
}

// ---------------------------------------------------------------- text input

bool Platform::openInput(int number, std::string_view name) {
  if (files_->open.count(number)) return false;
  const auto path = pc_.files.hostPath(name);
  std::error_code ec;
  if (!path || !fs::is_regular_file(*path, ec)) return false;
  const auto size = fs::file_size(*path, ec);
  if (ec) return false;
  std::FILE* file = std::fopen(path->c_str(), "rb");
  if (!file) return false;
  OpenFile f;
  f.access = Access::Input;
  f.file = file;
  f.length = int64_t(size);
  files_->open.emplace(number, std::move(f));
  return true;
}

bool Platform::readLine(int number, std::string& line) {
  OpenFile* f = files_->find(number, Access::Input);
  if (!f || peek(*f) < 0) return false;
  line.clear();
  takeUntil(*f, line, isLineEnd);
  skipLineEnd(*f);
  return true;
}

bool Platform::readItem(int number, std::string& item) {
  OpenFile* f = files_->find(number, Access::Input);
  return f && readInputItem(*f, item, false);
}

bool Platform::readText(int number, std::string& item) {
  OpenFile* f = files_->find(number, Access::Input);
  return f && readInputItem(*f, item, true);
}

bool Platform::atEnd(int number) const {
  auto it = files_->open.find(number);
  if (it == files_->open.end()) return true;
  OpenFile& f = it->second;   // an input may have to read on to know
  switch (f.access) {
    case Access::Input: return peek(f) < 0;
    case Access::Records: return f.nextRecordOffset >= f.length;
    case Access::Output: return true;
  }
  return true;
}

// ---------------------------------------------------------------- text output

bool Platform::openOutput(int number, std::string_view name) {
  if (files_->open.count(number)) return false;
  const auto path = pc_.files.hostPath(name, true);
  std::error_code ec;
  if (!path || fs::is_directory(*path, ec)) return false;
  // A read-only file is not replaced, even where its folder would allow the rename.
  struct stat old {};
  if (::stat(path->c_str(), &old) == 0 && ((old.st_mode & 0222) == 0 || ::access(path->c_str(), W_OK) != 0))
    return false;
  OpenFile f;
  f.access = Access::Output;
  // Through a symbolic link the file it leads to is replaced, and the link stays.
  f.target = pc::saveTarget(*path);
  // Written beside the target and renamed over it when closed, with the old file's
  // permissions or those of a new one; a temporary left by a program killed while saving
  // goes at this save.
  std::string temporary;
  const int fd = pc::createTemporaryBeside(*path, temporary);
  if (fd < 0) return false;
  f.temporary = temporary;
  f.file = ::fdopen(fd, "wb");
  if (!f.file) {
    ::close(fd);
    discardTemporary(f);
    return false;
  }
  files_->open.emplace(number, std::move(f));
  return true;
}

bool Platform::write(int number, std::string_view bytes) {
  OpenFile* f = files_->find(number, Access::Output);
  if (!f || f->failed) return false;
  if (bytes.empty()) return true;
  f->wrote = true;
  if (std::fwrite(bytes.data(), 1, bytes.size(), f->file) != bytes.size() || std::ferror(f->file)) {
    f->failed = true;
    return false;
  }
  f->length += int64_t(bytes.size());
  return true;
}

bool Platform::close(int number) {
  auto it = files_->open.find(number);
  if (it == files_->open.end()) return true;
  const bool ok = finish(it->second);
  files_->open.erase(it);
  return ok;
}

void Platform::closeAll() {
  for (auto& [number, f] : files_->open) finish(f);
  files_->open.clear();
}

bool Platform::exists(std::string_view name) const {
  const auto path = pc_.files.hostPath(name);
  std::error_code ec;
  return path && fs::is_regular_file(*path, ec);
}

// ---------------------------------------------------------------- directories

std::string Platform::findFirst(std::string_view fileSpec) {
  files_->search = {};
  pc::FoundFile found;
  files_->searchError = pc_.files.findFirst(fileSpec, 0, files_->search, found);
  files_->searching = files_->searchError == pc::doserr::None;
  return files_->searching ? found.name : std::string();
}

std::string Platform::findNext() {
  if (!files_->searching) return {};
  pc::FoundFile found;
  files_->searchError = pc_.files.findNext(files_->search, found);
  files_->searching = files_->searchError == pc::doserr::None;
  return files_->searching ? found.name : std::string();
}

Platform::SearchResult Platform::searchResult() const {
  switch (files_->searchError) {
    case pc::doserr::None: return SearchResult::Found;
    case pc::doserr::FileNotFound:
    case pc::doserr::NoMoreFiles: return SearchResult::NoMatch;
    default: return SearchResult::Failed;
  }
}

int Platform::searchError() const { return files_->searchError; }

std::string Platform::currentDirectory() const { return pc_.files.currentDirectory(); }

std::string Platform::dosPathOfHost(std::string_view hostPath) const {
  return pc_.files.dosName(fs::path(std::string(hostPath)));
}

std::string Platform::shippedFolder(std::string_view name) const {
  const fs::path& data = pc_.files.dataFolder();
  if (data.empty()) return {};
  const std::string dos = pc_.files.dosName(data / std::string(name));
  // The folder as the host spells it, where it is there.
  const auto found = pc_.files.hostPath(dos);
  return found ? pc_.files.dosName(*found) : dos;
}

std::string Platform::settingsFolder() const {
  const fs::path& folder = pc_.files.settingsFolder();
  return folder.empty() ? std::string() : pc_.files.dosName(folder);
}

bool Platform::makeSettingsFolder() {
  const fs::path& folder = pc_.files.settingsFolder();
  if (folder.empty()) return true;
  std::error_code ec;
  fs::create_directories(folder, ec);
  return fs::is_directory(folder, ec);
}

}  // namespace vespra
