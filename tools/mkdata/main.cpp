// SPDX-License-Identifier: GPL-3.0-or-later
// mkdata <outdir>: writes VESPRA.DB, MOTIONS.DB, VESPRA.IDX, NAMES.DB, PLANETS.DAT and CITIES.DB.
#include <iostream>

#include "tools/mkdata/mkdata.h"

// Runs the three writers in turn with one shared Report and prints its lines only after all have
// succeeded. A wrong argument count returns 2 and an exception returns 1; files finished before a
// failure stay in the output folder.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: mkdata <output folder>\n";
    return 2;
  }
  try {
    mkdata::Sources sources;
    sources.planetElements = MKDATA_PLANET_ELEMENTS;
    const mkdata::fs::path out = argv[1];
    mkdata::fs::create_directories(out);
    mkdata::Report report;
    mkdata::writeCatalogFiles(sources, out, report);
    mkdata::writePlanetFile(sources.planetElements, out, report);
    mkdata::writeCityFile(sources.kstars / "citydb.sqlite", out, report);
    for (const std::string& line : report.lines) std::cout << line << '\n';
  } catch (const std::exception& e) {
    std::cerr << "mkdata: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
