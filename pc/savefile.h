// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files saved whole or not at all: written to a temporary beside the target and renamed
// over it, so that a failed write or a killed process never leaves a cut file behind.
// Every write is checked: a full disk and a file-size limit alike make a save fail.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace pc {

// What a save of path replaces: the file itself, or, when path is a symbolic link, the file
// the link leads to (the link stays and shows the new contents).
std::filesystem::path saveTarget(const std::filesystem::path& path);

// Creates the temporary for target: ".NAME.stellaro-save-XXXXXX" in the same folder (the
// rename cannot cross devices), with the old file's permissions or those of a new one.
// First removes stale temporaries of that pattern, which a writer killed before its
// rename left behind; the marker in the name keeps every file of the user's own out of it.
// Returns the open descriptor (and the name in temporary), or -1.
int createTemporaryBeside(const std::filesystem::path& target, std::string& temporary);

// Temporaries of target's pattern not written to for this long belong to no live writer.
inline constexpr int kStaleTemporarySeconds = 60;
void removeStaleTemporaries(const std::filesystem::path& target);

// Writes all of bytes to fd; false on a short or failed write.
bool writeAll(int fd, std::string_view bytes);

// Writes bytes to path (through a link, to its target) by way of a temporary; false (and
// the old file kept) on any failure.
bool saveFile(const std::filesystem::path& path, std::string_view bytes);

// Writes bytes whole under a name not yet taken in folder: name(n) for the first n from
// number on whose file does not exist; the path in path and number one past its n. No file
// of that name exists until all of it is written, and none that existed is replaced.
bool saveNewFile(const std::filesystem::path& folder, const std::function<std::string(int)>& name, int& number,
                 std::string_view bytes, std::filesystem::path& path);

}  // namespace pc
