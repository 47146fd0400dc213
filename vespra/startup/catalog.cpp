// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/startup/catalog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "vespra/astro/calendar.h"
#include "vespra/astro/constants.h"
#include "vespra/astro/motion.h"
#include "vespra/astro/precession.h"
#include "vespra/console/support.h"
#include "vespra/diskio/diskopen.h"
#include "vespra/startup/datafiles.h"
#include "vespra/startup/designation.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// Brings the star catalog from its disk files into the shared catalog tables, finds entries by
// designation code and keeps the star places at a chosen date. openCatalogFiles checks the files,
// sizes the tables and leaves the files open under the numbers below; loadCatalog reads through
// those numbers and closes them, so it has to come second. linkNames and moveStarsTo work on what
// loadCatalog stored, and findByDesignation needs the entries in ascending order of code. A file
// that fails a check ends the program.
constexpr int dbFile = 10, idxFile = 11, namesFile = 14, planetFile = 15, motionFile = 18;
constexpr const char* dataDisk = "Program Disk 2.  ";
// Kinds above this are the solar-system slots' own, written at run time; a file that holds
// one would send the chart to slots that are not there.
constexpr int lastFileKind = 8;

// The loading bar prints one block per step, at the cursor left where the bar starts.
void progressStep() { platform().print("\xB2"); }

// Steps come every `every` items, the first at item `every`.
struct StepCounter {
  int every, last = 0;
  void at(int i) {
    // With every = 500 item 499 prints nothing, item 500 prints and becomes last, and the next
    // block comes at 1000.
    if (i - every >= last) {
      progressStep();
      last = i;
    }
  }
};

// The floats of a catalog record start at offsets 6 and 10 of a byte buffer, so they are copied
// out rather than read through a cast pointer, which could be misaligned.
float floatAt(const uint8_t* p) {
  float f;
  std::memcpy(&f, p, 4);
  return f;
}

[[noreturn]] void fileError(const std::string& name) {
  messageBox(name + " ERROR", "", "");
  exitProgram();
}

}  // namespace

std::string catalogFault(const CatalogSizes& s, const std::vector<int16_t>& words) {
  // The planet file has one exact size; it is named without its S, as the program always did.
  if (s.planetBytes != planetFileBytes) return "PLANET.DAT";
  // An empty catalog is refused. The limit leaves room for the 12 slots added behind the entries:
  // 32755 entries make 32767 slots, whose indexes still fit 16 bits.
  if (s.dbBytes <= 0 || s.dbBytes % catalogRecordBytes != 0 ||
      s.dbBytes / catalogRecordBytes > 32767 - 12)
    return "VESPRA.DB";
  // No names at all is allowed; lastNameIndex then becomes -1 and the loops over the names do not
  // run.
  if (s.namesBytes % nameRecordBytes != 0 || s.namesBytes / nameRecordBytes > 32767)
    return "NAMES.DB";
  const int64_t entries = s.dbBytes / catalogRecordBytes;
  if (s.idxBytes % indexWordBytes != 0 || words.size() < 4 || s.idxBytes / 2 > 32767) return "VESPRA.IDX";
  const int lineCount = words[0], endPoints = words[1];
  // The index holds two header words, then lineCount words of line list, then the object list. A
  // lineCount of 4 therefore needs at least 6 words, and exactly 6 means an empty object list.
  if (lineCount < 2 || lineCount % 2 != 0 || endPoints < 0 || size_t(lineCount) + 2 > words.size())
    return "VESPRA.IDX";
  // Both lists hold entry indexes, so one range test covers them and later lookups need no check
  // of their own.
  for (size_t w = 2; w < words.size(); ++w)
    if (words[w] < 0 || words[w] >= entries) return "VESPRA.IDX";
  return "";
}

