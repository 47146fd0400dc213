// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's rising and setting against PyEphem (data/riseset-reference.txt, written by
// make_riseset_reference.py): stars and the Sun at places in every zone from GMT-10 to
// GMT+12, the events of the local date, each within a minute; a table of the largest
// differences per zone is printed.
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "commands_fixture.h"
#include "vespra/astro/angles.h"
#include "vespra/main/panel/panel.h"
#include "vespra/startup/designation.h"

namespace cmdtest {
namespace {

using namespace vespra;

struct Case {
  std::string body, date;
  float latitude = 0, westLongitude = 0, zone = 0;
  std::string rise, set;   // local clock hours, or ALWAYS / NEVER
};

std::vector<Case> referenceCases() {
  std::ifstream in(std::string(STELLARO_SOURCE_DIR) + "/tests/vespra_commands/data/riseset-reference.txt");
  std::vector<Case> out;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    Case c;
    s >> c.body >> c.latitude >> c.westLongitude >> c.zone >> c.date >> c.rise >> c.set;
    out.push_back(c);
  }
  return out;
}

// The catalog entry that carries a proper name (blanks of the name as underscores).
int entryNamed(std::string name) {
  for (char& ch : name)
    if (ch == '_') ch = ' ';
  for (const NameRecord& n : catalog.names)
    if (n.properName.compare(0, name.size(), name) == 0 && n.catalogIndex > 0) return n.catalogIndex;
  return -1;
}

PanelText panelOf(int index) {
  const DesignationText d = formatDesignation(catalog, int16_t(index));
  std::string name = d.kind > 10 ? nameTables().bodyNames[size_t(d.kind - 10)] : d.text;
  if (d.kind <= 10) name += std::string(10 - std::min<size_t>(10, name.size()), ' ') + d.constellation;
  return objectInfoText(name, catalog.rightAscension[size_t(index)], arcsin(catalog.sinDeclination[size_t(index)]),
                        int16_t(catalog.magnitude(index)), int16_t(d.kind), catalog.colourCode[size_t(index)]);
}

// Minutes between a shown " HH:MM" and the reference's hours; an event within minutes of
// midnight may be the one a sidereal day later (the first after midnight by a hair).
double minutesOff(const std::string& shown, double reference) {
  const double hours = std::stoi(shown.substr(1, 2)) + std::stoi(shown.substr(4, 2)) / 60.0;
  double d = std::fabs(hours - reference) * 60;
  constexpr double siderealDay = 23.9344696;
  if (reference < 0.1) d = std::min(d, std::fabs(hours - reference - siderealDay) * 60);
  if (reference > 23.9) d = std::min(d, std::fabs(hours - reference + siderealDay) * 60);
  return d;
}

class RiseSet : public Commands {};

TEST_F(RiseSet, WithinAMinuteOfPyEphemInEveryZone) {
  start();
  const std::vector<Case> cases = referenceCases();
  ASSERT_GT(cases.size(), 1000u);
  ObserverSettings& o = observerSettings;
  std::map<float, double> worstByZone;
  std::string lastInstant;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body + " " + c.date + " zone " + std::to_string(c.zone) + " latitude " + std::to_string(c.latitude));
    o.date = c.date + " ";
    o.localTime = 12.0f;
    o.zoneOffset = c.zone;
    o.latitude = c.latitude;
    o.longitude = c.westLongitude;
    const Instant now = currentInstant(o);
    const std::string instant = o.date + std::to_string(c.zone) + std::to_string(c.latitude);
    if (instant != lastInstant) {
      int16_t mode = 0;
      computeSolarSystem(now.dayNumber, now.gst, mode);
      moveStarsTo(now.dayNumber);
      lastInstant = instant;
    }
    const int index = c.body == "SUN" ? catalog.slot(9) : entryNamed(c.body);
    ASSERT_GE(index, 0);
    const PanelText t = panelOf(index);
    const std::string rise = t.rows[7].substr(7), set = t.rows[8].substr(7);
    if (c.rise == "ALWAYS" || c.rise == "NEVER") {
      const bool up = c.rise == "ALWAYS";
      EXPECT_EQ(rise, up ? "Always" : " Never");
      EXPECT_EQ(set, up ? " Never" : "Always");
      continue;
    }
    double& worst = worstByZone[c.zone];
    for (const auto& [shown, reference] : {std::pair{rise, c.rise}, std::pair{set, c.set}}) {
      ASSERT_EQ(shown.size(), 6u) << shown;
      const double d = minutesOff(shown, std::stod(reference));
      EXPECT_LE(d, 1.0) << shown << " against " << reference;
      worst = std::max(worst, d);
    }
  }
  std::printf("Rising and setting against PyEphem, largest difference (minutes of the shown HH:MM)\n| zone |");
  for (const auto& [zone, worst] : worstByZone) std::printf(" %+g |", zone);
  std::printf("\n| largest |");
  for (const auto& [zone, worst] : worstByZone) std::printf(" %.2f |", worst);
  std::printf("\n");
}

}  // namespace
}  // namespace cmdtest
