// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/timezone.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace pc {
namespace {

// A zone name as the database spells it: relative, without "." or ".." components.
bool plainZoneName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.size() > 255) return false;
  // A trailing slash yields an empty last component, so "Europe/" is refused as well.
  for (const auto& part : fs::path(name))
    if (part == "." || part == ".." || part.empty()) return false;
  return true;
}

// A zone file: the database's binary form begins with "TZif".
bool zoneFile(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  char magic[4] = {};
  // A file shorter than four bytes fails the read and so is no zone file.
  return f.read(magic, 4) && std::string_view(magic, 4) == "TZif";
}

// The local time's offset and daylight flag at t in the zone of the file, through the C
// library's own reading of it; TZ is set for the call and put back after.
struct LocalAt {
  int32_t offset = 0;
  bool daylight = false;
};
// TZ belongs to the whole process, so no other thread may use the environment or local time during
// the call. The results stand in the order of instants.
std::vector<LocalAt> localTimes(const fs::path& file, const std::vector<std::time_t>& instants) {
  const char* old = std::getenv("TZ");
  // The value is copied because setenv may overwrite or move the text getenv points to.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  // The leading colon makes the C library take the rest as the path of a zone file, not as a rule
  // such as "EST5EDT".
  std::string zone = ":";
  zone.append(file.native());
  setenv("TZ", zone.c_str(), 1);
  // localtime_r is not required to look at TZ itself, so tzset must come first.
  tzset();
  std::vector<LocalAt> out;
  for (std::time_t t : instants) {
    std::tm tm{};
    localtime_r(&t, &tm);
    out.push_back({int32_t(tm.tm_gmtoff), tm.tm_isdst > 0});
  }
  // A TZ that was set but empty is put back empty, which differs from one not set at all.
  if (saved)
    setenv("TZ", saved->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  return out;
}

// The ISO 6709 form of zone.tab: +DDMM+DDDMM or +DDMMSS+DDDMMSS.
bool parseCoordinates(std::string_view text, double& latitude, double& longitude) {
  // Reads one signed half, with two degree digits for latitude and three for longitude. "+5230"
  // gives 52 + 30/60 = 52.5, and "-01322" gives -(13 + 22/60), about -13.367.
  auto part = [](std::string_view t, int degreeDigits, double& value) {
    if (t.size() < size_t(1 + degreeDigits + 2) || (t[0] != '+' && t[0] != '-')) return false;
    const size_t digits = t.size() - 1;
    // Just two lengths pass, with or without seconds, so the fixed-width fields below end exactly
    // at the end of t.
    if (digits != size_t(degreeDigits + 2) && digits != size_t(degreeDigits + 4)) return false;
    double v = 0, scale = 1;
    int field = 0;
    for (size_t i = 1; i < t.size(); ) {
      const size_t width = field == 0 ? size_t(degreeDigits) : 2;
      int n = 0;
      for (size_t k = 0; k < width; ++k, ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        n = n * 10 + (t[i] - '0');
      }
      // The scale is 1 for degrees, 60 for minutes and 3600 for seconds.
      v += n / scale;
      scale *= 60;
      ++field;
    }
    value = t[0] == '-' ? -v : v;
    return true;
  };
  // The search starts past the first character, which is the latitude's own sign; the next sign
  // begins the longitude.
  const size_t split = text.find_first_of("+-", 1);
  if (split == std::string_view::npos) return false;
  return part(text.substr(0, split), 2, latitude) && part(text.substr(split), 3, longitude);
}

// Empty fields are kept so that later ones hold their positions; a line without tabs gives one
// field.
std::vector<std::string> tabFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (;;) {
    const size_t tab = line.find('\t', from);
    fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
    if (tab == std::string::npos) return fields;
    from = tab + 1;
  }
}

// The zone's line in one of the tables: country codes, coordinates, name.
bool placeOf(const fs::path& table, std::string_view zone, ZoneFacts& facts) {
  std::ifstream f(table);
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = tabFields(line);
    if (fields.size() < 3 || fields[2] != zone) continue;
    double latitude = 0, longitude = 0;
    // The values go to locals first, so a malformed line leaves facts untouched.
    if (!parseCoordinates(fields[1], latitude, longitude)) return false;
    // The first field can list several countries, as in "DE,DK,NO"; the first code is taken.
    facts.country = fields[0].substr(0, fields[0].find(','));
    // The city is the last component: "America/Argentina/Buenos_Aires" gives "Buenos Aires".
    std::string city = fs::path(fields[2]).filename().string();
    for (char& c : city)
      if (c == '_') c = ' ';
    facts.city = city;
    facts.latitude = latitude;
    facts.longitude = longitude;
    return true;
  }
  return false;
}

