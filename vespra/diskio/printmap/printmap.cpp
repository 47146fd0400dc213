// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/diskio/printmap/printmap.h"

#include <cstdint>
#include <string>
#include <vector>

#include "vespra/astro/clocktime.h"
#include "vespra/console/keyscan.h"
#include "vespra/console/support.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// How each display mode goes onto the paper. A doubled mode has 200 lines and prints every
// screen row twice as wide.
struct MapGeometry {
  int16_t mode, maxY, maxX, lineSpacing;   // line spacing in 1/216 inch
  bool doubled;
};
constexpr MapGeometry kGeometry[] = {
    {12, 479, 639, 24, false},
    {9, 349, 639, 22, false},
    {8, 199, 639, 24, true},
    {2, 199, 639, 24, true},
    {3, 347, 719, 18, false},
};

constexpr uint8_t kWeight[8] = {128, 64, 32, 16, 8, 4, 2, 1};   // the first pixel on the top pin
constexpr char kEsc = 27;
const std::string kLineEnd = "\r\n";

const MapGeometry& geometryOf(int16_t mode) {
  for (const MapGeometry& g : kGeometry)
    if (g.mode == mode) return g;
  return kGeometry[0];
}

bool pixelSet(Platform& p, int x, int y) { return p.point(x, y) > 0; }

std::string withoutTrailingBlanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool escapePressed() { return getKey(-1) == "\x1B"; }

// One strip of the dot-matrix map: the screen columns x ... x + strip, down the paper.
std::string epsonStrip(Platform& p, const MapGeometry& g, int x, int strip) {
  const int count = (g.maxY + 1) * (g.doubled ? 2 : 1);
  std::string out{kEsc, 'K', char(count % 256), char(count / 256)};
  for (int y = g.maxY; y >= 0; --y) {
    int b = 0;
    for (int k = strip; k >= 0; --k)
      if (pixelSet(p, x + k, y)) b += kWeight[k];
    // 11, 12 and 13 print as 10.
    if (b == 11 || b == 12 || b == 13) b = 10;
    out += char(b);
    if (g.doubled) out += char(b);
  }
  return out + kLineEnd;
}

// One raster row of the laser map: screen column x, bottom row first, after a blank margin.
std::string laserRow(Platform& p, const MapGeometry& g, int x) {
  const int perByte = g.doubled ? 4 : 8;
  std::string row(8, '\0');
  for (int y = g.maxY; y >= 0; y -= perByte) {
    int b = 0;
    for (int k = perByte - 1; k >= 0; --k) {
      if (!pixelSet(p, x, y - k)) continue;
      b += g.doubled ? kWeight[2 * k + 1] + kWeight[2 * k] : kWeight[k];
    }
    row += char(b);
  }
  return std::string{kEsc, '*', 'b'} + std::to_string(row.size()) + "W" + row;
}

// Where the built-in printer put the map, under "Star map done.": the first page's file
// (the name alone where the path would not fit the box) and how many pages there are.
std::string pagesLine(const std::vector<std::string>& pages) {
  constexpr size_t kWidest = 72;
  if (pages.empty()) return {};
  const std::string count = pages.size() > 1 ? " (" + std::to_string(pages.size()) + " pages)" : "";
  std::string file = pages.front();
  if (file.size() + count.size() > kWidest) file = file.substr(file.find_last_of('/') + 1);
  return (file + count).substr(0, kWidest);
}

}  // namespace

void composeStarMap(const std::string& city, const std::string& date, float localTime,
                    const std::string& zoneName, const MapSend& send, const MapStop& stop) {
  Platform& p = platform();
  bool ok = true;
  auto put = [&](const std::string& bytes) {
    if (!send(bytes)) ok = false;
  };
  const std::string rule(27, '-');
  put(rule + " Stellaro 3.0 SkyPlot " + rule + kLineEnd);
  put(withoutTrailingBlanks(city) + " " + date + formatClockTime(localTime) + " " + zoneName + kLineEnd);
  put(kLineEnd + kLineEnd);

  const MapGeometry& g = geometryOf(viewState.configuredMode);
  put(std::string{kEsc, '3', char(g.lineSpacing)});
  int x = 0, strip = 7;
  if (displayOptions.printerType == 1) {
    for (;;) {
      const bool stopped = stop();
      if (x >= g.maxX || stopped || !ok) break;
      // From column 344 the Hercules map goes six columns a strip, on the top six pins.
      if (g.mode == 3 && x == 344) strip = 5;
      put(epsonStrip(p, g, x, strip));
      x += strip + 1;
    }
  } else {
    for (;;) {
      const bool stopped = stop();
      if (x > g.maxX || stopped || !ok) break;
      put(std::string{kEsc, '*', 't', '7', '5', 'R', kEsc, '*', 'r', 'A'});
      put(laserRow(p, g, x));
      ++x;
    }
    put(std::string{kEsc, '*', 'r', 'B'});
  }
  if (ok) put("\f");
}

bool sendStarMap(const std::string& city, const std::string& date, float localTime,
                 const std::string& zoneName, const MapStop& stop) {
  Platform& p = platform();
  // The port never breaks lines by itself, so nothing needs setting for a line width.
  bool ok = p.printerOpen();
  if (ok)
    composeStarMap(
        city, date, localTime, zoneName,
        [&](const std::string& bytes) {
          if (!p.printerWrite(bytes)) ok = false;
          return ok;
        },
        stop);
  // The job is only delivered when the port closes (the built-in printer's pages, lp, a
  // print command's exit), so the port closes before the outcome is told.
  if (!p.printerClose()) ok = false;
  return ok;
}

void printMap(const std::string& city, const std::string& date, float localTime,
              const std::string& zoneName) {
  for (;;) {
    const std::string key = messageBox("Press ENTER to print or Esc to abort.", "", "");
    if (key == "\x1B") return;
    if (key == "\r") break;
  }
  if (!sendStarMap(city, date, localTime, zoneName, escapePressed))
    showNote(7);
  else
    messageBox("Star map done.", pagesLine(platform().printedPages()), "");
}

}  // namespace vespra
