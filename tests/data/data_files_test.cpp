// SPDX-License-Identifier: GPL-3.0-or-later
// The committed data files, read through the rules of their formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tests/data/datafiles.h"
#include "vespra/startup/datafiles.h"
#include "vespra/startup/designation.h"

namespace vespra {
namespace {

using datatest::CatalogEntry;

// Reads five data files once for the whole suite and checks them against each other through the
// designation parser and the catalog lookup. A catalog entry's position is its identity: the index
// words hold such positions, and a named object is turned into one by parsing its designation and
// searching for the code. The tests only read the shared data, so they can run in any order.
// Helpers hand out references into the shared catalog vector, and several tests subtract its start
// address to get a position back.
class DataFiles : public ::testing::Test {
 protected:
  // Runs once before the first test. The catalog and the index words are decoded from db_ and
  // idx_, so those two strings must be read first.
  static void SetUpTestSuite() {
    const std::string dir = DATA_DIR;
    db_ = new std::string(datatest::readFile(dir + "/VESPRA.DB"));
    idx_ = new std::string(datatest::readFile(dir + "/VESPRA.IDX"));
    names_ = new std::string(datatest::readFile(dir + "/NAMES.DB"));
    planets_ = new std::string(datatest::readFile(dir + "/PLANETS.DAT"));
    cities_ = new std::string(datatest::readFile(dir + "/CITIES.DB"));
    catalog_ = new std::vector<CatalogEntry>(datatest::readCatalog(*db_));
    words_ = new std::vector<int16_t>(datatest::readWords(*idx_));
  }
  static void TearDownTestSuite() {
    delete db_; delete idx_; delete names_; delete planets_; delete cities_; delete catalog_; delete words_;
  }

  static const std::vector<CatalogEntry>& cat() { return *catalog_; }
  // Returns a reference into the shared vector, never a copy, because callers derive the entry's
  // index from its address. An object that is absent throws, which fails the test with the name in
  // the message.
  static const CatalogEntry& find(const char* text, const char* constellation) {
    const int i = datatest::findByDesignation(cat(), parseDesignation(text, constellation).code);
    if (i < 0) throw std::runtime_error(std::string("not in the catalog: ") + text + " " + constellation);
    return cat()[size_t(i)];
  }
  // Word 0 counts end points, not lines, and the list starts at word 2. With word 0 equal to 4,
  // the pairs are words (2,3) and (4,5). The count must be even and the list must fit the file,
  // which IndexListsCoverTheCatalogOnce asserts.
  static std::vector<std::pair<int, int>> linePairs() {
    std::vector<std::pair<int, int>> p;
    for (int i = 0; i < (*words_)[0]; i += 2) p.emplace_back((*words_)[size_t(2 + i)], (*words_)[size_t(3 + i)]);
    return p;
  }

