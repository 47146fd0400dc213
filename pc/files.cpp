// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/files.h"

#include <algorithm>
#include <map>
#include <set>
#include <unistd.h>

#include "pc/environment.h"

namespace fs = std::filesystem;

namespace pc {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

std::string upperText(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = upper(c);
  return r;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

std::vector<std::string> components(std::string_view s) {
  std::vector<std::string> out;
  std::string part;
  for (char c : s) {
    if (isSeparator(c)) {
      if (!part.empty()) out.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) out.push_back(part);
  return out;
}

fs::path normalFolder(const std::string& p) {
  if (p.empty()) return {};
  std::error_code ec;
  fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
  if (ec) r = fs::absolute(p).lexically_normal();
  if (!r.has_filename() && r != r.root_path()) r = r.parent_path();
  return r;
}

// True when p lies in base (or is base); rel receives the components below base.
bool within(const fs::path& p, const fs::path& base, std::vector<std::string>& rel) {
  if (base.empty()) return false;
  auto pi = p.begin();
  for (auto bi = base.begin(); bi != base.end(); ++bi, ++pi) {
    if (bi->empty()) continue;   // a trailing separator
    if (pi == p.end() || *pi != *bi) return false;
  }
  rel.clear();
  for (; pi != p.end(); ++pi)
    if (!pi->empty() && *pi != "/") rel.push_back(pi->string());
  return true;
}

std::string joinDos(char drive, const std::vector<std::string>& rel) {
  std::string s{drive, ':', '\\'};
  for (size_t i = 0; i < rel.size(); ++i) {
    if (i) s += '\\';
    s += rel[i];
  }
  return s;
}

// The entry of dir whose name equals name without regard to case; the exact spelling
// wins, and among several spellings the first in byte order, so that the choice is stable.
std::optional<std::string> findEntry(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  if (fs::exists(dir / name, ec)) return name;
  std::optional<std::string> best;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    if (sameNameIgnoringCase(n, name) && (!best || n < *best)) best = n;
  }
  return best;
}

// One part (name or extension) of an 8.3 pattern against the same part of a name: "?"
// also matches the blank padding after the name, "*" matches the rest of the part.
bool matchPart(std::string_view pattern, std::string_view name) {
  size_t i = 0;
  for (; i < pattern.size(); ++i) {
    if (pattern[i] == '*') return true;
    if (pattern[i] == '?') continue;
    if (i >= name.size() || upper(pattern[i]) != upper(name[i])) return false;
  }
  return i >= name.size();
}

bool dosMatch(std::string_view pattern, std::string_view name) {
  // The pattern splits at its first dot, as DOS parses it; a host name at its last, so
  // that "sky.map.gif" still has the extension GIF.
  const size_t pd = pattern.find('.');
  const std::string_view pBase = pattern.substr(0, pd);
  const std::string_view pExt = pd == std::string_view::npos ? std::string_view{} : pattern.substr(pd + 1);
  const size_t nd = name.rfind('.');
  const std::string_view nBase = name.substr(0, nd);
  const std::string_view nExt = nd == std::string_view::npos ? std::string_view{} : name.substr(nd + 1);
  return matchPart(pBase, nBase) && matchPart(pExt, nExt);
}

// ---- 8.3 forms of long names, as a DOS listing shows them

bool shortNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

// An upper-case name that DOS can hold as it is: 1-8 characters, at most one dot and then
// 1-3 more, nothing but the characters DOS allows in names.
bool isShortName(std::string_view n) {
  const size_t dot = n.find('.');
  const std::string_view base = n.substr(0, dot), ext = dot == std::string_view::npos ? "" : n.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3 || (dot != std::string_view::npos && ext.empty())) return false;
  return std::all_of(base.begin(), base.end(), shortNameCharacter) && std::all_of(ext.begin(), ext.end(), shortNameCharacter);
}

// What of a long name goes into its alias: the name before the last dot and the first three
// characters after it, without blanks and dots, other characters DOS refuses made "_".
std::pair<std::string, std::string> aliasBasis(std::string_view n) {
  size_t dot = n.rfind('.');
  if (dot == 0) dot = std::string_view::npos;   // ".name" has no extension
  auto keep = [](std::string_view part, size_t most) {
    std::string out;
    for (char c : part) {
      if (c == ' ' || c == '.') continue;
      if (out.size() == most) break;
      out += shortNameCharacter(c) ? c : '_';
    }
    return out;
  };
  std::string base = keep(n.substr(0, dot), 8);
  if (base.empty()) base = "_";
  return {base, dot == std::string_view::npos ? "" : keep(n.substr(dot + 1), 3)};
}

// The 8.3 form of every entry of dir, by host name: short names as they are, long ones as
// BASE~k.EXT with the lowest k no other entry of the folder holds, in the order of the host
// names, so that a listing shows the same aliases every time.
std::map<std::string, std::string> shortNamesIn(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  std::map<std::string, std::string> out;
  std::set<std::string> taken;
  for (const std::string& n : names)
    if (isShortName(upperText(n))) taken.insert(out[n] = upperText(n));
  for (const std::string& n : names) {
    if (out.count(n)) continue;
    const auto [base, ext] = aliasBasis(upperText(n));
    for (int k = 1;; ++k) {
      std::string tail(1, '~');
      tail += std::to_string(k);
      const std::string alias = base.substr(0, 8 - tail.size()) + tail + (ext.empty() ? "" : "." + ext);
      if (taken.insert(alias).second) {
        out[n] = alias;
        break;
      }
    }
  }
  return out;
}

uint8_t attributesOf(const fs::path& p, const fs::file_status& st) {
  uint8_t a = 0;
  if (fs::is_directory(st)) a |= attr::Directory;
  else a |= attr::Archive;
  if (p.filename().string().starts_with('.')) a |= attr::Hidden;
  if (!fs::is_directory(st) && ::access(p.c_str(), W_OK) != 0) a |= attr::ReadOnly;
  return a;
}

}  // namespace