void openCatalogFiles(const std::string& dataPath) {
  Platform& p = platform();
  const char* files[4] = {"VESPRA.DB", "VESPRA.IDX", "NAMES.DB", "PLANETS.DAT"};
  const int numbers[4] = {dbFile, idxFile, namesFile, planetFile};
  for (int f = 0; f < 4; ++f)
    if (diskOpen(dataDisk, dataPath + files[f], int16_t(numbers[f]), -1) == 0) exitProgram();

  // The first pass settles that each file can be reached; the numbers are released here so that
  // they can be opened again with the record lengths of the formats.
  p.closeAll();
  const int lengths[4] = {catalogRecordBytes, indexWordBytes, nameRecordBytes, 4};
  for (int f = 0; f < 4; ++f)
    if (!p.openRecords(numbers[f], dataPath + files[f], lengths[f])) fileError(files[f]);

  CatalogSizes sizes{p.fileLength(dbFile), p.fileLength(idxFile), p.fileLength(namesFile),
                     p.fileLength(planetFile)};
  // The whole index is small; its words are checked before anything trusts them. Of an
  // index too long for the format one word more than it can hold is enough to refuse it.
  std::vector<int16_t> words(size_t(std::clamp<int64_t>(sizes.idxBytes / 2, 0, 32768)));
  for (size_t w = 0; w < words.size(); ++w) {
    uint8_t b[2];
    if (!p.readRecord(idxFile, int64_t(w) + 1, b)) break;
    // The cast restores the sign: bytes FF FF give -1, which catalogFault refuses.
    words[w] = int16_t(b[0] | b[1] << 8);
  }
  const std::string fault = catalogFault(sizes, words);
  if (!fault.empty()) {
    p.closeAll();
    fileError(fault);
  }

  CatalogTables& c = catalog;
  c.lastCatalogIndex = int16_t(sizes.dbBytes / catalogRecordBytes - 1);
  const int lineCount = words[0];
  c.lineListLast = int16_t(lineCount - 1);
  // Last index, not a count: 10 words with a lineCount of 4 leave 4 objects, so 10 - 4 - 3 = 3.
  c.objectListLast = int16_t(int(words.size()) - lineCount - 3);
  c.lineStarCapacity = words[1];
  c.lastNameIndex = int16_t(sizes.namesBytes / nameRecordBytes - 1);

  // One slot for each entry and 12 more behind them, which loadCatalog leaves at 0.
  const size_t slots = size_t(c.lastCatalogIndex) + 13;
  c.designation.assign(slots, 0);
  c.magnitudeCode.assign(slots, 0);
  c.colourCode.assign(slots, 0);
  c.rightAscension.assign(slots, 0);
  c.sinDeclination.assign(slots, 0);
  c.lineList.assign(size_t(lineCount), 0);
  c.objectList.assign(size_t(c.objectListLast + 1), 0);
  c.names.assign(size_t(c.lastNameIndex + 1), NameRecord{});

  // The motions are optional: without their file the stars keep their catalog places. One
  // that is there must go record for record with the catalog.
  c.motionRA.clear();
  // moveStarsTo takes an empty motionRA to mean that there are no motions.
  c.motionDec.clear();
  const std::string motions = dataPath + std::string(kMotionFileName);
  if (p.exists(motions)) {
    if (!p.openRecords(motionFile, motions, kMotionRecordBytes) ||
        p.fileLength(motionFile) != (sizes.dbBytes / catalogRecordBytes) * kMotionRecordBytes) {
      p.closeAll();
      fileError(std::string(kMotionFileName));
    }
  }
}