  static std::string *db_, *idx_, *names_, *planets_, *cities_;
  static std::vector<CatalogEntry>* catalog_;
  static std::vector<int16_t>* words_;
};
std::string *DataFiles::db_, *DataFiles::idx_, *DataFiles::names_, *DataFiles::planets_, *DataFiles::cities_;
std::vector<CatalogEntry>* DataFiles::catalog_;
std::vector<int16_t>* DataFiles::words_;

TEST_F(DataFiles, CatalogRecordsAreWholeSortedAndUnique) {
  ASSERT_EQ(db_->size() % 14, 0u);
  ASSERT_GT(cat().size(), 9096u);
  ASSERT_LT(cat().size(), 32768u);   // indexes are 16-bit
  // The strict comparison proves order and uniqueness together: an equal neighbour fails just as a
  // swapped one does.
  for (size_t i = 1; i < cat().size(); ++i)
    ASSERT_LT(cat()[i - 1].designation, cat()[i].designation) << "entry " << i;
  size_t stars = 0;
  for (const CatalogEntry& e : cat()) {
    // The kind decides how colourCode is read. Up to kindBrightStar it is a star's colour, from a
    // fixed set of five values; above that it is the object's class, 1 to 7.
    const int kind = designationKind(e.designation);
    ASSERT_GE(kind, 1);
    ASSERT_LE(kind, 8);
    EXPECT_GE(e.rightAscension, 0.0f);
    EXPECT_LT(double(e.rightAscension), 2 * std::numbers::pi);
    EXPECT_LE(std::fabs(e.sinDeclination), 1.0f);
    if (kind <= kindBrightStar) {
      ++stars;
      EXPECT_TRUE(std::set<int>({6, 11, 12, 14, 15}).count(e.colourCode)) << int(e.colourCode);
      EXPECT_NE(designationConstellation(e.designation), 0) << "every star lies in a constellation";
    } else {
      EXPECT_GE(e.colourCode, 1);
      EXPECT_LE(e.colourCode, 7);
    }
  }
  EXPECT_EQ(stars, 9096u);
  // Kinds 4-8 are found without a constellation: each value must occur once.
  std::set<int32_t> masked;
  for (const CatalogEntry& e : cat())
    if (designationKind(e.designation) >= kindBrightStar) {
      // Clearing the low byte drops the constellation. Codes 0x123405 and 0x12340A would both
      // become 0x123400, and the second insert would return false.
      EXPECT_TRUE(masked.insert(e.designation & ~0xFF).second);
    }
}

TEST_F(DataFiles, KnownStarsAndObjects) {
  const CatalogEntry& sirius = find("ALPHA", "CMA");
  // Magnitudes are stored as tenths plus 60, which keeps bright negative ones positive: 45 - 60 =
  // -15, that is -1.5.
  EXPECT_EQ(int(sirius.magnitudeCode) - 60, -15);
  EXPECT_EQ(sirius.magnitudeCode, 45);
  // Right ascension is kept in radians, and 12 hours make pi: 6.7525 hours is about 1.7678.
  EXPECT_NEAR(sirius.rightAscension, 6.7525 * std::numbers::pi / 12, 1e-4);
  // The catalog holds the sine of the declination, so the angle has to be recovered with asin
  // before it is compared in degrees.
  EXPECT_NEAR(std::asin(sirius.sinDeclination) * 180 / std::numbers::pi, -16.7161, 1e-3);

  // Castor's two components share "Alpha Gem"; the brighter keeps it.
  EXPECT_EQ(int(find("ALPHA", "GEM").magnitudeCode) - 60, 20);
  // The other component is reached by its number, without a constellation. The two codes stand for
  // magnitudes 2.0 and 2.9.
  EXPECT_EQ(int(find("YBS2890", "").magnitudeCode) - 60, 29);

  // The expected classes cover each value from 1 to 7 at least once, so a shifted or swapped class
  // numbering shows up here.
  const struct {
    const char* text;
    const char* constellation;
    int cls;
  } deepSky[] = {{"M31", "AND", 5}, {"M13", "HER", 2}, {"M42", "ORI", 4}, {"M57", "LYR", 3},
                 {"M45", "TAU", 1}, {"M87", "VIR", 7}, {"M82", "UMA", 6}, {"M102", "DRA", 7},
                 {"NGC5139", "CEN", 2}, {"LMC", "DOR", 6}, {"SMC", "TUC", 6}, {"M1", "", 4}};
  for (const auto& d : deepSky) {
    SCOPED_TRACE(d.text);
    EXPECT_EQ(find(d.text, d.constellation).colourCode, d.cls);
  }
  // The same object was found above with its constellation; here it must also be found without
  // one.
  EXPECT_EQ(int(find("LMC", "").magnitudeCode) - 60, 9);
  int messier = 0;
  for (const CatalogEntry& e : cat()) messier += designationKind(e.designation) == kindMessier;
  EXPECT_EQ(messier, 110);
  for (const CatalogEntry& e : cat())
    if (designationKind(e.designation) == kindNgc) {
      // No NGC entry may be fainter than magnitude 11.0, which is 110 in tenths.
      EXPECT_LE(int(e.magnitudeCode) - 60, 110);
    }
}

// The proper motions, record for record with the catalog: published motions of bright stars
// (Hipparcos, seconds of arc a year, right ascension times the cosine of the declination),
// nothing for deep-sky objects, and most stars moving.
TEST_F(DataFiles, MotionsGoRecordForRecordWithTheCatalog) {
  const std::string motions = datatest::readFile(std::string(DATA_DIR) + "/" + std::string(kMotionFileName));
  // Motions are matched to stars by position alone, so one record too many or too few would make
  // the pairing meaningless. The test stops here in that case.
  ASSERT_EQ(motions.size(), cat().size() * size_t(kMotionRecordBytes));
  // The argument must be an element of cat() itself, since its index comes from its address; a
  // copy would give a wrong offset. The two floats are copied out with memcpy because the string's
  // bytes need not be aligned for float.
  auto motionOf = [&](const CatalogEntry& e) {
    const size_t i = size_t(&e - cat().data());
    float m[2];
    std::memcpy(m, motions.data() + i * 8, 8);
    return std::make_pair(double(m[0]), double(m[1]));
  };
  // Half a turn is 180 * 3600 = 648000 seconds of arc. Stored motions are in radians, so dividing
  // by this gives seconds: Sirius's -0.5460 is stored as about -2.647e-6.
  constexpr double arcsec = std::numbers::pi / 648000;
  const struct {
    const char* text;
    const char* constellation;
    double ra, dec;
  } known[] = {{"ALPHA", "BOO", -1.0934, -1.9994}, {"ALPHA", "CMA", -0.5460, -1.2231},
               {"ALPHA", "UMI", 0.0442, -0.0115}, {"YBS4550", "", 4.0032, -5.8128}};
  for (const auto& k : known) {
    SCOPED_TRACE(k.text);
    const auto m = motionOf(find(k.text, k.constellation));
    EXPECT_NEAR(m.first / arcsec, k.ra, 0.005);
    EXPECT_NEAR(m.second / arcsec, k.dec, 0.005);
  }
  size_t moving = 0;
  for (const CatalogEntry& e : cat()) {
    const auto m = motionOf(e);
    // Written as "less or equal" inside ASSERT_TRUE so that a NaN fails too, since every such
    // comparison with NaN is false.
    ASSERT_TRUE(std::fabs(m.first) <= kLargestMotion && std::fabs(m.second) <= kLargestMotion);
    if (designationKind(e.designation) > kindBrightStar) {
      EXPECT_EQ(m, std::make_pair(0.0, 0.0));
    } else {
      moving += m.first != 0 || m.second != 0;
    }
  }
  EXPECT_GT(moving, 8900u);
}

TEST_F(DataFiles, IndexListsCoverTheCatalogOnce) {
  const auto& w = *words_;
  // Two header words and at least one pair of end points.
  ASSERT_GE(w.size(), 4u);
  const int lineCount = w[0], endPoints = w[1];
  ASSERT_EQ(lineCount % 2, 0);
  ASSERT_GE(lineCount, 2);
  ASSERT_LE(size_t(lineCount + 2), w.size());
  std::set<int> ends;
  // A star where several lines meet appears several times in the list, so the set reduces it to
  // one. The figures below mean 659 lines, 1318 end points and 702 distinct stars.
  for (int i = 0; i < lineCount; ++i) ends.insert(w[size_t(2 + i)]);
  EXPECT_GE(endPoints, int(ends.size()));
  EXPECT_EQ(lineCount, 2 * 659);
  EXPECT_EQ(ends.size(), 702u);

  const auto ra = [&](int idx) { return cat()[size_t(idx)].rightAscension; };
  const auto pairs = linePairs();
  // Lines are ordered by the right ascension of their first end only; the second end is free.
  for (size_t i = 1; i < pairs.size(); ++i) EXPECT_LE(ra(pairs[i - 1].first), ra(pairs[i].first));
  std::vector<int> seen(cat().size(), 0);
  // Each line star counts once, however many lines touch it. The words after the line list must
  // then supply exactly the remaining entries.
  for (int e : ends) seen[size_t(e)]++;
  // Below any right ascension, so the first entry passes the order check.
  float last = -1;
  for (size_t i = size_t(lineCount + 2); i < w.size(); ++i) {
    const int e = w[i];
    // The range is asserted before ra(e) uses the value as an index.
    ASSERT_GE(e, 0);
    ASSERT_LT(size_t(e), cat().size());
    EXPECT_GE(ra(e), last);
    last = ra(e);
    seen[size_t(e)]++;
  }
  // A 0 means the entry is in neither list; a 2 means it is in both, or twice in the second.
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], 1) << "entry " << i;
}

