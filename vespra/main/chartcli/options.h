// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options of "vespra --chart": what a user types on the command line for a chart, read
// and checked as far as that can be done without the catalog and the clock. Each value keeps
// the form the program's own entries take (dates and times as typed on the status screen,
// names as the "L" entry and Find take them); an option not given is left empty, so that the
// chart keeps what a first start would have.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vespra {

struct ChartOptions {
  // The instant.
  struct Date {
    std::string typed;
    std::string entry;   // as the "D" entry takes it (an ISO date turned into that form)
  };
  std::optional<Date> date;
  std::optional<std::string> time;   // as the "T" entry takes it
  std::optional<std::string> zone;   // a zone name of the "Z" entry, in capitals
  std::optional<int16_t> daylightTime;

  // The place.
  std::optional<std::string> city;                 // the beginning of a CITIES.DB name
  std::optional<float> latitude, longitude;        // degrees, north and west positive

  // The view.
  std::optional<float> fieldWidth;                 // degrees, a whole number 1-270
  std::optional<std::string> centre;               // a name as Find takes it
  struct RaDec {
    float hours = 0, degrees = 0;                  // of date
  };
  std::optional<RaDec> centreRaDec;
  bool overhead = false;
  std::optional<int16_t> magnitudeLimit;           // tenths, 0-200
  std::optional<int16_t> showLines, showDeepSky, showPlanets, showTags, showLabels;
  std::optional<int16_t> lineColour;               // 1-8
  std::string adapter;                             // --mode: vga, ega, ega64, mcga, cga, herc
  bool laptop = false;                             // --lap

  // The output.
  std::optional<std::string> output;               // -o: a file, or "-" for standard output
  int16_t printerType = 0;                         // --print: 0 none, 1 Epson/IBM, 2 LaserJet
  std::optional<std::string> info;                 // --info: a name as Find takes it
  bool help = false;

  // Whether a chart is drawn at all: not for --info alone.
  bool drawsChart() const { return !info || output || printerType != 0; }
};

struct ChartOptionsResult {
  ChartOptions options;
  std::string error;   // the first value that does not fit, as the user is told; "" when none
};

// The arguments after "--chart" (or from "--info" on). "--name value" and "--name=value".
ChartOptionsResult parseChartOptions(const std::vector<std::string>& args);

// The options' lines of --help.
const char* chartUsage();

}  // namespace vespra