void loadCatalog() {
  Platform& p = platform();
  CatalogTables& c = catalog;
  setColour(3, 0);
  // Length of the bar in blocks, matching the intervals of the step counters. Names count per 25
  // because loadCatalog and linkNames each step every 50: a last name index of 400 gives 8 + 8 =
  // 16. The extra block is the single step at the end of loadCatalog.
  const int bar = c.lastCatalogIndex / 500 + c.lineListLast / 200 + c.objectListLast / 1000 +
                  c.lastNameIndex / 25 + 1;
  p.locate(20, 1);
  p.print("Loading data: " + std::string(size_t(std::max(bar, 0)), '\xB0') + "\r\n");
  // The label is 14 characters long, so column 15 is the first block of the bar, and the steps
  // overprint it from there.
  p.locate(20, 15);
  setColour(11, -1);

  StepCounter entries{500};
  for (int i = 0; i <= c.lastCatalogIndex; ++i) {
    uint8_t r[catalogRecordBytes] = {};
    p.readRecord(dbFile, i + 1, r);
    // Assembled unsigned, low byte first, then made signed: a top byte of 80 hex or more gives a
    // negative code, and the search compares codes as signed numbers.
    c.designation[size_t(i)] = int32_t(uint32_t(r[0]) | uint32_t(r[1]) << 8 | uint32_t(r[2]) << 16 |
                                       uint32_t(r[3]) << 24);
    c.magnitudeCode[size_t(i)] = r[4];
    c.colourCode[size_t(i)] = r[5];
    c.rightAscension[size_t(i)] = floatAt(r + 6);
    c.sinDeclination[size_t(i)] = floatAt(r + 10);
    if (CatalogTables::kindOf(c.designation[size_t(i)]) > lastFileKind) {
      p.closeAll();
      fileError("VESPRA.DB");
    }
    entries.at(i);
  }

  // Reads index word n, counted from 1. The two header words are records 1 and 2, so the line list
  // starts at record 3 and the object list at record lineCount + 3.
  auto word = [&](int n) {
    uint8_t b[2] = {};
    p.readRecord(idxFile, n, b);
    return int16_t(b[0] | b[1] << 8);
  };
  const int lineCount = c.lineListLast + 1;
  StepCounter lines{200};
  for (int k = 0; k <= c.lineListLast; ++k) {
    c.lineList[size_t(k)] = word(k + 3);
    lines.at(k);
  }
  StepCounter objects{1000};
  for (int k = 0; k <= c.objectListLast; ++k) {
    c.objectList[size_t(k)] = word(k + lineCount + 3);
    objects.at(k);
  }

  StepCounter names{50};
  for (int i = 0; i <= c.lastNameIndex; ++i) {
    uint8_t r[nameRecordBytes] = {};
    p.readRecord(namesFile, i + 1, r);
    NameRecord& n = c.names[size_t(i)];
    // Fixed lengths keep the padding; linkNames cuts the designation at character 8 and relies on
    // all 11 being there.
    n.properName.assign(reinterpret_cast<const char*>(r), 13);
    n.designationText.assign(reinterpret_cast<const char*>(r) + 13, 11);
    n.catalogIndex = 0;
    n.nameMagnitude = 0;
    names.at(i);
  }

  for (int j = 0; j < kPlanetFileValues; ++j) {
    uint8_t b[4] = {};
    p.readRecord(planetFile, j + 1, b);
    c.planetElements[size_t(j)] = floatAt(b);
  }
  // Orbits that cannot be (an eccentricity of 1 or more, a value that is no number) would
  // only give nonsense positions; the file is refused as one of the wrong size is.
  if (!possibleElements(c.planetElements, dayNumberFromDate(1, 1, -4000), dayNumberFromDate(31, 12, 9999))) {
    p.closeAll();
    fileError("PLANET.DAT");
  }

  const size_t count = size_t(c.lastCatalogIndex) + 1;
  // Copies of the places at the catalog epoch. moveStarsTo starts from these each time, so
  // rounding does not build up from one date to the next.
  c.epochRightAscension.assign(c.rightAscension.begin(), c.rightAscension.begin() + long(count));
  c.epochSinDeclination.assign(c.sinDeclination.begin(), c.sinDeclination.begin() + long(count));
  c.motionDay = catalogEpochDayNumber();
  // A length of 0 or more tells that openCatalogFiles found and opened the optional motion file.
  if (p.fileLength(motionFile) >= 0) {
    c.motionRA.assign(count, 0.0f);
    c.motionDec.assign(count, 0.0f);
    for (size_t i = 0; i < count; ++i) {
      uint8_t r[kMotionRecordBytes] = {};
      p.readRecord(motionFile, int64_t(i) + 1, r);
      c.motionRA[i] = floatAt(r);
      c.motionDec[i] = floatAt(r + 4);
      // No star moves so fast; such a value would fling it across the sky.
      if (!(std::fabs(c.motionRA[i]) <= kLargestMotion && std::fabs(c.motionDec[i]) <= kLargestMotion)) {
        // A value that is no number ends here too: its comparison is false and the test is
        // negated.
        p.closeAll();
        fileError(std::string(kMotionFileName));
      }
    }
    p.close(motionFile);
  }

  progressStep();
  for (int f : {dbFile, idxFile, namesFile, planetFile}) p.close(f);
}

