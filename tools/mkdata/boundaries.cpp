// SPDX-License-Identifier: GPL-3.0-or-later
// The constellation of a position, from the boundary polygons of kstars-data (J2000, right
// ascension in hours, declination in degrees). The polygons are dense (about a degree between
// points), so a plane test in right ascension and declination is accurate enough; the polar
// ones run through the pole explicitly. A polygon may stray below 0h or above 24h, so the
// test is tried with the right ascension shifted by a day either way.
#include <sstream>

#include "tools/mkdata/mkdata.h"
#include "vespra/console/names.h"

namespace mkdata {

namespace {

// Full names in the order of the constellation table; Serpens comes in two parts.
constexpr const char* kFullNames[88] = {
    "Andromeda", "Antlia", "Apus", "Aquarius", "Aquila", "Ara", "Aries", "Auriga", "Bootes",
    "Caelum", "Camelopardalis", "Cancer", "Canes Venatici", "Canis Major", "Canis Minor",
    "Capricornus", "Carina", "Cassiopeia", "Centaurus", "Cepheus", "Cetus", "Chamaeleon",
    "Circinus", "Columba", "Coma Berenices", "Corona Australis", "Corona Borealis", "Corvus",
    "Crater", "Crux", "Cygnus", "Delphinus", "Dorado", "Draco", "Equuleus", "Eridanus", "Fornax",
    "Gemini", "Grus", "Hercules", "Horologium", "Hydra", "Hydrus", "Indus", "Lacerta", "Leo",
    "Leo Minor", "Lepus", "Libra", "Lupus", "Lynx", "Lyra", "Mensa", "Microscopium", "Monoceros",
    "Musca", "Norma", "Octans", "Ophiuchus", "Orion", "Pavo", "Pegasus", "Perseus", "Phoenix",
    "Pictor", "Pisces", "Piscis Austrinus", "Puppis", "Pyxis", "Reticulum", "Sagitta",
    "Sagittarius", "Scorpius", "Sculptor", "Scutum", "Serpens", "Sextans", "Taurus",
    "Telescopium", "Triangulum", "Triangulum Australe", "Tucana", "Ursa Major", "Ursa Minor",
    "Vela", "Virgo", "Volans", "Vulpecula"};

int numberOfName(std::string name) {
  if (name == "Serpens Caput" || name == "Serpens Cauda") name = "Serpens";
  for (int h = 0; h < 88; ++h)
    if (name == kFullNames[h]) return h + 1;
  throw Failure("unknown constellation in the boundaries: " + name);
}

bool inside(const std::vector<std::pair<double, double>>& p, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    const auto [xi, yi] = p[i];
    const auto [xj, yj] = p[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

}  // namespace

Boundaries::Boundaries(const fs::path& file) {
  std::istringstream s(readFile(file));
  std::string line;
  while (std::getline(s, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line[0] == ':') {
      polygons_.push_back({numberOfName(line.substr(1)), {}});
      continue;
    }
    if (polygons_.empty()) throw Failure("boundary point before any constellation");
    std::istringstream l(line);
    std::string ra, dec;
    l >> ra >> dec;
    polygons_.back().points.emplace_back(parseDouble(ra), parseDouble(dec));
  }
  if (polygons_.size() != 89) throw Failure("expected 89 boundary polygons");
}

int Boundaries::constellationAt(double raHours, double decDegrees) const {
  for (const Polygon& p : polygons_)
    for (double shift : {0.0, -24.0, 24.0})
      if (inside(p.points, raHours + shift, decDegrees)) return p.number;
  return 0;
}

}  // namespace mkdata
