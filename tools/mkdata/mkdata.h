// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data tool: builds VESPRA.DB, MOTIONS.DB, VESPRA.IDX, NAMES.DB, PLANETS.DAT and CITIES.DB from
// packaged public catalogs. Every step reads its sources in a fixed order and sorts what it
// writes, so two runs over the same packages give the same bytes.
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace mkdata {

namespace fs = std::filesystem;

// Where the sources live (the Debian packages xplanet, kstars-data and stellarium-data, and
// the planet element table beside the project).
struct Sources {
  fs::path brightStars = "/usr/share/xplanet/stars/BSC";
  fs::path kstars = "/usr/share/kstars";
  fs::path stellariumDso = "/usr/share/stellarium/nebulae/default/catalog.dat";
  fs::path stellariumStarNames = "/usr/share/stellarium/skycultures/western/star_names.fab";
  fs::path stellariumCrossIndex = "/usr/share/stellarium/stars/default/cross-id.dat";
  fs::path planetElements;
};

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ---- readers of the source catalogs -------------------------------------------------

struct BrightStar {
  double raHours = 0, decDegrees = 0;
  int magnitudeHundredths = 0;  // visual magnitude x 100
  std::string name;             // the 10-character name field
  int hr = 0, hd = 0;
};
std::vector<BrightStar> readBrightStars(const fs::path& file);

// One record of a KStars binary star file, the fields this tool uses.
struct KStarsStar {
  double raHours = 0, decDegrees = 0;
  int hd = 0;
  double bv = 0;
  double magnitude = 0;
  double pmRaMas = 0, pmDecMas = 0;   // proper motion, mas a year (right ascension x cos dec)
};
std::vector<KStarsStar> readKStarsStars(const fs::path& file);
// The star name file: bayer name and long name, record for record with namedstars.dat.
struct KStarsName {
  std::string bayer, longName;
};
std::vector<KStarsName> readKStarsNames(const fs::path& file);

// Constellation figures of one sky culture: HD numbers of segment end points, in pairs.
std::vector<std::pair<int, int>> readFigureSegments(const fs::path& file, const std::string& culture);

struct OpenNgcObject {
  std::string name;          // "NGC 224", "M 45", "IC 434"
  std::string longName;      // other names and identifiers, comma separated
  int type = 0;              // object type number of the catalog
  double raDegrees = 0, decDegrees = 0;
  bool hasMagnitude = false;
  double magnitude = 0;
};
std::vector<OpenNgcObject> readOpenNgc(const fs::path& file);

struct StellariumDso {
  int ngc = 0, messier = 0;
  double vmag = 99, bmag = 99;
  std::string morphology;    // Hubble type text for galaxies ("SA(s)b", "E2", "IBm")
};
std::vector<StellariumDso> readStellariumDso(const fs::path& gzFile);

// The names the IAU gives stars, by Hipparcos number, in the order of the list.
struct IauStarName {
  int hip = 0;
  std::string name;
};
std::vector<IauStarName> readIauStarNames(const fs::path& starNames);
// Hipparcos number -> the bright star numbers of its components, the primary first.
std::map<int, std::vector<int>> readBrightStarComponents(const fs::path& crossIndex);

// ---- constellation of a position ------------------------------------------------------

class Boundaries {
 public:
  explicit Boundaries(const fs::path& file);
  // The constellation number 1-88 of a J2000 position, 0 when no boundary contains it.
  int constellationAt(double raHours, double decDegrees) const;

 private:
  struct Polygon {
    int number = 0;
    std::vector<std::pair<double, double>> points;   // (ra hours, dec degrees)
  };
  std::vector<Polygon> polygons_;
};

// ---- outputs ------------------------------------------------------------------------------

struct Report {
  std::vector<std::string> lines;
  void add(const std::string& s) { lines.push_back(s); }
};

void writeCatalogFiles(const Sources& sources, const fs::path& outDir, Report& report);
void writePlanetFile(const fs::path& elements, const fs::path& outDir, Report& report);
void writeCityFile(const fs::path& citydb, const fs::path& outDir, Report& report);

// Little-endian writing and whole-file output.
void putU16(std::string& out, uint16_t v);
void putI32(std::string& out, int32_t v);
void putFloat(std::string& out, float v);
void writeFile(const fs::path& file, const std::string& bytes);
std::string readFile(const fs::path& file);

// Locale-free number reading; throws Failure on a malformed field.
double parseDouble(std::string_view text);
int parseInt(std::string_view text);

}  // namespace mkdata