Files::Files(const Environment& env)
    : data_(normalFolder(env.data)), driveA_(normalFolder(env.driveA)), driveB_(normalFolder(env.driveB)) {
  std::error_code ec;
  cwd_ = fs::current_path(ec);
  if (ec) cwd_ = "/";
}

void Files::setCurrentDirectory(const fs::path& host) {
  cwd_ = normalFolder(host.string());
}

char Files::currentDrive() const {
  std::vector<std::string> rel;
  if (within(cwd_, driveA_, rel)) return 'A';
  if (within(cwd_, driveB_, rel)) return 'B';
  return 'C';
}

std::string Files::currentDirectory() const { return dosName(cwd_); }

std::string Files::dosName(const fs::path& host) const {
  const fs::path p = (cwd_ / host).lexically_normal();
  std::vector<std::string> rel;
  if (within(p, driveA_, rel)) return joinDos('A', rel);
  if (within(p, driveB_, rel)) return joinDos('B', rel);
  within(p, fs::path("/"), rel);
  return joinDos('C', rel);
}

int Files::driveFolders(char drive, fs::path& root, fs::path& current) const {
  switch (drive) {
    case 'A':
    case 'B': {
      const fs::path& folder = drive == 'A' ? driveA_ : driveB_;
      if (folder.empty()) return doserr::NotReady;
      std::error_code ec;
      if (!fs::is_directory(folder, ec)) return doserr::NotReady;
      root = folder;
      break;
    }
    case 'C':
      root = "/";
      break;
    default:
      return doserr::InvalidDrive;
  }
  current = currentDrive() == drive ? cwd_ : root;
  return doserr::None;
}

int Files::walk(const fs::path& root, const fs::path& start, const std::vector<std::string>& parts,
                bool forWriting, fs::path& out) const {
  fs::path cur = start;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    const bool last = i + 1 == parts.size();
    if (part == ".") continue;
    if (part == "..") {
      if (cur == root) return doserr::PathNotFound;   // never above the drive's root
      cur = cur.parent_path();
      continue;
    }
    std::error_code ec;
    const auto entry = findEntry(cur, part);
    if (!last) {
      if (!entry || !fs::is_directory(cur / *entry, ec)) return doserr::PathNotFound;
      cur /= *entry;
    } else if (entry) {
      cur /= *entry;
    } else if (forWriting) {
      cur /= part;
    } else {
      return doserr::FileNotFound;
    }
  }
  out = cur;
  return doserr::None;
}

int Files::resolve(std::string_view dosName, bool forWriting, bool useData, fs::path& out) const {
  char drive = currentDrive();
  bool named = false;   // a drive letter was given
  if (dosName.size() >= 2 && dosName[1] == ':') {
    const char d = upper(dosName[0]);
    if (d < 'A' || d > 'Z') return doserr::InvalidDrive;
    drive = d;
    named = true;
    dosName.remove_prefix(2);
  }
  fs::path root, current;
  if (const int e = driveFolders(drive, root, current)) return e;
  const bool rooted = !dosName.empty() && isSeparator(dosName[0]);
  const auto parts = components(dosName);
  const int e = walk(root, rooted ? root : current, parts, forWriting, out);
  if (e == doserr::None || forWriting || !useData || named || rooted) return e;
  // The data folder shows through behind the current directory, for reading only, and
  // only on the hard disk: a run from floppies must find what its disks hold.
  if (drive != 'C') return e;
  fs::path fromData;
  if (!data_.empty() && walk(data_, data_, parts, false, fromData) == doserr::None) {
    out = fromData;
    return doserr::None;
  }
  // A program of ours by its DOS name.
  if (!programs_.empty() && parts.size() == 1 && parts[0].size() > 4 && upperText(parts[0]).ends_with(".EXE")) {
    if (const auto entry = findEntry(programs_, parts[0].substr(0, parts[0].size() - 4))) {
      const fs::path p = programs_ / *entry;
      std::error_code ec;
      if (fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0) {
        out = p;
        return doserr::None;
      }
    }
  }
  return e;
}

