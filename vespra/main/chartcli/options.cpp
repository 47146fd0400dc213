// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/chartcli/options.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>

#include "vespra/astro/angles.h"
#include "vespra/astro/clocktime.h"
#include "vespra/settings/timeentry.h"

namespace vespra {

namespace {

// Turns the command-line arguments into ChartOptions, or into the message for the first one that
// does not fit. parseChartOptions looks each name up in two tables, one of options with a value
// and one of plain switches, and runs the action found there. The readers check the form of a
// value and convert it, throwing BadValue, which the loop catches and puts behind the option's
// name. What depends on the clock or the catalog, such as whether a date or an object exists, is
// not decided here.
std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The whole text has to fit, so the patterns need no anchors.
bool matches(const std::string& text, const char* pattern) {
  return std::regex_match(text, std::regex(pattern));
}

// A plain decimal number, nothing before or after it.
std::optional<double> decimal(const std::string& text) {
  // The pattern comes first because strtod alone would also take leading spaces, exponents,
  // hexadecimal and "inf", and would ignore trailing text. "5." and ".5" pass, a lone "." does
  // not.
  if (!matches(text, R"([+-]?(\d+\.?\d*|\.\d+))")) return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

// Thrown by the readers of values with the message the user gets.
struct BadValue {
  std::string message;
};

// The date as the status screen's "D" entry takes it. An ISO date (astronomical years: 0 is
// 1 B.C., -43 is 44 B.C.) is turned into that form; whether the date exists and lies in the
// calendar's span is the entry's own test, made once the clock gives today.
std::string dateText(const std::string& text) {
  const std::string t = upper(text);
  std::smatch m;
  // The year needs a sign or at least three digits, which keeps 12-25-1990 out of this branch: its
  // first group has only two digits and is a month.
  if (std::regex_match(t, m, std::regex(R"(([+-]\d+|\d{3,})-(\d{1,2})-(\d{1,2}))"))) {
    const long year = std::strtol(m[1].str().c_str(), nullptr, 10);
    // strtol stops at the limits of long for a longer row of digits, so this test catches those
    // too, and 1 - year below cannot overflow.
    if (year > 99999 || year < -99999) throw BadValue{"not a date of the calendar"};
    // There is no year 0 in the B.C. count, hence the 1: -43-03-15 becomes 03-15-0044B, year 0
    // becomes 0001B, and 800-12-25 becomes 12-25-0800.
    const std::string shown = std::to_string(year > 0 ? year : 1 - year);
    return m[2].str() + "-" + m[3].str() + "-" + std::string(shown.size() < 4 ? 4 - shown.size() : 0, '0') +
           shown + (year > 0 ? "" : "B");
  }
  if (matches(t, R"(\d{1,2}[-/]\d{1,2}[-/]\d{1,4}B?|[+-]\d+)")) return t;
  throw BadValue{"not a date: MM-DD-YYYY (B for B.C.), YYYY-MM-DD, or +N or -N days"};
}

// Checks only the form and passes the text on unchanged; the hours and minutes are not compared
// with a range here.
std::string timeText(const std::string& text) {
  if (matches(text, R"(\d{1,2}:\d{1,2}(:\d{1,2})?|\d{1,2}(\.\d*)?|[+-]\d+)")) return text;
  throw BadValue{"not a time: HH:MM or HH:MM:SS, HH.hhhh, or +N or -N minutes"};
}

// A zone of the "Z" entry: a name of its table, GMT, or GMT with an offset of up to 12 hours.
std::string zoneText(const std::string& text) {
  const std::string z = upper(text);
  const float offset = lookupZoneOffset(z);
  const bool named = z.size() == 3 && offset != kNoZone;
  // The prefix test comes before substr(3), which needs at least three characters. Eight
  // characters leave five for the offset, so GMT+5.75 just fits.
  const bool gmt = z.rfind("GMT", 0) == 0 && z.size() <= 8 && (z.size() == 3 || decimal(z.substr(3))) &&
                   offset != kNoZone;
  if (named || gmt) return z;
  throw BadValue{"not a time zone: EST, EDT, CST, CDT, MST, MDT, PST, PDT, HST, GMT, or GMT+x or GMT-x "
                 "(up to 12 hours)"};
}

// A latitude or longitude as the status screen takes it, +-DD.MMSS (west positive), or
// decimal degrees followed by N or S, W or E. The limits are the entry's: 89 (179) degrees,
// 59 minutes and 59 seconds either way.
float angleDegrees(const std::string& text, bool latitude) {
  // Packed as degrees, then two digits each of minutes and seconds: 89.5959 is 89 degrees 59
  // minutes 59 seconds.
  const float packedLimit = latitude ? 89.5959f : 179.5959f;
  const std::string t = upper(text);
  const std::string hemispheres = latitude ? "NS" : "WE";
  const char* form = latitude ? "+DD.MMSS (north positive) or decimal degrees with N or S"
                              : "+DDD.MMSS (west positive) or decimal degrees with W or E";
  std::string message = std::string("not a ") + (latitude ? "latitude" : "longitude") + ": " + form;
  // A closing hemisphere letter marks decimal degrees. The letter gives the sign, so a written one
  // is refused: 33.5S is -33.5 and 118.25W is +118.25, while -33.5S is an error.
  if (!t.empty() && hemispheres.find(t.back()) != std::string::npos) {
    const std::string number = t.substr(0, t.size() - 1);
    const std::optional<double> v = number.empty() || number[0] == '+' || number[0] == '-' ? std::nullopt
                                                                                           : decimal(number);
    // The value is in decimal degrees here, so the packed limit is converted before the
    // comparison; for a latitude it is about 89.9997.
    if (!v || float(*v) > packedAngleToDegrees(packedLimit)) throw BadValue{message};
    return t.back() == hemispheres[0] ? float(*v) : -float(*v);
  }
  const std::optional<double> v = decimal(t);
  // Here value and limit are both still packed and compare directly. 34.03 passes and is then read
  // as 34 degrees 3 minutes, 34.05 degrees.
  if (!v || std::fabs(float(*v)) > packedLimit) throw BadValue{message};
  return packedAngleToDegrees(float(*v));
}

// "RA,DEC": hours as HH:MM[:SS] or decimal, degrees as +-DD:MM[:SS] or decimal.
ChartOptions::RaDec raDec(const std::string& text) {
  const std::string message = "not a place: RA,DEC with RA HH:MM[:SS] or hours, DEC +DD:MM[:SS] or degrees";
  const size_t comma = text.find(',');
  if (comma == std::string::npos) throw BadValue{message};
  auto sexagesimal = [](const std::string& t, bool signedValue) -> std::optional<double> {
    // A right ascension takes no sign in either form, which is why the range test below needs no
    // lower limit for it.
    if (!signedValue && !t.empty() && (t[0] == '+' || t[0] == '-')) return std::nullopt;
    std::smatch m;
    // Text without this colon form falls through to a plain decimal number. Spaces fit neither
    // pattern, so one after the comma is refused.
    if (!std::regex_match(t, m, std::regex(R"(([+-]?)(\d+):(\d{1,2})(:(\d{1,2}(\.\d*)?))?)"))) return decimal(t);
    const double minutes = std::strtod(m[3].str().c_str(), nullptr);
    const double seconds = m[5].matched ? std::strtod(m[5].str().c_str(), nullptr) : 0;
    if (minutes >= 60 || seconds >= 60) return std::nullopt;
    // 5:30:36 gives 5 + 0.5 + 0.01, that is 5.51.
    const double v = std::strtod(m[2].str().c_str(), nullptr) + minutes / 60 + seconds / 3600;
    // The sign is read from the text and not from the number, as -0:30 has zero whole degrees and
    // would otherwise lose its minus; it gives -0.5.
    return m[1].str() == "-" ? -v : v;
  };
  const std::optional<double> ra = sexagesimal(text.substr(0, comma), false);
  const std::optional<double> dec = sexagesimal(text.substr(comma + 1), true);
  // 24 hours is refused, since it would be 0 again, while both poles at 90 degrees are allowed.
  if (!ra || !dec || *ra >= 24 || std::fabs(*dec) > 90) throw BadValue{message};
  return {float(*ra), float(*dec)};
}

float fieldWidth(const std::string& text) {
  // At most three digits reach atoi, so it cannot overflow; the range then refuses 0 and 271, and
  // the pattern refuses 12.5.
  if (!matches(text, R"(\d{1,3})") || std::atoi(text.c_str()) < 1 || std::atoi(text.c_str()) > 270)
    throw BadValue{"not a field: a whole number of degrees from 1 to 270"};
  return float(std::atoi(text.c_str()));
}

// The magnitude limit as the "M" command makes it: tenths as the single-precision product
// gives them.
int16_t magnitudeTenths(const std::string& text) {
  const std::optional<double> v = decimal(text);
  if (!v || *v < 0 || *v > 20) throw BadValue{"not a magnitude limit: 0 to 20"};
  // Further decimals are cut off, not rounded: 5.57 becomes 55. The limit of 20 gives 200.
  return int16_t(std::floor(float(*v) * 10.0f));
}

int16_t colourNumber(const std::string& text) {
  if (!matches(text, "[1-8]")) throw BadValue{"not a colour: 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 white, 8 grey"};
  // The pattern has let through exactly one digit from 1 to 8, so the subtraction is its value.
  return int16_t(text[0] - '0');
}

// Returns the name in upper case, the form startProgram puts behind the slash of the DOS switch.
std::string adapterName(const std::string& text) {
  const std::string a = upper(text);
  for (const char* name : {"VGA", "EGA", "EGA64", "MCGA", "CGA", "HERC"})
    if (a == name) return a;
  throw BadValue{"not a display mode: vga, ega, ega64, mcga, cga or herc"};
}

// Never returns 0, because chartRun takes a printer type of 0 as a chart that goes to an image.
int16_t printerKind(const std::string& text) {
  const std::string k = upper(text);
  if (k == "EPSON") return 1;
  if (k == "LASER") return 2;
  throw BadValue{"not a printer: epson (dot matrix) or laser (LaserJet)"};
}

// A name of at most the 13 characters Find's field takes (and a constellation after it).
std::string objectName(const std::string& text) {
  // 17 is the 13 characters of the name and four for the constellation. Only the total is checked
  // here, not how it is divided.
  if (text.empty() || text.size() > 17) throw BadValue{"not an object name: up to 13 characters, as Find takes it"};
  return text;
}

}  // namespace

// A repeated option overwrites the earlier one. When error is set the options may be only partly
// filled, so the caller has to look at error first.
ChartOptionsResult parseChartOptions(const std::vector<std::string>& args) {
  ChartOptionsResult result;
  ChartOptions& o = result.options;
  using Reader = std::function<void(const std::string&)>;
  // The readers write through references to the local result, so both tables are of use only
  // within this call. An option with two spellings has an entry for each, and --date keeps the
  // typed text beside the converted one.
  const std::map<std::string, Reader> valued = {
      {"--date", [&](const std::string& v) { o.date = {v, dateText(v)}; }},
      {"--time", [&](const std::string& v) { o.time = timeText(v); }},
      {"--zone", [&](const std::string& v) { o.zone = zoneText(v); }},
      {"--city", [&](const std::string& v) { o.city = v; }},
      {"--lat", [&](const std::string& v) { o.latitude = angleDegrees(v, true); }},
      {"--lon", [&](const std::string& v) { o.longitude = angleDegrees(v, false); }},
      {"--field", [&](const std::string& v) { o.fieldWidth = fieldWidth(v); }},
      {"--center", [&](const std::string& v) { o.centre = objectName(v); }},
      {"--center-radec", [&](const std::string& v) { o.centreRaDec = raDec(v); }},
      {"--mag", [&](const std::string& v) { o.magnitudeLimit = magnitudeTenths(v); }},
      {"--colours", [&](const std::string& v) { o.lineColour = colourNumber(v); }},
      {"--colors", [&](const std::string& v) { o.lineColour = colourNumber(v); }},
      {"--mode", [&](const std::string& v) { o.adapter = adapterName(v); }},
      {"-o", [&](const std::string& v) { o.output = v; }},
      {"--output", [&](const std::string& v) { o.output = v; }},
      {"--print", [&](const std::string& v) { o.printerType = printerKind(v); }},
      {"--info", [&](const std::string& v) { o.info = objectName(v); }},
  };
  // On is -1 and off is 0, and each pair writes the same field, so the later of --lines and
  // --no-lines wins.
  const std::map<std::string, std::function<void()>> switches = {
      {"--chart", [] {}},
      {"--overhead", [&] { o.overhead = true; }},
      {"--lap", [&] { o.laptop = true; }},
      {"--daylight", [&] { o.daylightTime = -1; }},
      {"--no-daylight", [&] { o.daylightTime = 0; }},
      {"--lines", [&] { o.showLines = -1; }},
      {"--no-lines", [&] { o.showLines = 0; }},
      {"--dso", [&] { o.showDeepSky = -1; }},
      {"--no-dso", [&] { o.showDeepSky = 0; }},
      {"--planets", [&] { o.showPlanets = -1; }},
      {"--no-planets", [&] { o.showPlanets = 0; }},
      {"--tags", [&] { o.showTags = -1; }},
      {"--no-tags", [&] { o.showTags = 0; }},
      {"--labels", [&] { o.showLabels = -1; }},
      {"--no-labels", [&] { o.showLabels = 0; }},
      {"--help", [&] { o.help = true; }},
  };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool hasValue = false;
    // Only names with two dashes are split, at the first equals sign: --output=a=b gives the value
    // a=b, while -o=x stays whole and ends as an unknown option.
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    // A switch written with a value is not taken here and is not in the other table either, so
    // --lines=1 is reported as unknown.
    if (const auto s = switches.find(name); s != switches.end() && !hasValue) {
      s->second();
      continue;
    }
    const auto r = valued.find(name);
    if (r == valued.end()) {
      result.error = (name.rfind('-', 0) == 0 ? "unknown option " : "unexpected argument ") + args[i] +
                     " (vespra --help lists the options)";
      return result;
    }
    if (!hasValue) {
      // A following argument with two dashes is the next option, so the value is missing. One dash
      // is let through, because -5 days, a negative latitude and - for standard output are values.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        result.error = name + ": a value is missing";
        return result;
      }
      // Moves past the value, so that the loop does not read it as an option.
      value = args[++i];
    }
    try {
      r->second(value);
    } catch (const BadValue& bad) {
      result.error = name + " " + value + ": " + bad.message;
      return result;
    }
  }

