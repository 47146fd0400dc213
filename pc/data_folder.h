// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the programs' data folder (catalog, help, pictures, default configuration) is found
// when PC_DATA does not name one: "data" beside the executables, as the build tree lays it
// out, then the installed share folder relative to the executable's bin folder, so that an
// installed or packaged copy runs from any current directory and wherever it was installed.
#include <filesystem>

namespace pc {

// The installed data folder relative to the folder of the installed executables
// ("../share/stellaro" unless the build chose other install folders).
extern const char* const kInstalledData;

// The first of those folders that exists; empty when neither does.
std::filesystem::path findDataFolder(const std::filesystem::path& programFolder);

}  // namespace pc
