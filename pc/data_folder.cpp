// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/data_folder.h"

namespace fs = std::filesystem;

namespace pc {

#ifndef PC_INSTALLED_DATA
#define PC_INSTALLED_DATA "../share/stellaro"
#endif
const char* const kInstalledData = PC_INSTALLED_DATA;

fs::path findDataFolder(const fs::path& programFolder) {
  // Without this check the first candidate would be "data" in the current directory.
  if (programFolder.empty()) return {};
  const fs::path candidates[] = {programFolder / "data",
                                 (programFolder / kInstalledData).lexically_normal()};
  for (const fs::path& folder : candidates) {
    std::error_code ec;
    // The error_code form does not throw, so a folder that cannot be examined counts as absent and
    // the search goes on.
    if (fs::is_directory(folder, ec)) return folder;
  }
  return {};
}

}  // namespace pc
