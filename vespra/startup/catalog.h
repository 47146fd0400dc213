// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalog in memory: the entries of VESPRA.DB as parallel arrays, with ten more slots
// for the planets, the Sun and the Moon; the line and object lists of VESPRA.IDX; the
// proper names of NAMES.DB; the planetary elements of PLANETS.DAT; and the tables the
// solar-system computation fills.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vespra/solar/elements.h"

namespace vespra {

struct NameRecord {
  std::string properName;        // 13 characters, blank-padded
  std::string designationText;   // 8 characters of designation, then 3 of constellation
  int16_t catalogIndex = 0;      // the entry that carries the name; 0 when none
  int16_t nameMagnitude = 0;     // that entry's magnitude code, copied at link time
};

struct CatalogTables {
  int16_t lastCatalogIndex = -1;             // N: entries 0..N, solar-system slots N+1..N+10
  std::vector<int32_t> designation;          // slots 0..N+12
  std::vector<uint8_t> magnitudeCode;        // magnitude in tenths plus 60
  std::vector<uint8_t> colourCode;           // star colour, or deep-sky class 1-7
  std::vector<float> rightAscension;         // radians, catalog equinox; stars moved to motionDay
  std::vector<float> sinDeclination;
  // The places VESPRA.DB gives and the motions of MOTIONS.DB (radians a year, right
  // ascension times the cosine of the declination), entries 0..N; no motions without
  // the file. motionDay: the day number the stars above have been moved to.
  std::vector<float> epochRightAscension, epochSinDeclination;
  std::vector<float> motionRA, motionDec;
  double motionDay = 0;

  std::vector<int16_t> lineList;             // pairs of catalog indexes
  int16_t lineListLast = -1;
  std::vector<int16_t> objectList;
  int16_t objectListLast = -1;
  int16_t lineStarCapacity = 0;              // off-screen end points one chart may need

  std::vector<NameRecord> names;
  int16_t lastNameIndex = -1;

  std::array<float, kPlanetFileValues> planetElements = {};   // planet p, element d at (p-1)*23 + d-1
  OrbitElements orbitElements = {};          // the planets' elements of date
  float raOfDate[11] = {};                   // bodies 1-10 (planets, Sun 9, Moon 10), of date
  float decOfDate[11] = {};
  float sunSemiDiameter = 0.25f;             // apparent radii, degrees
  float moonSemiDiameter = 0.25f;
  float solarSystemSeconds = 0;
  int16_t planetsComputed = 0;               // flag: the solar-system slots are current

  int slot(int body) const { return lastCatalogIndex + body; }   // body 1-10
  // The magnitude code of a slot: tenths of a magnitude (the Moon: its lit percentage).
  int magnitude(int index) const { return int(magnitudeCode[size_t(index)]) - 60; }
  static int kindOf(int32_t code) { return (code >> 8) & 0xFF; }
  static int constellationOf(int32_t code) { return code & 0xFF; }
};

extern CatalogTables catalog;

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