TEST_F(DataFiles, TheBigDipperAndOrionAreDrawn) {
  std::set<std::pair<int, int>> lines;
  // The file stores a line in one direction, so both are inserted and the tables below need not
  // know which end comes first.
  for (auto [a, b] : linePairs()) {
    lines.insert({a, b});
    lines.insert({b, a});
  }
  const auto index = [&](const char* letter, const char* c) { return int(&find(letter, c) - cat().data()); };
  // Four lines close the bowl and three make the handle.
  const char* dipper[][2] = {{"ALPHA", "BETA"}, {"BETA", "GAMMA"}, {"GAMMA", "DELTA"}, {"DELTA", "ALPHA"},
                             {"DELTA", "EPSILON"}, {"EPSILON", "ZETA"}, {"ZETA", "ETA"}};
  for (auto& s : dipper) EXPECT_TRUE(lines.count({index(s[0], "UMA"), index(s[1], "UMA")})) << s[0] << "-" << s[1];
  const char* orion[][2] = {{"ALPHA", "LAMBDA"}, {"LAMBDA", "GAMMA"}, {"GAMMA", "DELTA"}, {"DELTA", "BETA"},
                            {"BETA", "KAPPA"}, {"KAPPA", "ZETA"}, {"ZETA", "ALPHA"}};
  for (auto& s : orion) EXPECT_TRUE(lines.count({index(s[0], "ORI"), index(s[1], "ORI")})) << s[0] << "-" << s[1];
}

