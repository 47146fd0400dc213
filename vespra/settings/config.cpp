// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/settings/config.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "vespra/astro/angles.h"
#include "vespra/astro/clocktime.h"
#include "vespra/console/support.h"
#include "vespra/diskio/diskopen.h"
#include "vespra/platform/basictext.h"
#include "vespra/settings/location.h"
#include "vespra/settings/statusframe.h"
#include "vespra/settings/timeentry.h"

namespace vespra {

namespace {

constexpr int kConfigFile = 13;
constexpr size_t kCityWidth = 33, kZoneWidth = 8;
// The packed limits of the latitude and longitude entries.
constexpr double kLatitudeLimit = 89.5959, kLongitudeLimit = 179.5959;

bool digit(char c) { return c >= '0' && c <= '9'; }

// The reading side: each value item by item, in file order.
class ConfigReader {
 public:
  explicit ConfigReader(Platform& p) : p_(p) {}

  // A finite number, or false (missing item, or one too large for any value).
  bool number(double& value) {
    std::string item;
    if (!p_.readItem(kConfigFile, item)) return false;
    value = configNumber(item);
    return std::isfinite(value);
  }
  void angle(float& degrees, double limit) {
    double v = 0;
    if (number(v)) degrees = packedAngleToDegrees(float(std::fmin(std::fmax(v, -limit), limit)));
  }
  void flag(int16_t& f) {
    double v = 0;
    if (number(v)) f = v != 0 ? int16_t(-1) : int16_t(0);
  }
  // A text item that has a line of its own: an empty line is an empty item, so that the
  // values after it stay on their lines (an item reader would skip to the next line).
  bool textLine(std::string& s, size_t width) {
    std::string item;
    if (!p_.readLine(kConfigFile, item)) return false;
    item.erase(0, std::min(item.size(), item.find_first_not_of(' ')));
    if (!item.empty() && item[0] == '"') item = item.substr(1, item.find('"', 1) - 1);
    // Kept as a save will give it back to the next load. The save writes the item without
    // quotes, so that load takes it only up to a comma, skips the blanks before it (which
    // is what a control character reads as) and would take a quote in front as the start
    // of a quoted item.
    s = printable(item.substr(0, std::min(width, item.find(','))));
    s.erase(0, std::min(s.size(), s.find_first_not_of(" \"")));
    return true;
  }
  bool line(std::string& s, size_t width) {
    std::string item;
    if (!p_.readLine(kConfigFile, item)) return false;
    s = printable(item.substr(0, width));
    return true;
  }

