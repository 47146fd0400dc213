// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The DOS view of the host's files: drive letters, backslashes, names matched without
// regard to case, the data folder behind the current directory, and directory searches.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

struct Environment;

// DOS error codes the callers test.
namespace doserr {
constexpr int None = 0, FileNotFound = 2, PathNotFound = 3, AccessDenied = 5, NoMoreFiles = 18,
              NotReady = 21, InvalidDrive = 15;
}

namespace attr {
constexpr uint8_t ReadOnly = 0x01, Hidden = 0x02, System = 0x04, Directory = 0x10, Archive = 0x20;
}

struct FoundFile {
  std::string name;          // as DOS shows it: upper case, 8.3 where the host name allows
  std::string shortName;     // the 8.3 form of the name, NAME~1.EXT where it is longer
  uint32_t size = 0;
  uint8_t attributes = 0;
  std::filesystem::path hostPath;
};

// State of one find-first/find-next search.
struct FileSearch {
  std::vector<FoundFile> matches;
  size_t next = 0;
};

class Files {
 public:
  explicit Files(const Environment& env);

  std::string currentDirectory() const;       // "C:\work\sky", "A:\" ...
  // The DOS name of a host path (relative ones from the current directory): "A:\..." or
  // "B:\..." inside a mapped floppy drive, "C:\..." elsewhere; the spelling as given.
  std::string dosName(const std::filesystem::path& host) const;
  char currentDrive() const;                  // 'C', or 'A'/'B' inside a mapped floppy
  void setCurrentDirectory(const std::filesystem::path& host);  // tests and start-up
  const std::filesystem::path& dataFolder() const { return data_; }
  void setDataFolder(const std::filesystem::path& p) { data_ = p; }
  // The folder of the programs themselves: a relative "NAME.EXE" found neither in the
  // current directory nor in the data folder names the executable "name" there, so that
  // a check for PIKTOR.EXE before starting it finds the piktor beside vespra.
  const std::filesystem::path& programFolder() const { return programs_; }
  void setProgramFolder(const std::filesystem::path& p) { programs_ = p; }
  // Where a program keeps the settings it saves: empty for the current directory (a start
  // from a terminal), the desktop's configuration folder for a start from its menu.
  const std::filesystem::path& settingsFolder() const { return settings_; }
  void setSettingsFolder(const std::filesystem::path& p) { settings_ = p; }

  // The programs of ours among them, by their host names ("piktor"): the running program
  // says which; the PC knows none of its own.
  void setOwnPrograms(std::vector<std::string> names) { ownPrograms_ = std::move(names); }

  // A program of ours by a DOS name: the last component, with or without ".EXE" (any case,
  // any DOS path in front), naming one of the own programs, found in the programs' folder.
  // None otherwise.
  std::optional<std::filesystem::path> ourProgram(std::string_view dosName) const;

  // The host path of a DOS name. For reading, a name without drive letter or leading "\"
  // that is not found from the current directory is looked for in the data folder. For writing, the directory must exist and
  // the last component keeps the spelling given when no file of that name exists.
  // Empty with *error set when the drive or path does not exist.
  std::optional<std::filesystem::path> hostPath(std::string_view dosName, bool forWriting = false,
                                                int* error = nullptr) const;

  // Find first (DOS 4Eh) / find next (4Fh) with * and ? wildcards; returns a DOS error:
  // 3 when the folder does not exist, 2 when find first matches nothing, 18 at the end.
  // Matches come sorted by name, names in upper case. Attribute bits choose what else
  // besides normal and read-only files is found (Directory, Hidden = host dot files).
  // A relative search that finds nothing in the current directory looks in the data folder.
  int findFirst(std::string_view fileSpec, uint8_t attributes, FileSearch& search, FoundFile& found) const;
  int findNext(FileSearch& search, FoundFile& found) const;
  // DOS 43h: attributes of a file or directory; returns a DOS error.
  int attributes(std::string_view dosName, uint8_t& attributes) const;

 private:
  // The host folders of a drive: its root and its current directory; a DOS error.
  int driveFolders(char drive, std::filesystem::path& root, std::filesystem::path& current) const;
  // Follows name components from start, never above root; a DOS error.
  int walk(const std::filesystem::path& root, const std::filesystem::path& start,
           const std::vector<std::string>& parts, bool forWriting, std::filesystem::path& out) const;
  int resolve(std::string_view dosName, bool forWriting, bool useData, std::filesystem::path& out) const;
  void collect(const std::filesystem::path& dir, std::string_view pattern, uint8_t attributes,
               std::vector<FoundFile>& out) const;

  std::filesystem::path cwd_;
  std::filesystem::path data_;
  std::filesystem::path programs_;
  std::filesystem::path settings_;
  std::vector<std::string> ownPrograms_;
  std::filesystem::path driveA_, driveB_;
};

}  // namespace pc
