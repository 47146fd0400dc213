// SPDX-License-Identifier: GPL-3.0-or-later
// VESPRA.DB, VESPRA.IDX and NAMES.DB.
//
// Stars: every star of the Bright Star Catalogue, named by its Bayer letter (with the
// superscript), else its Flamsteed number, else its bright star number. Where the catalogue
// gives several stars one designation, the brightest keeps it and the others are named by
// their bright star numbers, so that every code is unique. Colours come from the B-V index of
// the KStars star files, joined by HD number, and so do the proper motions of MOTIONS.DB.
//
// Deep sky: all Messier objects, the NGC objects to visual magnitude 11 and the Magellanic
// Clouds, from OpenNGC, with galaxy shapes and visual magnitudes from Stellarium's catalogue.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <sstream>

#include "tools/mkdata/mkdata.h"
#include "vespra/console/names.h"
#include "vespra/startup/datafiles.h"
#include "vespra/startup/designation.h"

namespace mkdata {

using vespra::makeDesignation;

namespace {

struct Entry {
  int32_t code = 0;
  int magnitudeTenths = 0;   // the magnitude code (0 also stands for unknown)
  uint8_t colour = 0;        // star colour, or deep-sky class
  double raHours = 0, decDegrees = 0;
  int hr = 0;                // stars only
  float ra = 0, sinDec = 0;  // as stored
  float pmRa = 0, pmDec = 0; // proper motion, radians a year (right ascension x cos dec)
};

// Three-letter Bayer abbreviations of the catalogue, in the order of the Greek letter table.
constexpr std::array<const char*, 24> kBayer = {
    "Alp", "Bet", "Gam", "Del", "Eps", "Zet", "Eta", "The", "Iot", "Kap", "Lam", "Mu ",
    "Nu ", "Xi ", "Omi", "Pi ", "Rho", "Sig", "Tau", "Ups", "Phi", "Chi", "Psi", "Ome"};

int bayerLetter(const std::string& abbreviation) {
  for (size_t k = 0; k < kBayer.size(); ++k)
    if (abbreviation == kBayer[k]) return int(k) + 1;
  return 0;
}

// Tenths of a magnitude from hundredths, halves away from zero.
int tenthsFromHundredths(int h) { return h >= 0 ? (h + 5) / 10 : -((-h + 5) / 10); }
int tenthsOf(double magnitude) {
  return int(magnitude >= 0 ? std::floor(magnitude * 10 + 0.5) : -std::floor(-magnitude * 10 + 0.5));
}

// Star colours of the 16-colour palette by B-V: blue-white (light cyan) below 0.0, white
// below 0.3, yellow below 0.8, orange (brown) below 1.4, red (light red) from 1.4 on.
uint8_t colourOfBv(double bv) {
  if (bv < 0.0) return 11;
  if (bv < 0.3) return 15;
  if (bv < 0.8) return 14;
  if (bv < 1.4) return 6;
  return 12;
}
constexpr uint8_t kWhite = 15;

enum DeepSkyClass : uint8_t {
  openCluster = 1, globularCluster, planetaryNebula, diffuseNebula, spiralGalaxy,
  irregularGalaxy, ellipticalGalaxy
};

// The class of an OpenNGC object type; 0 for what is not a deep-sky object of the chart
// (single and double stars, and entries of unknown type outside the Messier list).
uint8_t classOfType(int type, bool messier) {
  switch (type) {
    case 3: return openCluster;
    case 4: return globularCluster;
    case 5: return diffuseNebula;       // bright nebula
    case 6: return planetaryNebula;
    case 7: return diffuseNebula;       // supernova remnant
    case 8: return spiralGalaxy;        // shape decided from the Hubble type
    case 13: return openCluster;        // asterism, star cloud
    case 14: return ellipticalGalaxy;   // galaxy cluster
    case 15: return diffuseNebula;      // dark nebula
    case 17: return messier ? openCluster : 0;    // M40 is a double star
    case 255: return messier ? openCluster : 0;   // M73, a small asterism
    default: return 0;
  }
}

// Galaxy shape from a Hubble type such as "SA(s)b", "SB0^-", "E2", "IBm", "(R)SAB(rs)0+":
// ellipticals and lenticulars are elliptic, irregulars and Magellanic spirals irregular,
// everything else (also an unknown type) spiral.
uint8_t shapeOfMorphology(std::string m) {
  while (!m.empty() && (m[0] == ' ' || m[0] == '(' || m[0] == 'R' || m[0] == '\'' || m[0] == ')')) {
    if (m[0] == '(') {
      const size_t close = m.find(')');
      if (close == std::string::npos) break;
      m.erase(0, close + 1);
    } else {
      m.erase(0, 1);
    }
  }
  if (m.empty()) return spiralGalaxy;
  if (m[0] == 'E' || m.rfind("cE", 0) == 0 || m.rfind("dE", 0) == 0 || m.rfind("cD", 0) == 0)
    return ellipticalGalaxy;
  if (m[0] == 'I' || m.rfind("dI", 0) == 0) return irregularGalaxy;
  if (m[0] == 'S') {
    size_t i = 1;
    if (m.compare(i, 2, "AB") == 0) i += 2;
    else if (i < m.size() && (m[i] == 'A' || m[i] == 'B')) i += 1;
    if (i < m.size() && m[i] == '(') {
      const size_t close = m.find(')', i);
      i = close == std::string::npos ? m.size() : close + 1;
    }
    if (i < m.size() && m[i] == '0') return ellipticalGalaxy;
    if (i < m.size() && m[i] == 'm') return irregularGalaxy;
  }
  return spiralGalaxy;
}

float storedRa(double raHours) {
  double r = std::fmod(raHours, 24.0);
  if (r < 0) r += 24.0;
  const float f = float(r * std::numbers::pi / 12.0);
  return double(f) < 2 * std::numbers::pi ? f : 0.0f;
}

float storedSinDec(double decDegrees) { return float(std::sin(decDegrees * std::numbers::pi / 180.0)); }

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

std::string padded(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// "NGC 224", "M 31" and the like inside OpenNGC's comma-separated identifier lists.
std::vector<int> numbersAfter(const std::string& list, const std::string& prefix) {
  std::vector<int> out;
  std::istringstream s(list);
  std::string item;
  while (std::getline(s, item, ',')) {
    const size_t b = item.find_first_not_of(' ');
    if (b == std::string::npos) continue;
    item = item.substr(b);
    if (item.rfind(prefix, 0) != 0) continue;
    const std::string digits = item.substr(prefix.size());
    if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos)
      out.push_back(parseInt(digits));
  }
  return out;
}

int numberAfter(const std::string& name, const std::string& prefix) {
  const auto v = numbersAfter(name, prefix);
  return v.size() == 1 ? v[0] : 0;
}

// ---- stars ------------------------------------------------------------------------------

struct Stars {
  std::vector<Entry> entries;
  std::map<int, size_t> byHd;        // HD -> entry
  std::map<int, size_t> byHr;
  std::map<int32_t, size_t> keeper;  // designation of a group -> the entry that kept it
  std::map<size_t, int32_t> demoted; // entry -> the designation it gave up
};

Stars buildStars(const Sources& src, const Boundaries& bounds, Report& report) {
  Stars s;
  const auto bsc = readBrightStars(src.brightStars);
  std::map<int, double> bvByHd;
  std::map<int, std::pair<double, double>> motionByHd;   // mas a year
  size_t kstarsCount = 0;
  for (const char* file : {"namedstars.dat", "unnamedstars.dat"})
    for (const KStarsStar& k : readKStarsStars(src.kstars / file)) {
      ++kstarsCount;
      if (k.hd > 0) bvByHd.emplace(k.hd, k.bv);
      if (k.hd > 0) motionByHd.emplace(k.hd, std::make_pair(k.pmRaMas, k.pmDecMas));
    }
  constexpr double radiansPerMas = std::numbers::pi / (180.0 * 3600.0 * 1000.0);

  size_t bayer = 0, flamsteed = 0, numbered = 0, coloured = 0, outside = 0, moving = 0;
  for (const BrightStar& b : bsc) {
    Entry e;
    e.raHours = b.raHours;
    e.decDegrees = b.decDegrees;
    e.hr = b.hr;
    e.magnitudeTenths = tenthsFromHundredths(b.magnitudeHundredths);
    const std::string flam = b.name.substr(0, 3), letter = b.name.substr(3, 3),
                      sup = b.name.substr(6, 1), con = b.name.substr(7, 3);
    const int number = vespra::constellationNumber(con);
    if (con != "   " && number == 0) throw Failure("unknown constellation in " + b.name);
    if (letter != "   ") {
      const int k = bayerLetter(letter);
      if (k == 0 || number == 0) throw Failure("unreadable Bayer name " + b.name);
      const int superscript = sup == " " ? 0 : parseInt(sup);
      e.code = makeDesignation(k + 256 * superscript, vespra::kindGreekLetter, number);
      ++bayer;
    } else if (flam != "   ") {
      if (number == 0) throw Failure("Flamsteed number without constellation " + b.name);
      e.code = makeDesignation(parseInt(flam), vespra::kindFlamsteed, number);
      ++flamsteed;
    } else {
      const int c = bounds.constellationAt(b.raHours, b.decDegrees);
      if (c == 0) ++outside;
      e.code = makeDesignation(b.hr, vespra::kindBrightStar, c);
      ++numbered;
    }
    const auto bv = bvByHd.find(b.hd);
    e.colour = bv == bvByHd.end() ? kWhite : colourOfBv(bv->second);
    if (bv != bvByHd.end()) ++coloured;
    if (const auto m = motionByHd.find(b.hd); m != motionByHd.end()) {
      e.pmRa = float(m->second.first * radiansPerMas);
      e.pmDec = float(m->second.second * radiansPerMas);
      ++moving;
    }
    if (b.hd > 0 && !s.byHd.emplace(b.hd, s.entries.size()).second)
      throw Failure("two bright stars with HD " + std::to_string(b.hd));
    if (!s.byHr.emplace(b.hr, s.entries.size()).second)
      throw Failure("two bright stars with HR " + std::to_string(b.hr));
    s.entries.push_back(e);
  }

  // One designation, several stars: the brightest keeps it (the lower number on a tie).
  std::map<int32_t, std::vector<size_t>> groups;
  for (size_t i = 0; i < s.entries.size(); ++i) groups[s.entries[i].code].push_back(i);
  size_t groupCount = 0, renamed = 0;
  for (auto& [code, members] : groups) {
    if (members.size() < 2) continue;
    ++groupCount;
    std::sort(members.begin(), members.end(), [&](size_t a, size_t b) {
      const Entry &x = s.entries[a], &y = s.entries[b];
      return x.magnitudeTenths != y.magnitudeTenths ? x.magnitudeTenths < y.magnitudeTenths : x.hr < y.hr;
    });
    s.keeper[code] = members[0];
    for (size_t m = 1; m < members.size(); ++m) {
      Entry& e = s.entries[members[m]];
      s.demoted[members[m]] = e.code;
      e.code = makeDesignation(e.hr, vespra::kindBrightStar, vespra::designationConstellation(code));
      ++renamed;
    }
  }
  std::ostringstream r;
  r << "stars: " << s.entries.size() << " (" << bayer << " Bayer, " << flamsteed << " Flamsteed, "
    << numbered << " by number); " << groupCount << " shared designations, " << renamed
    << " stars renamed by number; " << coloured << " with B-V from " << kstarsCount
    << " KStars stars; " << moving << " with proper motions; " << outside
    << " numbered stars outside every boundary";
  report.add(r.str());
  return s;
}

// ---- deep sky -----------------------------------------------------------------------------

// The integrated visual magnitudes of the brighter globular clusters, from Harris's catalogue
// of the Milky Way's globular clusters (1996, 2010 edition). Stellarium's agree with them for
// most, but not for some of the southern ones (omega Centauri 5.3 for 3.7, NGC 6752 6.3 for
// 5.4), which it takes from elsewhere.
struct GlobularMagnitude {
  int ngc;
  double visual;
};
constexpr GlobularMagnitude kGlobularMagnitudes[] = {
    {104, 4.09},  {288, 8.09},  {362, 6.58},  {1851, 7.14}, {1904, 7.73}, {2808, 6.20}, {3201, 6.75},
    {4590, 7.84}, {5024, 7.61}, {5139, 3.68}, {5272, 6.19}, {5904, 5.65}, {6093, 7.33}, {6121, 5.63},
    {6171, 7.93}, {6205, 5.78}, {6218, 6.70}, {6254, 6.60}, {6266, 6.45}, {6273, 6.77}, {6341, 6.44},
    {6388, 6.72}, {6397, 5.73}, {6541, 6.30}, {6626, 6.79}, {6656, 5.10}, {6715, 7.60}, {6752, 5.40},
    {6779, 8.27}, {6809, 6.32}, {6838, 8.19}, {7078, 6.20}, {7089, 6.47}, {7099, 7.19},
};

void addDeepSky(const Sources& src, const Boundaries& bounds, std::vector<Entry>& entries,
                Report& report) {
  const auto objects = readOpenNgc(src.kstars / "OpenNGC.kscat");
  const auto stellarium = readStellariumDso(src.stellariumDso);
  std::map<int, const StellariumDso*> stelByNgc, stelByMessier;
  for (const StellariumDso& d : stellarium) {
    if (d.ngc > 0) stelByNgc.emplace(d.ngc, &d);
    if (d.messier > 0) stelByMessier.emplace(d.messier, &d);
  }

  struct Candidate {
    const OpenNgcObject* o = nullptr;
    int ngc = 0, messier = 0;
  };
  std::map<int, Candidate> messier;   // by Messier number
  std::map<int, Candidate> ngc;       // by NGC number, objects without a Messier number
  std::set<int> messierNgc;
  for (const OpenNgcObject& o : objects) {
    Candidate c{&o, numberAfter(o.name, "NGC "), numberAfter(o.name, "M ")};
    if (c.ngc == 0) {
      const auto n = numbersAfter(o.longName, "NGC ");
      if (n.size() == 1) c.ngc = n[0];
    }
    if (c.messier == 0) {
      const auto m = numbersAfter(o.longName, "M ");
      if (m.size() == 1 && o.name.rfind("NGC ", 0) == 0) c.messier = m[0];
    }
    if (c.messier > 0) {
      if (!messier.emplace(c.messier, c).second) throw Failure("Messier " + std::to_string(c.messier) + " twice");
      if (c.ngc > 0) messierNgc.insert(c.ngc);
    }
  }
  for (const OpenNgcObject& o : objects) {
    const int n = numberAfter(o.name, "NGC ");
    if (n > 0 && !messierNgc.count(n) && numbersAfter(o.longName, "M ").empty())
      if (!ngc.emplace(n, Candidate{&o, n, 0}).second) throw Failure("NGC " + std::to_string(n) + " twice");
  }
  for (int m = 1; m <= 110; ++m)
    if (!messier.count(m)) throw Failure("Messier " + std::to_string(m) + " missing from OpenNGC");

  // Visual magnitude. Clusters and galaxies: Stellarium's, for the globular clusters above
  // Harris's; OpenNGC's magnitude is the blue one wherever it has one (47 Tuc's 5.8 for a V
  // of 4.1). Nebulae, whose magnitudes the catalogues give each their own way: OpenNGC's.
  // Each falls back on the other catalogue.
  auto magnitudeOf = [&](const Candidate& c, bool& known) {
    const StellariumDso* d = nullptr;
    if (c.ngc > 0 && stelByNgc.count(c.ngc)) d = stelByNgc[c.ngc];
    else if (c.messier > 0 && stelByMessier.count(c.messier)) d = stelByMessier[c.messier];
    known = true;
    for (const GlobularMagnitude& g : kGlobularMagnitudes)
      if (g.ngc == c.ngc && c.ngc > 0) return g.visual;
    const uint8_t cls = classOfType(c.o->type, c.messier > 0);
    const bool nebula = cls == diffuseNebula || cls == planetaryNebula;
    if (!nebula && d && d->vmag < 90) return d->vmag;
    if (c.o->hasMagnitude) return c.o->magnitude;
    if (d && d->vmag < 90) return d->vmag;
    known = false;
    return 0.0;
  };
  auto classOf = [&](const Candidate& c) {
    uint8_t k = classOfType(c.o->type, c.messier > 0);
    if (k == spiralGalaxy && c.o->type == 8) {
      const StellariumDso* d = nullptr;
      if (c.ngc > 0 && stelByNgc.count(c.ngc)) d = stelByNgc[c.ngc];
      else if (c.messier > 0 && stelByMessier.count(c.messier)) d = stelByMessier[c.messier];
      k = shapeOfMorphology(d ? d->morphology : "");
    }
    return k;
  };
  auto add = [&](const Candidate& c, int kind, int value, uint8_t cls, double mag, bool known) {
    Entry e;
    e.raHours = c.o->raDegrees / 15.0;
    e.decDegrees = c.o->decDegrees;
    e.magnitudeTenths = known ? tenthsOf(mag) : 0;
    e.colour = cls;
    e.code = makeDesignation(value, kind, bounds.constellationAt(e.raHours, e.decDegrees));
    entries.push_back(e);
  };

  std::array<int, 8> perClass{};
  for (const auto& [m, c] : messier) {
    bool known;
    const double mag = magnitudeOf(c, known);
    const uint8_t cls = classOf(c);
    if (cls == 0) throw Failure("Messier " + std::to_string(m) + " of unknown class");
    add(c, vespra::kindMessier, m, cls, mag, known);
    ++perClass[cls];
  }
  size_t ngcCount = 0;
  bool smcFound = false;
  for (const auto& [n, c] : ngc) {
    bool known;
    const double mag = magnitudeOf(c, known);
    const uint8_t cls = classOf(c);
    if (c.o->longName.find("Small Magellanic Cloud") != std::string::npos) {
      add(c, vespra::kindSmc, 0, irregularGalaxy, mag, known);
      smcFound = true;
      continue;
    }
    if (cls == 0 || !known || mag > 11.0 + 1e-9) continue;
    add(c, vespra::kindNgc, n, cls, mag, true);
    ++perClass[cls];
    ++ngcCount;
  }
  if (!smcFound) throw Failure("the Small Magellanic Cloud is missing from OpenNGC");
  // The Large Magellanic Cloud is not in OpenNGC: its published centre (J2000
  // 5h 23m 34.5s, -69 deg 45' 22") and visual magnitude 0.9.
  Entry lmc;
  lmc.raHours = 5 + 23 / 60.0 + 34.5 / 3600.0;
  lmc.decDegrees = -(69 + 45 / 60.0 + 22 / 3600.0);
  lmc.magnitudeTenths = 9;
  lmc.colour = irregularGalaxy;
  lmc.code = makeDesignation(0, vespra::kindLmc, bounds.constellationAt(lmc.raHours, lmc.decDegrees));
  entries.push_back(lmc);

  std::ostringstream r;
  r << "deep sky: " << messier.size() << " Messier, " << ngcCount << " NGC, LMC and SMC; by class";
  for (int k = 1; k <= 7; ++k) r << ' ' << perClass[k];
  report.add(r.str());
}

// ---- names ------------------------------------------------------------------------------------

struct Name {
  std::string text;    // capitals, at most 13 characters
  size_t entry = 0;    // index into the unsorted entries
};

// Common names the KStars list lacks, by bright star number (with the designation each
// must have, as a check on the number).
struct AddedName {
  const char* name;
  int hr;
  const char* bscName;   // the catalogue's name field
};
constexpr AddedName kAddedNames[] = {
    {"ATRIA", 6217, "   Alp TrA"},      {"SABIK", 6378, " 35Eta Oph"},
    {"PORRIMA", 4825, " 29Gam Vir"},    {"ASCELLA", 7194, " 38Zet Sgr"},
    {"RUKBAT", 7348, "   Alp Sgr"},     {"ALSEPHINA", 3485, "   Del Vel"},
    {"MEISSA", 1879, " 39Lam Ori"},     {"ALRESCHA", 596, "113Alp Psc"},
    {"TOLIMAN", 5460, "   Alp2Cen"},    {"ALTAIS", 7310, " 57Del Dra"},
};

// Corrections of the KStars list, by HD number: what it calls the star, and what it should.
struct Correction {
  int hd;
  const char* wrong;
  const char* right;
};
constexpr Correction kCorrections[] = {
    {196171, "Al Nair", "THE PERSIAN"},  // alpha Ind; Al Nair is alpha Gru
};

// Deep-sky names, by Messier or NGC number: one each, the one in international use.
struct DeepSkyName {
  const char* name;
  int kind, value;
};
constexpr DeepSkyName kDeepSkyNames[] = {
    {"CRAB NEBULA", 5, 1},       {"BUTTERFLY CL", 5, 6},      {"PTOLEMY CLST", 5, 7},
    {"LAGOON NEBULA", 5, 8},     {"WILD DUCK CL", 5, 11},     {"HERCULES CLST", 5, 13},
    {"EAGLE NEBULA", 5, 16},     {"OMEGA NEBULA", 5, 17},
    {"TRIFID NEBULA", 5, 20},    {"DUMBBELL NEB", 5, 27},     {"ANDROMEDA GXY", 5, 31},
    {"TRIANGULUM", 5, 33},       {"ORION NEBULA", 5, 42},     {"PRAESEPE", 5, 44},
    {"PLEIADES", 5, 45},
    {"WHIRLPOOL GXY", 5, 51},    {"RING NEBULA", 5, 57},      {"SUNFLOWER GXY", 5, 63},
    {"BLACK EYE GXY", 5, 64},    {"OWL NEBULA", 5, 97},       {"BODE'S GALAXY", 5, 81},
    {"CIGAR GALAXY", 5, 82},     {"PINWHEEL GXY", 5, 101},    {"SOMBRERO GXY", 5, 104},
    {"VIRGO A", 5, 87},          {"47 TUCANAE", 6, 104},      {"OMEGA CENTAUR", 6, 5139},
    {"NORTH AMERICA", 6, 7000},  {"VEIL NEBULA", 6, 6960},
    {"CARINA NEBULA", 6, 3372},  {"TARANTULA NEB", 6, 2070},  {"HELIX NEBULA", 6, 7293},
    {"SCULPTOR GXY", 6, 253},    {"CENTAURUS A", 6, 5128},    {"ESKIMO NEBULA", 6, 2392},
    {"CAT'S EYE NEB", 6, 6543},  {"SATURN NEBULA", 6, 7009},  {"JEWEL BOX", 6, 4755},
    {"DOUBLE CLUSTR", 6, 869},   {"BLINKING NEB", 6, 6826},
};

std::string nameText(std::string s) {
  s = upper(s);
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 128) throw Failure("name outside ASCII: " + s);
  if (s.size() > 13) s.resize(13);   // the Find field takes 13 characters
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The IAU's names (its Working Group on Star Names): a named star the IAU has named takes
// that name, and a name the IAU gives another star moves to that star, so that Find goes to
// the star the name means (KStars calls epsilon Cyg Gienah, the IAU's Gienah being gamma
// Crv, and epsilon Cyg Aljanah). Stars the IAU names but the lists above do not keep no name.
// Returns how many names changed.
size_t useIauNames(const Sources& src, const Stars& stars, std::vector<Name>& names) {
  const auto components = readBrightStarComponents(src.stellariumCrossIndex);
  std::map<size_t, std::string> iauNameOf;          // star entry -> its IAU name
  std::map<std::string, std::vector<size_t>> iauStars;   // IAU name -> the star's components
  for (const IauStarName& n : readIauStarNames(src.stellariumStarNames)) {
    const auto c = components.find(n.hip);
    if (c == components.end()) continue;   // not a bright star
    for (int hr : c->second) {
      const auto f = stars.byHr.find(hr);
      if (f == stars.byHr.end()) continue;
      // A designation shared by a double's components names the brighter one.
      size_t entry = f->second;
      if (const auto d = stars.demoted.find(entry); d != stars.demoted.end()) entry = stars.keeper.at(d->second);
      iauNameOf.emplace(entry, n.name);
      // A name outside ASCII (of a faint exoplanet host) is no name of ours.
      if (std::all_of(n.name.begin(), n.name.end(), [](char ch) { return uint8_t(ch) < 128; }))
        iauStars[nameText(n.name)].push_back(entry);
    }
  }
  size_t changed = 0;
  for (Name& n : names) {
    if (const auto own = iauNameOf.find(n.entry); own != iauNameOf.end()) {
      const std::string text = nameText(own->second);
      if (n.text != text) ++changed;
      n.text = text;
    } else if (const auto other = iauStars.find(n.text); other != iauStars.end()) {
      n.entry = other->second.front();
      ++changed;
    }
  }
  return changed;
}

std::vector<Name> buildNames(const Sources& src, const Stars& stars, const std::vector<Entry>& entries,
                             Report& report) {
  std::vector<Name> names;
  const auto named = readKStarsStars(src.kstars / "namedstars.dat");
  const auto labels = readKStarsNames(src.kstars / "starnames.dat");
  if (named.size() != labels.size()) throw Failure("starnames.dat does not match namedstars.dat");
  size_t fromList = 0, byPosition = 0, moved = 0, truncated = 0;
  for (size_t i = 0; i < named.size(); ++i) {
    if (labels[i].longName.empty()) continue;
    const KStarsStar& k = named[i];
    size_t entry = 0;
    if (k.hd > 0) {
      const auto f = stars.byHd.find(k.hd);
      if (f == stars.byHd.end()) throw Failure("named star HD " + std::to_string(k.hd) + " not in the catalogue");
      entry = f->second;
    } else {
      // No HD number: the nearest bright star within 0.1 degree, the brightest on a tie.
      double best = 1e9;
      bool found = false;
      for (size_t e = 0; e < stars.entries.size(); ++e) {
        const Entry& s = stars.entries[e];
        double dra = std::fabs(s.raHours - k.raHours) * 15.0;
        if (dra > 180) dra = 360 - dra;
        dra *= std::cos(k.decDegrees * std::numbers::pi / 180);
        const double d = std::hypot(dra, s.decDegrees - k.decDegrees);
        if (d < 0.1 && (d < best - 1e-9 || (std::fabs(d - best) <= 1e-9 &&
                                            s.magnitudeTenths < stars.entries[entry].magnitudeTenths))) {
          best = d;
          entry = e;
          found = true;
        }
      }
      if (!found) throw Failure("named star " + labels[i].longName + " not found by position");
      ++byPosition;
    }
    std::string text = labels[i].longName;
    for (const Correction& c : kCorrections)
      if (c.hd == k.hd && text == c.wrong) text = c.right;
    // A star that gave its designation to a brighter one of the same name: people mean the
    // brighter one.
    const auto d = stars.demoted.find(entry);
    if (d != stars.demoted.end()) {
      entry = stars.keeper.at(d->second);
      ++moved;
    }
    if (upper(text).size() > 13) ++truncated;
    names.push_back({nameText(text), entry});
    ++fromList;
  }
  size_t added = 0;
  for (const AddedName& a : kAddedNames) {
    const auto f = stars.byHr.find(a.hr);
    if (f == stars.byHr.end()) throw Failure(std::string("added name without its star: ") + a.name);
    names.push_back({nameText(a.name), f->second});
    ++added;
  }
  // Checked against the catalogue's name field: the numbers above are easy to mistype.
  {
    const auto bsc = readBrightStars(src.brightStars);
    for (const AddedName& a : kAddedNames) {
      bool ok = false;
      for (const BrightStar& b : bsc)
        if (b.hr == a.hr) ok = b.name == a.bscName;
      if (!ok) throw Failure(std::string("added name on the wrong star: ") + a.name);
    }
  }
  const size_t iauNamed = useIauNames(src, stars, names);
  size_t deepSky = 0;
  for (const DeepSkyName& n : kDeepSkyNames) {
    bool found = false;
    for (size_t e = 0; e < entries.size(); ++e)
      if (vespra::designationKind(entries[e].code) == n.kind && vespra::designationValue(entries[e].code) == n.value) {
        names.push_back({nameText(n.name), e});
        found = true;
      }
    if (!found) throw Failure(std::string("deep-sky name without its object: ") + n.name);
    ++deepSky;
  }
  // One record per name and entry.
  std::sort(names.begin(), names.end(), [](const Name& a, const Name& b) {
    return a.text != b.text ? a.text < b.text : a.entry < b.entry;
  });
  names.erase(std::unique(names.begin(), names.end(),
                          [](const Name& a, const Name& b) { return a.text == b.text && a.entry == b.entry; }),
              names.end());
  for (size_t i = 1; i < names.size(); ++i)
    if (names[i].text == names[i - 1].text) throw Failure("one name for two objects: " + names[i].text);
  // Two labels of one object would print over each other.
  std::map<size_t, std::string> nameOf;
  for (const Name& n : names)
    if (!nameOf.emplace(n.entry, n.text).second)
      throw Failure("two names for one object: " + nameOf[n.entry] + " and " + n.text);
  std::ostringstream r;
  r << "names: " << names.size() << " (" << fromList << " from the KStars list, " << byPosition
    << " of them joined by position, " << moved << " moved to the star keeping the designation, "
    << truncated << " cut to 13 characters; " << added << " star names and " << deepSky
    << " deep-sky names added; " << iauNamed << " star names made the IAU's)";
  report.add(r.str());
  return names;
}

}  // namespace

void writeCatalogFiles(const Sources& src, const fs::path& outDir, Report& report) {
  const Boundaries bounds(src.kstars / "cbounds.dat");
  Stars stars = buildStars(src, bounds, report);
  std::vector<Entry> entries = stars.entries;
  addDeepSky(src, bounds, entries, report);
  for (Entry& e : entries) {
    e.ra = storedRa(e.raHours);
    e.sinDec = storedSinDec(e.decDegrees);
    if (e.magnitudeTenths + 60 < 0 || e.magnitudeTenths + 60 > 255) throw Failure("magnitude out of range");
  }
  const auto names = buildNames(src, stars, entries, report);

  // Sorted on the code as a signed number; position[i] is where unsorted entry i goes.
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return entries[a].code < entries[b].code; });
  for (size_t i = 1; i < order.size(); ++i)
    if (entries[order[i]].code == entries[order[i - 1]].code) throw Failure("two entries with one code");
  if (order.size() > 32767) throw Failure("too many entries for 16-bit indexes");
  std::vector<int> position(entries.size());
  for (size_t i = 0; i < order.size(); ++i) position[order[i]] = int(i);

  std::string db;
  for (size_t i : order) {
    const Entry& e = entries[i];
    putI32(db, e.code);
    db += char(uint8_t(e.magnitudeTenths + 60));
    db += char(e.colour);
    putFloat(db, e.ra);
    putFloat(db, e.sinDec);
  }
  writeFile(outDir / "VESPRA.DB", db);

  // The motions, record for record with VESPRA.DB; deep-sky objects and stars without a
  // motion in the KStars files stand still.
  std::string motions;
  for (size_t i : order) {
    if (std::fabs(entries[i].pmRa) > vespra::kLargestMotion || std::fabs(entries[i].pmDec) > vespra::kLargestMotion)
      throw Failure("proper motion out of range");
    putFloat(motions, entries[i].pmRa);
    putFloat(motions, entries[i].pmDec);
  }
  writeFile(outDir / std::string(vespra::kMotionFileName), motions);

  // Constellation lines: each segment with its lower right ascension end first, the segments
  // in ascending right ascension; then every other entry in ascending right ascension.
  const auto segments = readFigureSegments(src.kstars / "clines.dat", "Western");
  std::vector<std::pair<int, int>> pairs;
  std::set<int> ends;
  for (auto [a, b] : segments) {
    const auto fa = stars.byHd.find(a), fb = stars.byHd.find(b);
    if (fa == stars.byHd.end() || fb == stars.byHd.end()) throw Failure("figure star not in the catalogue");
    int ia = position[fa->second], ib = position[fb->second];
    const auto ra = [&](int idx) { return entries[order[size_t(idx)]].ra; };
    if (ra(ib) < ra(ia) || (ra(ib) == ra(ia) && ib < ia)) std::swap(ia, ib);
    pairs.emplace_back(ia, ib);
    ends.insert(ia);
    ends.insert(ib);
  }
  const auto raAt = [&](int idx) { return entries[order[size_t(idx)]].ra; };
  std::sort(pairs.begin(), pairs.end(), [&](auto x, auto y) {
    if (raAt(x.first) != raAt(y.first)) return raAt(x.first) < raAt(y.first);
    if (raAt(x.second) != raAt(y.second)) return raAt(x.second) < raAt(y.second);
    return x < y;
  });
  std::vector<int> objects;
  for (int i = 0; i < int(order.size()); ++i)
    if (!ends.count(i)) objects.push_back(i);
  std::sort(objects.begin(), objects.end(), [&](int x, int y) {
    return raAt(x) != raAt(y) ? raAt(x) < raAt(y) : x < y;
  });
  std::string idx;
  putU16(idx, uint16_t(2 * pairs.size()));
  putU16(idx, uint16_t(ends.size()));
  for (auto [a, b] : pairs) {
    putU16(idx, uint16_t(a));
    putU16(idx, uint16_t(b));
  }
  for (int o : objects) putU16(idx, uint16_t(o));
  writeFile(outDir / "VESPRA.IDX", idx);

  std::string nd;
  for (const Name& n : names) {
    const vespra::DesignationText t = vespra::formatDesignationCode(entries[n.entry].code);
    nd += padded(n.text, 13);
    nd += padded(t.text, 8);
    nd += padded(upper(t.constellation), 3);
    nd += "\r\n";
  }
  writeFile(outDir / "NAMES.DB", nd);

  std::ostringstream r;
  r << "VESPRA.DB: " << order.size() << " entries, " << db.size() << " bytes; "
    << vespra::kMotionFileName << ": " << motions.size() << " bytes; VESPRA.IDX: "
    << pairs.size() << " lines over " << ends.size() << " stars, " << objects.size() << " objects, "
    << idx.size() << " bytes; NAMES.DB: " << names.size() << " names, " << nd.size() << " bytes";
  report.add(r.str());
}

}  // namespace mkdata
