// SPDX-License-Identifier: GPL-3.0-or-later
// Readers of the packaged catalogs. Each checks the layout it relies on and stops the tool
// with a message when a file is not what it expects.
#include <sqlite3.h>
#include <zlib.h>

#include <cstring>
#include <sstream>

#include "tools/mkdata/mkdata.h"

namespace mkdata {

namespace {

// Turns star, constellation figure and deep-sky catalogs into vectors of plain records, each
// reader taking a path and sharing no state with the others. The two text readers split their
// input here and parse line by line. The two KStars readers go through openStarFile, which must
// decode the header and block index before records and fields can be located. The SQLite reader
// leaves ordering to its query, while the deep-sky reader unpacks the whole stream and walks it
// strictly front to back. Failure carries errors out to the caller.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream s(text);
  std::string line;
  while (std::getline(s, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// Runs of spaces count as one separator, so no empty fields come out; tabs do not separate. The
// views point into the caller's text and must not outlive it.
std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t b = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > b) out.push_back(line.substr(b, i - b));
  }
  return out;
}

// Magnitudes are given to hundredths; reading them as integers avoids rounding twice.
int hundredths(std::string_view text) {
  const double v = parseDouble(text);
  // The cast truncates toward zero, so half a unit is added away from zero first: -1.46 becomes
  // -146.5 and then -146.
  return int(v < 0 ? v * 100 - 0.5 : v * 100 + 0.5);
}

}  // namespace

std::vector<BrightStar> readBrightStars(const fs::path& file) {
  std::vector<BrightStar> stars;
  for (const std::string& line : lines(readFile(file))) {
    if (line.empty() || line[0] == '#') continue;
    // Dec RA Mag "name field" HR HD SAO; the name field is 10 characters in quotes.
    const size_t q1 = line.find('"');
    // Without a first quote, npos is passed on as it is; q1 + 1 would wrap to 0 and search from
    // the start.
    const size_t q2 = q1 == std::string::npos ? q1 : line.find('"', q1 + 1);
    // Ten characters between the quotes put the quotes 11 apart.
    if (q2 == std::string::npos || q2 - q1 != 11) throw Failure("bright star line: " + line);
    const auto head = fields(std::string_view(line).substr(0, q1));
    const auto tail = fields(std::string_view(line).substr(q2 + 1));
    if (head.size() != 3 || tail.size() != 3) throw Failure("bright star line: " + line);
    BrightStar s;
    s.decDegrees = parseDouble(head[0]);
    s.raHours = parseDouble(head[1]);
    s.magnitudeHundredths = hundredths(head[2]);
    // The padding blanks of the name are kept.
    s.name = line.substr(q1 + 1, 10);
    s.hr = parseInt(tail[0]);
    s.hd = parseInt(tail[1]);
    stars.push_back(s);
  }
  return stars;
}

namespace {

// The KStars binary star files: a 124-byte description, the byte order mark "SK", a version
// byte, the field descriptors, an index of (trixel, offset, count) and fixed-size records.
struct StarFile {
  std::string bytes;
  struct Field {
    std::string name;
    // offset counts from the start of a record; scale is what a stored integer is divided by to
    // get the real value.
    int size = 0, offset = 0, scale = 0;
  };
  std::vector<Field> fieldList;
  int recordSize = 0;
  std::vector<std::pair<uint32_t, uint32_t>> blocks;   // (offset, count) in index order

