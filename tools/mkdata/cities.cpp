// SPDX-License-Identifier: GPL-3.0-or-later
// CITIES.DB: 57-byte text lines; the first carries the signature, the others the cities in
// byte order of their names. Latitudes and longitudes are whole minutes (the fields have room
// for DD.MM and DDD.MM) with hemisphere letters; zones are the U.S. zone names or GMT offsets.
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "tools/mkdata/mkdata.h"
#include "vespra/startup/datafiles.h"

namespace mkdata {

namespace {

// Turns a SQLite table of cities into a sorted text file of fixed-length records. writeCityFile
// loads the rows into City values, corrects known faults and formats each row with the helpers:
// plainCapitals for names, degreesOf and then packed for positions, zoneName for the zone. Names
// that coincide are then told apart, and they are brought to full width before sorting.
// Corrections are gathered as notes for the Report, and data that cannot be represented throws
// Failure before the output is opened.
struct City {
  std::string name, province, country, latitude, longitude;
  double zone = 0;
};

// Keys must match the province text exactly; writeCityFile stops with a Failure on a miss. DC is
// listed under two spellings that give the same code.
const std::map<std::string, std::string>& stateCodes() {
  static const std::map<std::string, std::string> codes = {
      {"Alabama", "AL"}, {"Alaska", "AK"}, {"Arizona", "AZ"}, {"Arkansas", "AR"},
      {"California", "CA"}, {"Colorado", "CO"}, {"Connecticut", "CT"}, {"DC", "DC"},
      {"Washington, DC", "DC"}, {"Delaware", "DE"}, {"Florida", "FL"}, {"Georgia", "GA"},
      {"Hawaii", "HI"}, {"Idaho", "ID"}, {"Illinois", "IL"}, {"Indiana", "IN"}, {"Iowa", "IA"},
      {"Kansas", "KS"}, {"Kentucky", "KY"}, {"Louisiana", "LA"}, {"Maine", "ME"},
      {"Maryland", "MD"}, {"Massachusetts", "MA"}, {"Michigan", "MI"}, {"Minnesota", "MN"},
      {"Mississippi", "MS"}, {"Missouri", "MO"}, {"Montana", "MT"}, {"Nebraska", "NE"},
      {"Nevada", "NV"}, {"New Hampshire", "NH"}, {"New Jersey", "NJ"}, {"New Mexico", "NM"},
      {"New York", "NY"}, {"North Carolina", "NC"}, {"North Dakota", "ND"}, {"Ohio", "OH"},
      {"Oklahoma", "OK"}, {"Oregon", "OR"}, {"Pennsylvania", "PA"}, {"Puerto Rico", "PR"},
      {"Rhode Island", "RI"}, {"South Carolina", "SC"}, {"South Dakota", "SD"},
      {"Tennessee", "TN"}, {"Texas", "TX"}, {"Utah", "UT"}, {"Vermont", "VT"},
      {"Virginia", "VA"}, {"Washington", "WA"}, {"West Virginia", "WV"}, {"Wisconsin", "WI"},
      {"Wyoming", "WY"}};
  return codes;
}

// Latin letters with diacritics, as they occur in the table, to their plain capitals.
std::string plainCapitals(const std::string& utf8) {
  static const std::map<std::string, char> folded = {
      {"á", 'A'}, {"à", 'A'}, {"ä", 'A'}, {"å", 'A'}, {"ã", 'A'}, {"Á", 'A'}, {"ç", 'C'},
      {"é", 'E'}, {"è", 'E'}, {"ė", 'E'}, {"í", 'I'}, {"ñ", 'N'}, {"ó", 'O'}, {"ô", 'O'},
      {"ö", 'O'}, {"õ", 'O'}, {"ő", 'O'}, {"ŏ", 'O'}, {"ø", 'O'}, {"š", 'S'}, {"Š", 'S'},
      {"ú", 'U'}, {"ü", 'U'}, {"ŭ", 'U'}, {"ž", 'Z'}};
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 128) {
      out += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : char(c);
      ++i;
      continue;
    }
    // The lead byte tells how long the UTF-8 sequence is: "ö" is C3 B6, so n is 2 and both bytes
    // are looked up and skipped together. A letter missing from the map throws, so no name is
    // silently shortened.
    const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    const auto f = folded.find(utf8.substr(i, n));
    if (f == folded.end()) throw Failure("no plain letter for a character of " + utf8);
    out += f->second;
    i += n;
  }
  return out;
}

