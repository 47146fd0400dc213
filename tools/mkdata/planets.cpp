// SPDX-License-Identifier: GPL-3.0-or-later
// PLANETS.DAT: 8 planets x 23 elements as little-endian 32-bit floats.
#include <sstream>

#include "tools/mkdata/mkdata.h"

namespace mkdata {

// Packs a text table of planetary elements into one binary file. Data lines must come in the order
// of kPlanets, because the output holds bare floats and a planet is known only by its position.
// The values gather in memory and are written once the whole table has passed its checks, so a bad
// line leaves no partial file.
void writePlanetFile(const fs::path& elements, const fs::path& outDir, Report& report) {
  static const char* const kPlanets[8] = {"Mercury", "Venus", "Mars", "Jupiter",
                                          "Saturn", "Uranus", "Neptune", "Pluto"};
  std::istringstream s(readFile(elements));
  std::string line, out;
  int planet = 0;
  while (std::getline(s, line)) {
    if (line.empty() || line[0] == '#' || line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream l(line);
    std::string name, value;
    l >> name;
    if (planet >= 8 || name != kPlanets[planet]) throw Failure("planet element line out of order: " + name);
    int count = 0;
    while (l >> value) {
      putFloat(out, float(parseDouble(value)));
      ++count;
    }
    if (count != 23) throw Failure("planet " + name + " has " + std::to_string(count) + " elements");
    ++planet;
  }
  // 8 planets x 23 values x 4 bytes = 736.
  if (planet != 8 || out.size() != 736) throw Failure("planet element table incomplete");
  writeFile(outDir / "PLANETS.DAT", out);
  report.add("PLANETS.DAT: 8 planets, 184 floats, " + std::to_string(out.size()) + " bytes");
}

}  // namespace mkdata
