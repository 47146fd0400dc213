// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files saved whole or not at all: written to a temporary beside the target and renamed
// over it, so that a failed write or a killed process never leaves a cut file behind.
#include <filesystem>
#include <string>
#include <string_view>

namespace pc {

// Creates the temporary for target: ".NAME.XXXXXX" in the same folder (the rename cannot
// cross devices), with the old file's permissions or those of a new one. First removes
// stale temporaries of that pattern, which a writer killed before its rename left behind.
// Returns the open descriptor (and the name in temporary), or -1.
int createTemporaryBeside(const std::filesystem::path& target, std::string& temporary);

// Temporaries of target's pattern not written to for this long belong to no live writer.
inline constexpr int kStaleTemporarySeconds = 60;
void removeStaleTemporaries(const std::filesystem::path& target);

// Writes bytes to path through a temporary; false (and the old file kept) on any failure.
bool saveFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace pc
