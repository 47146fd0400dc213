// SPDX-License-Identifier: GPL-3.0-or-later
// The IAU's names of stars, as stellarium-data lists them: its western sky culture names
// stars by Hipparcos number with the sources of each name, and its cross-index gives the
// bright star numbers of each Hipparcos star's components.
#include <sstream>

#include "tools/mkdata/mkdata.h"

namespace mkdata {

namespace {

// The sources of the sky culture's reference list that are the IAU's own: its first
// names of exoplanet hosts (4), its Catalog of Star Names (6), its list of the names it
// has approved (12) and the names of its hundredth-year exoplanet vote (36).
constexpr int kIauReferences[] = {4, 6, 12, 36};

bool citesTheIau(std::string_view references) {
  std::istringstream s{std::string(references)};
  for (std::string item; std::getline(s, item, ',');) {
    const size_t b = item.find_first_not_of(' '), e = item.find_last_not_of(' ');
    if (b == std::string::npos) continue;
    const int r = parseInt(std::string_view(item).substr(b, e - b + 1));
    for (int iau : kIauReferences)
      if (r == iau) return true;
  }
  return false;
}

}  // namespace

std::vector<IauStarName> readIauStarNames(const fs::path& file) {
  std::vector<IauStarName> out;
  std::istringstream text(readFile(file));
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos || line[line.find_first_not_of(' ')] == '#') continue;
    // "   677|_("Alpheratz") 1,2,5,6,11,12,37,38": number, name, references (may be none).
    const size_t bar = line.find("|_(\""), close = line.find("\")", bar == std::string::npos ? 0 : bar);
    if (bar == std::string::npos || close == std::string::npos) throw Failure("star name line: " + line);
    const std::string_view number = std::string_view(line).substr(0, bar);
    IauStarName n;
    n.hip = parseInt(number.substr(number.find_first_not_of(' ')));
    n.name = line.substr(bar + 4, close - bar - 4);
    if (citesTheIau(std::string_view(line).substr(close + 2))) out.push_back(n);
  }
  if (out.empty()) throw Failure("no IAU names in " + file.string());
  return out;
}

std::map<int, std::vector<int>> readBrightStarComponents(const fs::path& file) {
  std::map<int, std::vector<int>> out;
  std::istringstream text(readFile(file));
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // HIP, component, SAO, HD, HR, separated by tabs; empty fields where there is none.
    std::vector<std::string> f;
    std::istringstream s(line);
    for (std::string item; std::getline(s, item, '\t');) f.push_back(item);
    if (f.size() < 5 || f[4].empty()) continue;   // no bright star number
    out[parseInt(f[0])].push_back(parseInt(f[4]));
  }
  if (out.empty()) throw Failure("no bright stars in " + file.string());
  return out;
}

}  // namespace mkdata
