// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four catalog files: checked, opened and read into the catalog in memory
// (CatalogTables, vespra/state/state.h) at start-up, the proper names linked to their
// entries, and the search by designation code.
#include <cstdint>
#include <string>
#include <vector>

namespace vespra {

// Record lengths of the four files (and of the motion file beside them, datafiles.h).
constexpr int catalogRecordBytes = 14, indexWordBytes = 2, nameRecordBytes = 26, planetFileBytes = 736;

// Checks and opens the four catalog files under dataPath through the disk prompt and sets
// the sizes; ends the program when a file is missing or cannot be what its format says.
void openCatalogFiles(const std::string& dataPath);
// Reads the four files into the tables with the loading bar, and closes them.
void loadCatalog();
// Links every proper name to the entry that carries it, continuing the loading bar.
void linkNames();
// Moves every star by its proper motion from the catalog epoch to the day number (universal
// time); the places of the chart, Find and the panel are then those of that date.
void moveStarsTo(double dayNumber);

struct FoundEntry {
  int16_t found = 0;     // flag
  int16_t index = 0;     // the entry, or the last probed one
  float ra = 0, dec = 0;
};
// Binary search on the sorted designation codes of entries 0..last; a code without a
// constellation matches that designation in any constellation.
FoundEntry findByDesignation(int32_t code, int last);

// What a set of catalog files must satisfy before it is read (sizes in bytes, the first two
// words of the index, and the index words themselves). Returns the name of the first file
// that cannot be what its format says, or "" when all can be read.
struct CatalogSizes {
  int64_t dbBytes = 0, idxBytes = 0, namesBytes = 0, planetBytes = 0;
};
std::string catalogFault(const CatalogSizes& sizes, const std::vector<int16_t>& indexWords);

}  // namespace vespra