  uint32_t u32(size_t at) const {
    if (at + 4 > bytes.size()) throw Failure("star file truncated");
    uint32_t v;
    // Copied rather than read through a pointer, as the position need not be a multiple of 4.
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  }
  // The reference points into fieldList, so it holds only while this StarFile lives and the list
  // is unchanged.
  const Field& field(const std::string& name) const {
    for (const Field& f : fieldList)
      if (f.name == name) return f;
    throw Failure("star file lacks field " + name);
  }
  // Fields of 4 and 2 bytes are signed and little-endian: bytes FE FF give -2. Other sizes yield
  // their first byte, unsigned.
  int64_t value(size_t record, const Field& f) const {
    const size_t at = record + size_t(f.offset);
    if (at + size_t(f.size) > bytes.size()) throw Failure("star file truncated");
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    if (f.size == 4) return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    if (f.size == 2) return int16_t(uint16_t(p[0] | p[1] << 8));
    return p[0];
  }
  std::string text(size_t record, const Field& f) const {
    const size_t at = record + size_t(f.offset);
    if (at + size_t(f.size) > bytes.size()) throw Failure("star file truncated");
    std::string s(bytes.data() + at, size_t(f.size));
    // Text shorter than its field ends at a NUL; with none, find returns npos and the full width
    // is kept.
    return s.substr(0, s.find('\0'));
  }
  // Gives the byte position of each record in the file, block after block, for use with value and
  // text.
  std::vector<size_t> records() const {
    std::vector<size_t> out;
    for (auto [offset, count] : blocks)
      for (uint32_t i = 0; i < count; ++i) out.push_back(offset + size_t(i) * size_t(recordSize));
    return out;
  }
};

StarFile openStarFile(const fs::path& file, std::string_view signature) {
  StarFile f;
  f.bytes = readFile(file);
  // 129 bytes reach just past the field count: 124 + 2 + 1 + 2. The signature also keeps a star
  // file and a name file from being taken for each other.
  if (f.bytes.size() < 129 || f.bytes.compare(0, signature.size(), signature) != 0 ||
      f.bytes[124] != 'S' || f.bytes[125] != 'K')
    throw Failure(file.string() + " is not a KStars data file");
  size_t at = 127;
  const int fieldCount = uint8_t(f.bytes[at]) | uint8_t(f.bytes[at + 1]) << 8;
  at += 2;
  int offset = 0;
  // A descriptor takes 16 bytes: 10 of name, the size at byte 10 and the scale at byte 12.
  for (int i = 0; i < fieldCount; ++i, at += 16) {
    if (at + 16 > f.bytes.size()) throw Failure("star file truncated");
    StarFile::Field fd;
    fd.name = std::string(f.bytes.data() + at, 10);
    fd.name = fd.name.substr(0, fd.name.find('\0'));
    fd.size = uint8_t(f.bytes[at + 10]);
    // Offsets are not read from the file but are the running sum of the sizes: widths 4, 4, 2 give
    // offsets 0, 4, 8.
    fd.offset = offset;
    fd.scale = int(f.u32(at + 12));
    offset += fd.size;
    f.fieldList.push_back(fd);
  }
  f.recordSize = offset;
  const uint32_t blockCount = f.u32(at);
  at += 4;
  for (uint32_t i = 0; i < blockCount; ++i, at += 12) {
    const uint32_t start = f.u32(at + 4), count = f.u32(at + 8);
    // Worked out in 64 bits, since a 32-bit product could wrap and let an oversized block through.
    if (uint64_t(start) + uint64_t(count) * uint64_t(f.recordSize) > f.bytes.size())
      throw Failure("star file index beyond its end");
    f.blocks.emplace_back(start, count);
  }
  return f;
}

}  // namespace

std::vector<KStarsStar> readKStarsStars(const fs::path& file) {
  const StarFile f = openStarFile(file, "KStars Star Data");
  // Looked up once before the loop, so a missing field stops the read even if there are no
  // records.
  const auto &ra = f.field("RA"), &dec = f.field("Dec"), &hd = f.field("HD"),
             &mag = f.field("mag"), &bv = f.field("bv_index"), &dRa = f.field("dRA"),
             &dDec = f.field("dDec");
  std::vector<KStarsStar> out;
  for (size_t r : f.records()) {
    KStarsStar s;
    // Stored as scaled integers: with a scale of 100, 146 means 1.46. The HD number is an
    // identifier and is not scaled.
    s.raHours = double(f.value(r, ra)) / ra.scale;
    s.decDegrees = double(f.value(r, dec)) / dec.scale;
    s.hd = int(f.value(r, hd));
    s.magnitude = double(f.value(r, mag)) / mag.scale;
    s.bv = double(f.value(r, bv)) / bv.scale;
    s.pmRaMas = double(f.value(r, dRa)) / dRa.scale;
    s.pmDecMas = double(f.value(r, dDec)) / dDec.scale;
    out.push_back(s);
  }
  return out;
}

std::vector<KStarsName> readKStarsNames(const fs::path& file) {
  const StarFile f = openStarFile(file, "KStars Star Name Data");
  const auto &bayer = f.field("bayerName"), &longName = f.field("longName");
  std::vector<KStarsName> out;
  for (size_t r : f.records()) out.push_back({f.text(r, bayer), f.text(r, longName)});
  return out;
}

// Follows pen moves: M sets the current star, D joins it to the next, so M 1, D 2, D 3 gives (1,2)
// and (2,3). Only sections headed by the wanted culture are parsed.
std::vector<std::pair<int, int>> readFigureSegments(const fs::path& file, const std::string& culture) {
  std::vector<std::pair<int, int>> segments;
  bool inside = false, seen = false;
  int previous = -1;
  for (const std::string& line : lines(readFile(file))) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == 'C') {
      // The first test guards the second: on a C line with no name, substr would get npos and
      // throw.
      inside = line.substr(1).find_first_not_of(' ') != std::string::npos &&
               line.substr(line.find_first_not_of(' ', 1)) == culture;
      seen = seen || inside;
      // A new section starts with no current star, so a line cannot run on from the section
      // before.
      previous = -1;
      continue;
    }
    if (!inside) continue;
    if (line.size() < 3 || (line[0] != 'M' && line[0] != 'D')) throw Failure("figure line: " + line);
    const int hd = parseInt(std::string_view(line).substr(2));
    if (line[0] == 'D') {
      if (previous < 0) throw Failure("figure line draws from nowhere: " + line);
      segments.emplace_back(previous, hd);
    }
    previous = hd;
  }
  // Tells an absent culture from one that is present but draws nothing, which returns an empty
  // list.
  if (!seen) throw Failure("no figures of culture " + culture);
  return segments;
}

