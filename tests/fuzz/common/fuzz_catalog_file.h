// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lean catalog targets: one of the catalog files from the fuzz input, the other three
// small good ones (the first entries of the shipped files and an index over them), checked,
// loaded and linked as at start-up. A set the program takes must give tables that stay in
// bounds; any other ends the program with a message naming a file. The motion file, which
// may be missing, is there only when it is the one fuzzed; a file the program takes must
// move the stars to places on the sphere at both ends of the calendar.
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fuzz/common/fuzz_lean.h"
#include "vespra/console/names.h"
#include "vespra/astro/constants.h"
#include "vespra/astro/calendar.h"
#include "vespra/startup/catalog.h"
#include "vespra/startup/datafiles.h"
#include "vespra/startup/designation.h"

namespace fuzzing {

inline void checkCatalogTables() {
  const vespra::CatalogTables& c = vespra::catalog;
  const int n = c.lastCatalogIndex;
  check(n >= 0);
  check(c.designation.size() == size_t(n) + 13 && c.rightAscension.size() == size_t(n) + 13);
  check(c.lineList.size() == size_t(c.lineListLast) + 1 && c.lineListLast % 2 == 1);
  check(c.objectList.size() == size_t(c.objectListLast + 1));
  for (int16_t i : c.lineList) check(i >= 0 && i <= n);
  for (int16_t i : c.objectList) check(i >= 0 && i <= n);
  check(c.names.size() == size_t(c.lastNameIndex + 1));
  for (const vespra::NameRecord& r : c.names) check(r.catalogIndex >= 0 && r.catalogIndex <= n);
}

// Every entry's designation written out, read back and looked up, as find and the object
// data do.
inline void useDesignations() {
  using namespace vespra;
  for (int i = 0; i <= catalog.lastCatalogIndex; ++i) {
    const DesignationText t = formatDesignation(catalog, int16_t(i));
    const Designation d = parseDesignation(t.text, t.constellation);
    (void)findByDesignation(d.code, catalog.lastCatalogIndex);
  }
}

// The stars moved by their motions to the first and the last day of the calendar and back
// to the catalog's epoch: every place stays on the sphere.
inline void moveStars() {
  using namespace vespra;
  const CatalogTables& c = catalog;
  check(c.motionRA.size() == size_t(c.lastCatalogIndex) + 1);
  for (double day : {minimumDayNumber(), maximumDayNumber(), catalogEpochDayNumber()}) {
    moveStarsTo(day);
    for (int i = 0; i <= c.lastCatalogIndex; ++i) {
      const float ra = c.rightAscension[size_t(i)], sinDec = c.sinDeclination[size_t(i)];
      check(ra >= 0.0f && ra < float(kTwoPi) && std::fabs(sinDec) <= 1.0f);   // NaN fails both
    }
  }
}

enum CatalogFile { kCatalogDb, kCatalogIdx, kCatalogNames, kCatalogPlanets, kCatalogMotions };

inline const char* catalogFileName(CatalogFile f) {
  static const char* names[] = {"VESPRA.DB", "VESPRA.IDX", "NAMES.DB", "PLANETS.DAT", "MOTIONS.DB"};
  return names[f];
}

// The good companions, from the shipped data folder: 256 entries (and their motions), 16
// names, the planets' elements, and an index of two lines and six objects over the first
// ten entries.
inline std::string goodCatalogFile(CatalogFile f) {
  auto shipped = [](const char* name, size_t most) {
    std::ifstream in(std::string(STELLARO_DATA_DIR) + "/" + name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    check(!bytes.empty());
    return bytes.substr(0, most);
  };
  switch (f) {
    case kCatalogDb: return shipped("VESPRA.DB", 256 * vespra::catalogRecordBytes);
    case kCatalogNames: return shipped("NAMES.DB", 16 * vespra::nameRecordBytes);
    case kCatalogPlanets: return shipped("PLANETS.DAT", vespra::planetFileBytes);
    case kCatalogMotions: return shipped("MOTIONS.DB", 256 * vespra::kMotionRecordBytes);
    case kCatalogIdx: break;
  }
  std::string idx;
  for (int16_t w : {4, 4, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
    idx.push_back(char(w & 0xFF));
    idx.push_back(char(w >> 8));
  }
  return idx;
}

inline void fuzzCatalogFile(CatalogFile fuzzed, const uint8_t* data, size_t size) {
  using namespace vespra;
  auto& pc = SharedVespraPc::instance();
  static const bool companions = [&] {
    for (CatalogFile f : {kCatalogDb, kCatalogIdx, kCatalogNames, kCatalogPlanets})
      if (f != fuzzed) writeFile(pc.data() / catalogFileName(f), goodCatalogFile(f));
    loadNameTables();
    return true;
  }();
  (void)companions;
  writeFile(pc.data() / catalogFileName(fuzzed), std::string_view(reinterpret_cast<const char*>(data), size));
  pc.run([&](Platform&) {
    openCatalogFiles("");
    loadCatalog();
    linkNames();
    checkCatalogTables();
    useDesignations();
    if (fuzzed == kCatalogMotions) moveStars();
  });
}

}  // namespace fuzzing