TEST_F(DataFiles, EveryNameLinksToItsEntry) {
  // A record is 26 bytes: 13 of name, 8 of designation and 3 of constellation, with the last two
  // not read here.
  ASSERT_EQ(names_->size() % 26, 0u);
  std::map<std::string, int> byName;
  std::map<int, std::string> nameOf;
  std::string previous;
  for (size_t at = 0; at < names_->size(); at += 26) {
    const std::string name = names_->substr(at, 13), text = names_->substr(at + 13, 8),
                      constellation = names_->substr(at + 21, 3);
    SCOPED_TRACE(name);
    EXPECT_GT(name, previous);   // sorted, so the first of a typed prefix is predictable
    previous = name;
    for (char c : name) EXPECT_TRUE(c == ' ' || c == '\'' || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    EXPECT_NE(name[0], ' ');
    // Find looks a typed text up among the names only when it reads as a Latin-letter
    // designation; a name that reads as anything else could never be found by typing it.
    if (name[0] < '0' || name[0] > '9') {
      EXPECT_EQ(parseDesignation(name.substr(0, name.find_last_not_of(' ') + 1), "").kind, kindLatinLetter);
    }
    // The designation fields are passed at full width, without the trimming the name gets, so the
    // parser has to accept their padding.
    const int i = datatest::findByDesignation(cat(), parseDesignation(text, constellation).code);
    ASSERT_GE(i, 1) << "entry 0 can carry no name";
    // Keyed by the name without trailing blanks, so the table below can use plain text.
    byName[name.substr(0, name.find_last_not_of(' ') + 1)] = i;
    // One name per object: two labels of one object print over each other.
    EXPECT_TRUE(nameOf.emplace(i, name).second) << "shares " << text << constellation << " with " << nameOf[i];
  }
  EXPECT_GT(byName.size(), 224u);
  const struct {
    const char* name;
    const char* text;
    const char* constellation;
  } expected[] = {{"BETELGEUSE", "ALPHA", "ORI"}, {"SIRIUS", "ALPHA", "CMA"}, {"CASTOR", "ALPHA", "GEM"},
                  {"ATRIA", "ALPHA", "TRA"},      {"SABIK", "ETA", "OPH"},    {"MIZAR", "ZETA", "UMA"},
                  {"MERIDIANA", "ALPHA", "CRA"},  {"ALKES", "ALPHA", "CRT"},  {"MARKAB", "ALPHA", "PEG"},
                  {"MARKEB", "KAPPA", "VEL"},     {"IZAR", "EPSILON", "BOO"}, {"ELNATH", "BETA", "TAU"},
                  {"RIGIL KENTAUR", "ALPHA1", "CEN"}, {"HADAR", "BETA", "CEN"}, {"ANDROMEDA GXY", "M31", ""},
                  {"ORION NEBULA", "M42", ""}, {"PLEIADES", "M45", ""}, {"PRAESEPE", "M44", ""},
                  // The IAU's names, also where the lists the names come from have others.
                  {"GIENAH", "GAMMA", "CRV"},     {"ALJANAH", "EPSILON", "CYG"}, {"MARFIK", "LAMBDA", "OPH"},
                  {"ATIK", "OMICRON", "PER"},     {"SHEDAR", "ALPHA", "CAS"},  {"ZUBENESCHAMAL", "BETA", "LIB"}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    // Must come before the lookup: operator[] on a missing name would insert index 0 instead of
    // failing.
    ASSERT_TRUE(byName.count(e.name));
    EXPECT_EQ(byName[e.name], int(&find(e.text, e.constellation) - cat().data()));
  }
}

// The brightest clusters and galaxies at their published visual magnitudes (the globular
// clusters' from Harris's catalogue): no blue magnitude taken for a visual one, as 47 Tuc's
// 5.8 was, and none of a catalogue's slips, as omega Centauri's 5.3 for 3.7.
TEST_F(DataFiles, TheBrightestClustersAndGalaxiesAtTheirVisualMagnitudes) {
  const struct {
    const char* text;
    double visual;
  } brightest[] = {
      {"LMC", 0.9},     {"M45", 1.2},     {"SMC", 2.2},     {"NGC6231", 2.6}, {"NGC3532", 3.0},
      {"M44", 3.1},     {"M7", 3.3},      {"M31", 3.4},     {"NGC5139", 3.7}, {"NGC869", 3.7},
      {"NGC884", 3.8},  {"NGC2516", 3.8}, {"NGC2232", 3.9}, {"NGC104", 4.1},  {"NGC2362", 4.1},
      {"M6", 4.2},      {"NGC3114", 4.2}, {"NGC4755", 4.2}, {"M47", 4.4},     {"M41", 4.5},
      {"M24", 4.6},     {"M25", 4.6},     {"M39", 4.6},     {"NGC6633", 4.6}, {"NGC2547", 4.7},
      {"NGC3293", 4.7}, {"M22", 5.1},     {"M35", 5.1},     {"NGC6025", 5.1}, {"M34", 5.2},
      {"NGC6193", 5.2}, {"NGC6871", 5.2}, {"NGC3766", 5.3}, {"NGC2281", 5.4}, {"NGC6087", 5.4},
      {"NGC6281", 5.4}, {"NGC6752", 5.4}, {"M23", 5.5},     {"NGC5662", 5.5}, {"NGC6374", 5.5},
  };
  constexpr double kTolerance = 0.3;
  std::set<int> listed;
  for (const auto& b : brightest) {
    SCOPED_TRACE(b.text);
    const CatalogEntry& e = find(b.text, "");
    // The tiny addition keeps a difference of exactly three tenths inside the limit, since 4.4 -
    // 4.1 comes out slightly above 0.3 in binary.
    EXPECT_NEAR((int(e.magnitudeCode) - 60) / 10.0, b.visual, kTolerance + 1e-9);
    listed.insert(int(&e - cat().data()));
  }
  // And they are the brightest: no other cluster or galaxy is brighter than the last of them.
  const auto clusterOrGalaxy = [](const CatalogEntry& e) {
    // Relies on the kinds from kindMessier to kindSmc being consecutive numbers.
    return designationKind(e.designation) >= kindMessier && designationKind(e.designation) <= kindSmc &&
           e.colourCode != 3 && e.colourCode != 4;   // not a planetary or diffuse nebula
  };
  for (size_t i = 0; i < cat().size(); ++i)
    if (clusterOrGalaxy(cat()[i]) && !listed.count(int(i))) {
      // 55 is magnitude 5.5, the faintest value listed. An unlisted cluster with code 114 gives 54
      // and fails.
      EXPECT_GE(int(cat()[i].magnitudeCode) - 60, 55) << formatDesignationCode(cat()[i].designation).text;
    }
}

TEST_F(DataFiles, EveryDesignationSurvivesFormatAndParse) {
  const auto upper = [](std::string s) {
    // toupper is undefined for negative values, hence the cast to unsigned char.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  for (const CatalogEntry& e : cat()) {
    const DesignationText t = formatDesignationCode(e.designation);
    // Eight characters is the width of the designation field in the names file.
    ASSERT_LE(t.text.size(), 8u);
    const Designation d = parseDesignation(upper(t.text), upper(t.constellation));
    ASSERT_EQ(d.kind, designationKind(e.designation)) << t.text;
    // For this kind the parser returns a code with an empty low byte even when a constellation is
    // given, so the constellation is masked off before comparing. The lookup further down must
    // still find an entry from that shorter code.
    if (d.kind == kindBrightStar)
      ASSERT_EQ(d.code, e.designation & ~0xFF) << t.text;   // the number alone identifies it
    else
      ASSERT_EQ(d.code, e.designation) << t.text << " " << t.constellation;
    ASSERT_GE(datatest::findByDesignation(cat(), d.code), 0);
  }
}

TEST_F(DataFiles, PlanetFileHoldsTheElementTable) {
  // 184 floats of 4 bytes each.
  ASSERT_EQ(planets_->size(), 736u);
  std::istringstream s(datatest::readFile(PLANET_ELEMENTS));
  std::string line;
  std::vector<float> expected;
  // Blank lines and # lines are skipped. On the others the first word is a name, and numbers are
  // read until none is left.
  while (std::getline(s, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream l(line);
    std::string name;
    double v;
    l >> name;
    while (l >> v) expected.push_back(float(v));
  }
  ASSERT_EQ(expected.size(), 184u);
  for (size_t j = 0; j < 184; ++j) {
    float f;
    std::memcpy(&f, planets_->data() + 4 * j, 4);
    // Equality is exact: the text is read as double and narrowed to float, and the file must hold
    // that same rounding. The message counts from 1.
    EXPECT_EQ(f, expected[j]) << "float " << j + 1;
  }
}

// The search of the location dialogue: the first record whose name begins with typed.
int lookupCity(const std::string& file, const std::string& typed) {
  // Records are numbered from 1, which leaves 0 free to mean that nothing matched. Record 1 is the
  // signature line, so a real city is always above 1.
  const int n = int(file.size() / 57);
  const auto name = [&](int r) { return file.substr(size_t(r - 1) * 57, 33); };
  int lo = 1, hi = n, mid = 0;
  bool found = false;
  while (hi >= lo) {
    // Rounds up, yet never passes hi: with lo = hi = 1 it gives 1. For 3427 records the first
    // probe is 1714. Both branches below exclude mid, so the loop ends.
    mid = (lo + hi + 1) / 2;
    // Only the typed length is compared, so this may hit any record in a run of matches; the walk
    // back after the loop finds the first.
    if (name(mid).compare(0, typed.size(), typed) == 0) {
      found = true;
      break;
    }
    if (name(mid) <= typed) lo = mid + 1;
    else hi = mid - 1;
  }
  if (!found) return 0;
  while (mid > 1 && name(mid - 1).compare(0, typed.size(), typed) == 0) --mid;
  return mid;
}

TEST_F(DataFiles, CityFileIsSortedWithSignatureAndPackedAngles) {
  ASSERT_EQ(cities_->size() % 57, 0u);
  const size_t n = cities_->size() / 57;
  // The signature record plus 3426 cities.
  EXPECT_EQ(n, 1u + 3426u);
  EXPECT_NE(cities_->substr(0, cities_->find("\r\n")).find(kCitySignature), std::string::npos);
  for (size_t r = 1; r < n; ++r) {
    const std::string rec = cities_->substr(r * 57, 57);
    SCOPED_TRACE(rec);
    EXPECT_EQ(rec.substr(55), "\r\n");
    // The first city is not compared with the signature record, which is no part of the sorted
    // names.
    if (r > 1) {
      EXPECT_LT(cities_->substr((r - 1) * 57, 33), rec.substr(0, 33));
    }
    for (size_t i = 0; i < 55; ++i) EXPECT_TRUE(rec[i] >= ' ' && rec[i] < 127);
    const char ns = rec[38], ew = rec[46];
    EXPECT_TRUE(ns == 'N' || ns == 'S');
    EXPECT_TRUE(ew == 'E' || ew == 'W');
    // Angles are packed as degrees.minutes, so 39.45 means 39 degrees 45 minutes.
    const double lat = std::stod(rec.substr(33, 5)), lon = std::stod(rec.substr(40, 6));
    EXPECT_LE(lat, 90.0);
    EXPECT_LE(lon, 180.0);
    // 39.45 gives 3945.5, and 45.5 remains; 61 minutes would leave 61.5 and fail. The half keeps a
    // product that lands just under a whole number, such as 3899.9999, from leaving 99.99.
    EXPECT_LT(std::fmod(lat * 100 + 0.5, 100.0), 60.5);   // whole minutes below 60
    const std::string zone = rec.substr(48, 7);
    EXPECT_TRUE(zone.rfind("GMT", 0) == 0 || zone == "EST    " || zone == "CST    " || zone == "MST    " ||
                zone == "PST    " || zone == "HST    ") << zone;
  }
  const int denver = lookupCity(*cities_, "DENVER, CO");
  ASSERT_GT(denver, 1);
  EXPECT_EQ(cities_->substr(size_t(denver - 1) * 57, 57),
            "DENVER, CO                       39.45N 104.59W MST    \r\n");
  const int den = lookupCity(*cities_, "DEN");
  ASSERT_GT(den, 1);
  // den - 2 is the zero-based position of the record before the match. It must sort below the
  // prefix, which shows that the search returned the first match and not one further in.
  EXPECT_LT(cities_->substr(size_t(den - 2) * 57, 3), "DEN");
  EXPECT_EQ(lookupCity(*cities_, "WINDHOEK, NAMIBIA"), lookupCity(*cities_, "WINDHOEK"));
  EXPECT_NE(cities_->find("WINDHOEK, NAMIBIA                22.34S  17.05E GMT+1"), std::string::npos);
  EXPECT_NE(cities_->find("SAN JUAN, PR                     18.27N  66.00W GMT-4"), std::string::npos);
}

}  // namespace
}  // namespace vespra