std::optional<fs::path> Files::ourProgram(std::string_view dosName) const {
  if (programs_.empty()) return std::nullopt;
  const size_t cut = dosName.find_last_of("\\/:");
  std::string name(cut == std::string_view::npos ? dosName : dosName.substr(cut + 1));
  if (name.size() > 4 && upperText(name).ends_with(".EXE")) name.resize(name.size() - 4);
  bool own = false;
  for (const std::string& o : ownPrograms_) own = own || sameNameIgnoringCase(o, name);
  if (!own) return std::nullopt;
  const auto entry = findEntry(programs_, name);
  if (!entry) return std::nullopt;
  const fs::path p = programs_ / *entry;
  std::error_code ec;
  if (!fs::is_regular_file(p, ec) || ::access(p.c_str(), X_OK) != 0) return std::nullopt;
  return p;
}

std::optional<fs::path> Files::hostPath(std::string_view dosName, bool forWriting, int* error) const {
  fs::path p;
  int e = dosName.empty() ? int(doserr::FileNotFound) : resolve(dosName, forWriting, true, p);
  if (error) *error = e;
  if (e) return std::nullopt;
  return p;
}

void Files::collect(const fs::path& dir, std::string_view pattern, uint8_t attributes,
                    std::vector<FoundFile>& out) const {
  std::error_code ec;
  const std::map<std::string, std::string> shortNames = shortNamesIn(dir);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    std::error_code sec;
    const fs::file_status st = it->status(sec);
    if (sec) continue;
    const bool isDir = fs::is_directory(st);
    if (!isDir && !fs::is_regular_file(st)) continue;
    const uint8_t a = attributesOf(it->path(), st);
    // Normal and read-only files always; hidden files and directories only when asked.
    if ((a & attr::Directory) && !(attributes & attr::Directory)) continue;
    if ((a & attr::Hidden) && !(attributes & attr::Hidden)) continue;
    if (!dosMatch(pattern, n)) continue;
    FoundFile f;
    f.name = upperText(n);
    const auto shortName = shortNames.find(n);
    f.shortName = shortName != shortNames.end() ? shortName->second : f.name;
    if (!isDir) {
      const auto size = fs::file_size(it->path(), sec);
      f.size = sec ? 0 : uint32_t(std::min<uintmax_t>(size, 0xFFFFFFFFu));
    }
    f.attributes = a;
    f.hostPath = it->path();
    out.push_back(std::move(f));
  }
}

int Files::findFirst(std::string_view fileSpec, uint8_t attributes, FileSearch& search, FoundFile& found) const {
  search = FileSearch{};
  found = FoundFile{};
  const size_t cut = fileSpec.find_last_of("\\/:");
  const std::string_view dirPart = cut == std::string_view::npos ? std::string_view{} : fileSpec.substr(0, cut + 1);
  const std::string_view pattern = cut == std::string_view::npos ? fileSpec : fileSpec.substr(cut + 1);

  // The folder part alone: "" is the current directory, "A:" the current one of drive A.
  const bool named = dirPart.size() >= 2 && dirPart[1] == ':';
  const std::string_view rest = named ? dirPart.substr(2) : dirPart;
  const bool rooted = !rest.empty() && isSeparator(rest[0]);

  fs::path dir;
  int e = resolve(dirPart, false, false, dir);
  std::error_code ec;
  if (e == doserr::None && !fs::is_directory(dir, ec)) e = doserr::PathNotFound;
  if (e == doserr::FileNotFound) e = doserr::PathNotFound;
  if (e == doserr::None && !pattern.empty()) collect(dir, pattern, attributes, search.matches);

  if (search.matches.empty() && !named && !rooted && !data_.empty() && !pattern.empty() && currentDrive() == 'C' &&
      (e == doserr::None || e == doserr::PathNotFound)) {
    // As for single files, the data folder shows through behind the current directory.
    fs::path fromData;
    if (walk(data_, data_, components(dirPart), false, fromData) == doserr::None &&
        fs::is_directory(fromData, ec)) {
      collect(fromData, pattern, attributes, search.matches);
      e = doserr::None;
    }
  }
  if (e) return e;
  if (search.matches.empty()) return doserr::FileNotFound;
  std::sort(search.matches.begin(), search.matches.end(), [](const FoundFile& a, const FoundFile& b) {
    return a.name != b.name ? a.name < b.name : a.hostPath < b.hostPath;
  });
  return findNext(search, found);
}

int Files::findNext(FileSearch& search, FoundFile& found) const {
  if (search.next >= search.matches.size()) return doserr::NoMoreFiles;
  found = search.matches[search.next++];
  return doserr::None;
}

int Files::attributes(std::string_view dosName, uint8_t& attributes) const {
  attributes = 0;
  int e = 0;
  const auto p = hostPath(dosName, false, &e);
  if (!p) return e;
  std::error_code ec;
  const fs::file_status st = fs::status(*p, ec);
  if (ec || !fs::exists(st)) return doserr::FileNotFound;
  attributes = attributesOf(*p, st);
  return doserr::None;
}

}  // namespace pc
