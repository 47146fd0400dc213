// SPDX-License-Identifier: GPL-3.0-or-later
// DOS files as VESPRA uses them: records by number, text read by lines and by items,
// text written safely, directory searches. Every failure is a result, never an exception.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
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
  std::FILE* file = nullptr;   // records: the file; output: the temporary file
  int recordLength = 0;
  int64_t length = 0;          // records and input: the file's size; output: bytes written
  int64_t nextRecordOffset = 0;
  int64_t filePosition = -1;   // records: where the stream stands, -1 unknown
  std::string text;            // input: the whole text, up to a Ctrl+Z
  size_t position = 0;
  fs::path target, temporary;  // output
  bool failed = false, wrote = false;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Past one line end: CR LF, LF, or a lone CR.
void skipLineEnd(const std::string& t, size_t& p) {
  if (p < t.size() && t[p] == '\r') ++p;
  else if (p < t.size() && t[p] == '\n') {
    ++p;
    return;
  } else {
    return;
  }
  if (p < t.size() && t[p] == '\n') ++p;
}

// One item as INPUT # reads it. Blanks, CRs and LFs before it are skipped; a quoted
// item runs to the closing quote; otherwise a number ends at a blank, comma or line end
// and a text item at a comma or line end. The delimiter after it is used up.
bool readInputItem(OpenFile& f, std::string& item, bool text) {
  const std::string& t = f.text;
  size_t& p = f.position;
  while (p < t.size() && (isBlank(t[p]) || isLineEnd(t[p]))) ++p;
  if (p >= t.size()) return false;
  item.clear();
  if (t[p] == '"') {
    ++p;
    while (p < t.size() && t[p] != '"' && !isLineEnd(t[p])) item += t[p++];
    if (p < t.size() && t[p] == '"') ++p;
  } else {
    while (p < t.size() && t[p] != ',' && !isLineEnd(t[p]) && (text || !isBlank(t[p]))) item += t[p++];
  }
  while (p < t.size() && isBlank(t[p])) ++p;
  if (p < t.size() && t[p] == ',')
    ++p;
  else
    skipLineEnd(t, p);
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
  std::ifstream in(*path, std::ios::binary);
  if (!in) return false;
  OpenFile f;
  f.access = Access::Input;
  f.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  f.length = int64_t(f.text.size());
  // A DOS text file ends at its first Ctrl+Z.
  if (const size_t z = f.text.find('\x1A'); z != std::string::npos) f.text.resize(z);
  files_->open.emplace(number, std::move(f));
  return true;
}

bool Platform::readLine(int number, std::string& line) {
  OpenFile* f = files_->find(number, Access::Input);
  if (!f || f->position >= f->text.size()) return false;
  const std::string& t = f->text;
  size_t end = f->position;
  while (end < t.size() && !isLineEnd(t[end])) ++end;
  line.assign(t, f->position, end - f->position);
  f->position = end;
  skipLineEnd(t, f->position);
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
  const OpenFile& f = it->second;
  switch (f.access) {
    case Access::Input: return f.position >= f.text.size();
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
  f.target = *path;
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