std::vector<OpenNgcObject> readOpenNgc(const fs::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle to release; closing a null one does nothing.
    sqlite3_close(db);
    throw Failure("cannot open " + file.string());
  }
  sqlite3_stmt* st = nullptr;
  // The oid settles ties between equal names, which keeps the order repeatable; ifnull spares
  // longName a null pointer.
  const char* sql =
      "SELECT name, ifnull(long_name,''), type, ra, dec, magnitude FROM cat ORDER BY name, oid";
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
    // The message belongs to the connection, so it is copied before the close.
    const std::string e = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw Failure("OpenNGC: " + e);
  }
  std::vector<OpenNgcObject> out;
  while (sqlite3_step(st) == SQLITE_ROW) {
    OpenNgcObject o;
    o.name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    o.longName = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    o.type = sqlite3_column_int(st, 2);
    o.raDegrees = sqlite3_column_double(st, 3);
    o.decDegrees = sqlite3_column_double(st, 4);
    // A NULL magnitude reads as 0.0, which is also a real brightness, hence the separate flag.
    o.hasMagnitude = sqlite3_column_type(st, 5) != SQLITE_NULL;
    o.magnitude = sqlite3_column_double(st, 5);
    out.push_back(o);
  }
  // The statement goes first, as sqlite3_close refuses a connection that still has one.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

namespace {

// Stellarium's deep-sky catalogue: a gzip-compressed stream of big-endian values, two
// version strings and then one record per object.
struct BigEndianReader {
  // Held by reference: the bytes must outlive the reader.
  const std::string& b;
  size_t at = 0;
  uint32_t u32() {
    if (at + 4 > b.size()) throw Failure("deep-sky catalogue truncated");
    const auto* p = reinterpret_cast<const unsigned char*>(b.data()) + at;
    at += 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
  }
  double f64() {
    // The high word comes first in the stream, so the order of these two reads matters.
    const uint64_t hi = u32(), lo = u32();
    const uint64_t u = hi << 32 | lo;
    double v;
    std::memcpy(&v, &u, 8);
    return v;
  }
  std::string text() {   // UTF-16 string; only its ASCII characters are kept
    // The length counts bytes, not characters: 8 means four UTF-16 units. All ones marks a null
    // string, which has no bytes after it.
    const uint32_t n = u32();
    if (n == 0xFFFFFFFFu) return {};
    if (n % 2 || at + n > b.size()) throw Failure("deep-sky catalogue string out of place");
    std::string s;
    for (uint32_t i = 0; i < n; i += 2) {
      const unsigned c = uint8_t(b[at + i]) << 8 | uint8_t(b[at + i + 1]);
      if (c < 128) s += char(c);
    }
    at += n;
    return s;
  }
};

std::string gunzip(const fs::path& file) {
  gzFile gz = gzopen(file.c_str(), "rb");
  if (!gz) throw Failure("cannot open " + file.string());
  std::string out;
  char buf[1 << 16];
  int n;
  while ((n = gzread(gz, buf, sizeof buf)) > 0) out.append(buf, size_t(n));
  // The loop ends with 0 at the end of the data and a negative count on an error.
  const bool bad = n < 0;
  gzclose(gz);
  if (bad) throw Failure("cannot decompress " + file.string());
  return out;
}

}  // namespace

std::vector<StellariumDso> readStellariumDso(const fs::path& gzFile) {
  const std::string bytes = gunzip(gzFile);
  BigEndianReader r{bytes};
  r.text();   // catalogue version
  r.text();   // edition
  std::vector<StellariumDso> out;
  uint32_t expected = 1;
  while (r.at < bytes.size()) {
    StellariumDso d;
    // Records are numbered from 1 and carry no length, so a number out of sequence shows that an
    // earlier field was read with the wrong width.
    if (r.u32() != expected++) throw Failure("deep-sky catalogue records out of step");
    r.f64();                 // right ascension
    r.f64();                 // declination
    d.bmag = r.f64();
    d.vmag = r.f64();
    r.u32();                 // object type
    d.morphology = r.text();
    r.f64(); r.f64();        // axes
    r.u32();                 // orientation
    for (int i = 0; i < 6; ++i) r.f64();   // redshift, parallax, distance and their errors
    d.ngc = int(r.u32());
    r.u32();                 // IC
    d.messier = int(r.u32());
    // Unused fields must still be read, in this order and with these types, to bring the reader to
    // the next record.
    for (int i = 0; i < 11; ++i) r.u32();  // C, B, Sh2, VdB, RCW, LDN, LBN, Cr, Mel, PGC, UGC
    r.text();                // Ced
    r.u32(); r.u32();        // Arp, VV
    for (int i = 0; i < 7; ++i) r.text();  // PK, PN G, SNR G, ACO, HCG, ESO, vdBH
    for (int i = 0; i < 5; ++i) r.u32();   // DWB, Tr, St, Ru, vdB-Ha
    out.push_back(d);
  }
  return out;
}

}  // namespace mkdata