  // Checked after the loop because the options may come in any order. The second test keeps the
  // panel text from being mixed into the PNG on standard output.
  const int centres = int(o.centre.has_value()) + int(o.centreRaDec.has_value()) + int(o.overhead);
  if (centres > 1)
    result.error = "--center, --center-radec and --overhead each choose the centre: give one of them";
  else if (o.info && o.output == "-")
    result.error = "--info and -o - both write to standard output: give -o a file";
  return result;
}

// The text is a string literal, so the caller has nothing to free. It repeats names, ranges and
// defaults by hand and has to be changed along with the tables and readers above; the second
// spellings --colors and --output are accepted but not listed.
const char* chartUsage() {
  return "  --chart [OPTION...]\n"
         "                  draw the sky without a window, into a PNG file or onto the\n"
         "                  printer; what is not given is what a first start takes:\n"
         "    --date MM-DD-YYYY[B] | YYYY-MM-DD | +N | -N\n"
         "                  the local date (B for B.C.; ISO years count 0 as 1 B.C.;\n"
         "                  N days from today); default today\n"
         "    --time HH:MM[:SS] | HH.hhhh | +N | -N\n"
         "                  the local time (N minutes from now); default now\n"
         "    --zone EST|EDT|CST|CDT|MST|MDT|PST|PDT|HST|GMT|GMT+x|GMT-x\n"
         "    --daylight, --no-daylight   U.S. daylight time for the zone of a city\n"
         "    --city NAME     the first city of CITIES.DB whose name begins with NAME\n"
         "    --lat +DD.MMSS | DD.ddN | DD.ddS\n"
         "    --lon +DDD.MMSS | DDD.ddW | DDD.ddE   (west positive)\n"
         "    --field DEG     the field, 1 to 270 degrees (default 180)\n"
         "    --center NAME   centre on what Find takes: SIRIUS, M31, JUPITER, \"47 TUC\"\n"
         "    --center-radec HH:MM[:SS],+DD:MM[:SS]   centre on a place of date\n"
         "    --overhead      centre on the zenith (the default)\n"
         "    --mag LIMIT     the faintest magnitude shown, 0 to 20\n"
         "    --lines --dso --planets --tags --labels, --no-lines --no-dso ...\n"
         "    --colours N     lines, tags and cursor: 1 blue ... 4 red ... 8 grey\n"
         "    --mode vga|ega|ega64|mcga|cga|herc, --lap   the display mode\n"
         "    -o FILE         the chart as a PNG, - for standard output (default: a new\n"
         "                    vespra-chart-NNN.png here)\n"
         "    --print epson|laser\n"
         "                    the printed star map: into -o FILE as a PNG page, or else\n"
         "                    through the printer port (PC_PRINTER)\n"
         "    --info NAME     the object panel's lines as text (no chart without -o or\n"
         "                    --print)\n"
         "                  A wrong value ends with status 64.\n";
}

}  // namespace vespra