// Degrees from the table's  -DD° MM' SS"  (or, in one fault of the table, decimal degrees).
double degreesOf(const std::string& text, bool& decimal) {
  decimal = text.find("\xC2\xB0") == std::string::npos;
  if (decimal) return parseDouble(text);
  const size_t deg = text.find("\xC2\xB0"), min = text.find('\''), sec = text.find('"');
  if (min == std::string::npos || sec == std::string::npos) throw Failure("angle: " + text);
  const std::string d = text.substr(0, deg);
  // The sign is taken from the text because parseInt turns "-0" into plain 0: -0° 30' 0" must give
  // -0.5, not 0.5. The offset of 2 below steps over the two bytes of the degree sign.
  const bool negative = d.find('-') != std::string::npos;
  const double v = std::abs(parseInt(d)) + parseInt(text.substr(deg + 2, min - deg - 2)) / 60.0 +
                   parseInt(text.substr(min + 1, sec - min - 1)) / 3600.0;
  return negative ? -v : v;
}

// "DD.MM" in width digits + 3, with the hemisphere letter after it.
std::string packed(double degrees, int width, char positive, char negative) {
  // Rounding to whole minutes comes before the split, so a carry reaches the degrees: 12° 59' 40"
  // is 779.67 minutes, rounds to 780 and prints as 13.00, never 12.60. A small negative angle that
  // rounds to 0 gets the positive letter.
  const long minutes = std::lround(std::fabs(degrees) * 60.0);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%*ld.%02ld%c", width, minutes / 60, minutes % 60,
                degrees < 0 && minutes > 0 ? negative : positive);
  return buf;
}

// The result must fit the 7 characters of the zone field. The U.S. names apply only to whole
// offsets listed here; any other zone, U.S. or not, becomes GMT or a signed offset such as
// "GMT-3.5".
std::string zoneName(double zone, bool unitedStates) {
  if (unitedStates) {
    if (zone == -5) return "EST";
    if (zone == -6) return "CST";
    if (zone == -7) return "MST";
    if (zone == -8) return "PST";
    if (zone == -10) return "HST";
  }
  if (zone == 0) return "GMT";
  char buf[16];
  std::snprintf(buf, sizeof buf, "GMT%+g", zone);
  std::string z = buf;
  if (z.size() > 7 && zone > 0) z.erase(3, 1);   // "GMT5.75": the sign is not needed
  if (z.size() > 7) throw Failure("zone does not fit: " + z);
  return z;
}

// Also cuts: a string longer than n loses its tail.
std::string padded(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

}  // namespace