void moveStarsTo(double dayNumber) {
  CatalogTables& c = catalog;
  if (c.motionRA.empty() || dayNumber == c.motionDay) return;
  c.motionDay = dayNumber;
  // Julian years, the unit of the stored motions; 36525 days after the epoch make 100. Dates
  // before the epoch give negative years.
  const double years = (dayNumber - catalogEpochDayNumber()) / 365.25;
  for (size_t i = 0; i < c.motionRA.size(); ++i) {
    // Such an entry still has its epoch place, so skipping it leaves it right for any date.
    if (c.motionRA[i] == 0.0f && c.motionDec[i] == 0.0f) continue;
    const double sinDec = c.epochSinDeclination[i];
    const Vector3 v = movedDirection(c.epochRightAscension[i], std::asin(sinDec), c.motionRA[i],
                                     c.motionDec[i], years);
    c.rightAscension[i] = storedLongitude(v);
    c.sinDeclination[i] = static_cast<float>(v.z);
  }
}

void linkNames() {
  CatalogTables& c = catalog;
  StepCounter steps{50};
  for (int i = 0; i <= c.lastNameIndex; ++i) {
    NameRecord& n = c.names[size_t(i)];
    // Characters 0-7 are the designation and 8-10 the constellation. A name whose code is not
    // found keeps the index and magnitude of 0 from loadCatalog.
    const std::string text = n.designationText.substr(0, 8);
    const std::string constellation = n.designationText.substr(8, 3);
    const Designation d = parseDesignation(text, constellation);
    const FoundEntry e = findByDesignation(d.code, c.lastCatalogIndex);
    if (e.found) {
      n.catalogIndex = e.index;
      n.nameMagnitude = int16_t(c.magnitude(e.index));
    }
    steps.at(i);
  }
}

FoundEntry findByDesignation(int32_t code, int last) {
  FoundEntry r;
  const bool anyConstellation = (code & 0xFF) == 0;
  // Clearing the constellation byte keeps the order, as it is the lowest byte of the code. M31
  // without a constellation is 001F0500 hex, and an entry 001F0501 masks to the same. Where
  // several entries match, the first one probed is taken.
  auto masked = [&](int32_t e) { return anyConstellation ? int32_t(uint32_t(e) & 0xFFFFFF00u) : e; };
  int lo = 0, hi = last, mid = 0;
  // With no entries the result stays at its defaults and the tables are not touched.
  if (last < 0) return r;
  do {
    mid = (lo + hi + 1) / 2;
    const int32_t e = masked(catalog.designation[size_t(mid)]);
    if (code == e) {
      r.found = -1;
      break;
    }
    if (code < e)
      hi = mid - 1;
    else
      lo = mid + 1;
  } while (hi >= lo);
  // Filled in after a miss as well, with the last entry probed, so a caller must test found before
  // using the place.
  r.index = int16_t(mid);
  r.ra = catalog.rightAscension[size_t(mid)];
  r.dec = std::asin(catalog.sinDeclination[size_t(mid)]);
  return r;
}

}  // namespace vespra