 private:
  Platform& p_;
};

void readConfig(ObserverSettings& o, DisplayOptions& d) {
  ConfigReader in(platform());
  in.line(o.city, kCityWidth);
  in.angle(o.latitude, kLatitudeLimit);
  in.angle(o.longitude, kLongitudeLimit);
  in.textLine(o.zoneName, kZoneWidth);
  // An empty zone line, or a file that ends before it (no zone in force on a first start),
  // is universal time.
  if (o.zoneName.empty()) o.zoneName = "GMT";
  double offset = 0;
  if (in.number(offset) && std::fabs(offset) <= 12) {
    o.zoneOffset = float(offset);
  } else if (!o.zoneName.empty()) {
    // No usable offset: the zone's own, or universal time.
    o.zoneOffset = lookupZoneOffset(o.zoneName);
    if (o.zoneOffset == kNoZone) {
      o.zoneName = "GMT";
      o.zoneOffset = 0;
    }
  }
  in.flag(d.showLines);
  in.flag(d.showDeepSky);
  in.flag(d.showPlanets);
  in.flag(d.showTags);
  in.flag(d.showLabels);
  in.flag(o.daylightTime);
  double v = 0;
  if (in.number(v)) d.printerType = v == 1 ? int16_t(1) : int16_t(2);
  if (in.number(v)) {
    const double colour = std::nearbyint(v);
    d.lineColour = colour >= 1 && colour <= 8 ? int16_t(colour) : int16_t(8);
  }
}

std::string configText(const ObserverSettings& o, const DisplayOptions& d) {
  std::string out;
  auto line = [&](const std::string& s) { out += s + "\r\n"; };
  auto number = [&](float v) { line(numberText(v)); };
  line(o.city);
  number(packAngle(o.latitude));
  number(packAngle(o.longitude));
  line(o.zoneName);
  number(o.zoneOffset);
  for (int16_t v : {d.showLines, d.showDeepSky, d.showPlanets, d.showTags, d.showLabels,
                    o.daylightTime, d.printerType, d.lineColour})
    number(float(v));
  return out;
}

std::string inFolder(std::string folder) {
  if (folder.empty()) return {};
  if (folder.back() != '\\') folder += '\\';
  return folder + std::string(kConfigFileName);
}

}  // namespace

std::string ownConfigFile() {
  Platform& p = platform();
  const std::string settings = inFolder(p.settingsFolder());
  if (!settings.empty() && p.exists(settings)) return settings;
  // Started from the desktop's menu, an earlier save may have gone to the current folder.
  const std::string current = inFolder(p.currentDirectory());
  return p.exists(current) ? current : std::string();
}

double configNumber(std::string_view item) {
  size_t i = item.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0.0;
  const size_t first = i + (item[i] == '-' || item[i] == '+' ? 1 : 0);
  if (first >= item.size() || !(digit(item[first]) || item[first] == '.')) return 0.0;
  // Only the characters of a decimal number: strtod would also take "0x1A" or "inf".
  std::string number;
  for (; i < item.size() && std::string_view("0123456789.+-EeDd").find(item[i]) != std::string_view::npos; ++i)
    number += item[i] == 'D' || item[i] == 'd' ? 'E' : item[i];
  return std::strtod(number.c_str(), nullptr);
}

bool transferConfig(int16_t direction, ObserverSettings& o, DisplayOptions& d) {
  Platform& p = platform();
  if (direction < 0) {
    // The user's own, else (a name without a folder) the one in the data folder.
    std::string name = ownConfigFile();
    if (name.empty()) name = std::string(kConfigFileName);
    if (!diskOpen(kProgramDisk1, name, kConfigFile, kOpenRead)) return false;
    readConfig(o, d);
    p.close(kConfigFile);
    return true;
  }
  const std::string text = configText(o, d);
  const std::string settings = inFolder(p.settingsFolder());
  const std::string name = settings.empty() ? std::string(kConfigFileName) : settings;
  for (;;) {
    // The desktop's configuration folder is made by the first save.
    if (!settings.empty()) p.makeSettingsFolder();
    if (!diskOpen(kProgramDisk1, name, kConfigFile, kOpenWrite)) return false;
    p.write(kConfigFile, text);
    // The new file replaces the old one only here; a failure keeps the old one whole.
    if (p.close(kConfigFile)) return true;
    if (!diskWriteFailed(kProgramDisk1, name)) return false;
  }
}

void configDialogue(int16_t& reloaded, ObserverSettings& o, DisplayOptions& d) {
  Platform& p = platform();
  reloaded = 0;
  clearEntryPanel();
  const std::string rule(7, char(196));
  p.locate(16, 34);
  p.print("  " + rule + " Stellaro Configuration " + rule);
  p.locate(17, 34);
  p.print("  Location - Time Zone - Display Options");
  const std::vector<std::string> items = {"Load configuration", "Save configuration"};
  int16_t sel = 1;
  if (!selectMenu(items, 2, sel,
      {.topRow = 19, .bottomRow = 20, .leftCol = 36, .colWidth = 19})) return;
  if (sel == 2) {
    transferConfig(kWriteConfig, o, d);
  } else if (transferConfig(kReadConfig, o, d)) {
    reloaded = -1;
  }
}

}  // namespace vespra