void writeCityFile(const fs::path& citydb, const fs::path& outDir, Report& report) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(citydb.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, so it has to be closed here too.
    sqlite3_close(db);
    throw Failure("cannot open " + citydb.string());
  }
  sqlite3_stmt* st = nullptr;
  // ifnull matters because sqlite3_column_text returns a null pointer for NULL, which std::string
  // cannot be built from. A NULL TZ reads as 0. Ordering by id keeps the sequence of notes the
  // same from run to run.
  if (sqlite3_prepare_v2(db, "SELECT ifnull(Name,''), ifnull(Province,''), ifnull(Country,''), "
                             "ifnull(Latitude,''), ifnull(Longitude,''), TZ FROM city ORDER BY id",
                         -1, &st, nullptr) != SQLITE_OK) {
    // Copied before the close, since the message belongs to the connection.
    const std::string e = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw Failure("city table: " + e);
  }
  std::vector<City> cities;
  while (sqlite3_step(st) == SQLITE_ROW) {
    City c;
    for (int i = 0; i < 5; ++i) {
      const std::string v = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      (i == 0 ? c.name : i == 1 ? c.province : i == 2 ? c.country : i == 3 ? c.latitude : c.longitude) = v;
    }
    c.zone = sqlite3_column_double(st, 5);
    cities.push_back(c);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  const size_t read = cities.size();

  // Faults of the table.
  std::vector<std::string> mends;
  // Matches on name and start of latitude, so the correct row of the same name stays. When nothing
  // matches, no note is made.
  auto dropIf = [&](const char* name, const char* latitudePrefix, const char* why) {
    const auto it = std::remove_if(cities.begin(), cities.end(), [&](const City& c) {
      return c.name == name && c.latitude.rfind(latitudePrefix, 0) == 0;
    });
    // Must precede the erase, which invalidates the iterator.
    if (it != cities.end()) mends.push_back(why);
    cities.erase(it, cities.end());
  };
  dropIf("Windhoek", "-23\xC2\xB0 50'", "dropped a second Windhoek at 23 50 S 29 25 E (Windhoek is at 22 34 S 17 05 E)");
  dropIf("Lusaka", "-14\xC2\xB0 27'", "dropped a second Lusaka at 14 27 S 28 28 E (Lusaka is at 15 25 S 28 17 E)");
  for (City& c : cities) {
    // Changes a zone only while it still holds the faulty value, so a row that is already right
    // passes untouched and without a note.
    auto setZone = [&](double from, double to, const std::string& why) {
      if (c.zone == from) {
        c.zone = to;
        mends.push_back(why);
      }
    };
    if (c.province == "Puerto Rico") setZone(-5, -4, "zone of " + c.name + ", Puerto Rico: -5 to -4");
    if (c.name == "La Habana" && c.country == "Cuba") setZone(5, -5, "zone of La Habana: +5 to -5");
    if (c.name == "Miquelon Island") setZone(1, -3, "zone of Miquelon: +1 to -3");
    if (c.name == "Quezon" && c.country == "Philippines") setZone(1, 8, "zone of Quezon: +1 to +8");
    // The clock of UTC+14 reads like that of UTC-10 a day earlier; beyond 12 hours no zone fits.
    if (c.zone > 12) setZone(c.zone, c.zone - 24, "zone of " + c.name + ", " + c.country + ": beyond +12, given as " + std::to_string(int(c.zone - 24)));
  }

  struct Line {
    std::string name, rest;
  };
  // out[i] is built from cities[i], and byName stores these shared indices. Neither vector may be
  // reordered or shortened until the duplicates are resolved.
  std::vector<Line> out;
  std::map<std::string, std::vector<size_t>> byName;
  for (const City& c : cities) {
    const bool us = c.country == "USA";
    std::string place;
    if (us) {
      const auto f = stateCodes().find(c.province);
      if (f == stateCodes().end()) throw Failure("no postal code for " + c.province);
      place = f->second;
    } else {
      place = plainCapitals(c.country);
    }
    bool decimalLat, decimalLon;
    const double lat = degreesOf(c.latitude, decimalLat), lon = degreesOf(c.longitude, decimalLon);
    if (decimalLat || decimalLon) mends.push_back("read the decimal " + std::string(decimalLat ? "latitude" : "longitude") + " of " + c.name);
    // These limits also keep the degrees within the 2 and 3 digits that packed is given below.
    if (std::fabs(lat) > 90 || std::fabs(lon) > 180) throw Failure("position out of range: " + c.name);
    Line l;
    l.name = plainCapitals(c.name) + ", " + place;
    // With the widths used here this part is 6 + 1 + 7 + 1 + 7 + 2 = 24 bytes; the name fills the
    // remainder of the record.
    l.rest = packed(lat, 2, 'N', 'S') + ' ' + packed(lon, 3, 'E', 'W') + ' ' +
             padded(zoneName(c.zone, us), 7) + "\r\n";
    byName[l.name].push_back(out.size());
    out.push_back(l);
  }
  // Same name twice: "CITY, STATE" with the province instead of the country.
  for (auto& [name, members] : byName) {
    if (members.size() < 2) continue;
    for (size_t m : members) {
      const City& c = cities[m];
      if (c.province.empty()) throw Failure("two cities " + name + " without a province");
      // The full province name is used, also for U.S. cities, so two entries "X, OH" both become
      // "X, OHIO" and are caught by the duplicate check further down.
      out[m].name = plainCapitals(c.name) + ", " + plainCapitals(c.province);
    }
    mends.push_back("told apart by province: " + name);
  }
  // Cutting and padding come before the sort, so the order and the duplicate check apply to the
  // names exactly as written. Two long names that differ only beyond the cut count as equal.
  for (Line& l : out) l.name = padded(l.name.substr(0, size_t(vespra::kCityNameBytes)), size_t(vespra::kCityNameBytes));
  // std::string compares chars as unsigned bytes, independent of locale. Equal names end up side
  // by side, so comparing neighbours finds them all.
  std::sort(out.begin(), out.end(), [](const Line& a, const Line& b) { return a.name < b.name; });
  for (size_t i = 1; i < out.size(); ++i)
    if (out[i].name == out[i - 1].name) throw Failure("two cities named " + out[i].name);

  // The signature line has the same length as a city record, line end included, so record n starts
  // at n times the record size.
  std::string file = padded(std::string(vespra::kCitySignature), size_t(vespra::kCityRecordBytes) - 2) + "\r\n";
  for (const Line& l : out) {
    const std::string record = l.name + l.rest;
    // One record of another length would shift all that follow it.
    if (record.size() != size_t(vespra::kCityRecordBytes)) throw Failure("city record of wrong size: " + record);
    file += record;
  }
  writeFile(outDir / "CITIES.DB", file);
  std::ostringstream r;
  // The two counts differ by the number of rows dropped.
  r << "CITIES.DB: " << out.size() << " cities of " << read << ", " << file.size() << " bytes; mends:";
  for (const std::string& m : mends) r << "\n  " << m;
  report.add(r.str());
}

}  // namespace mkdata