// Returns the name from the first line with this code, or "" when the table cannot be read or
// lacks it.
std::string countryName(const fs::path& table, const std::string& code) {
  std::ifstream f(table);
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = tabFields(line);
    if (fields.size() >= 2 && fields[0] == code) return fields[1];
  }
  return {};
}

std::string zoneOfLink(const fs::path& link) {
  std::error_code ec;
  // Just one link is read, not the whole chain, so the name is the one the link itself spells.
  // "../usr/share/zoneinfo/Europe/Berlin" gives "Europe/Berlin".
  const fs::path target = fs::read_symlink(link, ec);
  if (ec) return {};
  const std::string text = target.string();
  const std::string marker = "zoneinfo/";
  const size_t at = text.rfind(marker);
  return at == std::string::npos ? std::string() : text.substr(at + marker.size());
}

}  // namespace

std::string hostZoneName() {
  // An empty TZ counts as unset and falls through to the files.
  if (const char* tz = std::getenv("TZ"); tz && *tz) {
    std::string name = tz[0] == ':' ? tz + 1 : tz;
    const std::string prefix = kZoneInfo.string() + "/";
    // A TZ given as a path into the database is cut to the zone name; other values are returned
    // unchecked, and zoneFacts decides whether the zone is known.
    if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
    return name;
  }
  if (std::string linked = zoneOfLink("/etc/localtime"); !linked.empty()) return linked;
  std::ifstream f("/etc/timezone");
  std::string name;
  std::getline(f, name);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
  return name;
}

ZoneFacts zoneFacts(std::string_view zoneName, int64_t unixSeconds, const fs::path& zoneInfo) {
  ZoneFacts facts;
  std::string name(zoneName);
  // The variants the database ships beside the zones name the same places.
  for (const char* variant : {"posix/", "right/"})
    if (name.rfind(variant, 0) == 0) name.erase(0, std::string_view(variant).size());
  // This must precede the join below: an absolute name would replace zoneInfo and ".." would climb
  // out of it.
  if (!plainZoneName(name)) return facts;
  const fs::path file = zoneInfo / name;
  if (!zoneFile(file)) return facts;
  facts.known = true;

  std::tm utc{};
  const std::time_t t = std::time_t(unixSeconds);
  gmtime_r(&t, &utc);
  std::tm january{}, july{};
  // The other fields stay zero, so these are midnight universal time on 1 January and 1 July
  // (month 6, counted from 0) of the instant's year.
  january.tm_year = july.tm_year = utc.tm_year;
  january.tm_mday = july.tm_mday = 1;
  july.tm_mon = 6;
  // One call for all three instants changes TZ just once; 0 is the instant, 1 January and 2 July.
  const std::vector<LocalAt> local = localTimes(file, {t, timegm(&january), timegm(&july)});
  facts.offsetSeconds = local[0].offset;
  facts.daylight = local[0].daylight;
  // Offsets are compared for inequality, so it does not matter which half of the year has daylight
  // time.
  facts.observesDaylight = local[1].offset != local[2].offset;

  // An old name for a zone (US/Mountain) is a link to the zone the tables list.
  std::error_code ec;
  std::string listed = name;
  if (fs::is_symlink(file, ec)) {
    const fs::path target = fs::weakly_canonical(file, ec);
    const fs::path base = fs::weakly_canonical(zoneInfo, ec);
    const std::string relative = target.lexically_relative(base).string();
    // A target outside the database comes out empty or starting with "..", and then the given name
    // stays.
    if (!relative.empty() && relative.rfind("..", 0) != 0) listed = relative;
  }
  // The name as given is tried in both tables before the link's target, and the first match ends
  // the search.
  if (placeOf(zoneInfo / "zone1970.tab", name, facts) || placeOf(zoneInfo / "zone.tab", name, facts) ||
      placeOf(zoneInfo / "zone1970.tab", listed, facts) || placeOf(zoneInfo / "zone.tab", listed, facts))
    facts.countryName = countryName(zoneInfo / "iso3166.tab", facts.country);
  return facts;
}

}  // namespace pc
