// SPDX-License-Identifier: GPL-3.0-or-later
// mksolar [kstars data folder] [output folder] [almanac source folder]: writes
// vsop87_terms.h and lunar_terms.h, the coefficient tables of the Sun's, the planets' and the
// Moon's series, from the published tables kstars-data ships; given the unpacked source of
// Debian's astronomical-almanac as well, also pluto_terms.h, Pluto's periodic terms, from its
// plu404.c and gplan.c. Every coefficient is copied as the source writes it; the same
// sources give the same bytes.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The planets as the source names them, the Earth third, with their mean distances (AU)
// by which a distance term is weighed against an angle.
struct Body {
  const char* name;
  double distance;
};
constexpr Body kBodies[] = {{"mercury", 0.387}, {"venus", 0.723},  {"earth", 1.0},
                            {"mars", 1.524},    {"jupiter", 5.203}, {"saturn", 9.537},
                            {"uranus", 19.19},  {"neptune", 30.07}};
constexpr char kCoordinates[] = {'L', 'B', 'R'};
constexpr int kPowers = 6;

// A term is kept where its largest effect over the calendar, A |T|^power with T = 8
// millennia from J2000 (4000 B.C. and A.D. 9999 are 6 and 8 away), reaches 3E-6 rad
// (0.6") or, for a distance, 3E-6 of the body's distance. The terms left out move no
// place by more than some 10" (the sum of the Earth's and a planet's).
constexpr double kFarthestMillennia = 8.0;
constexpr double kSmallest = 3E-6;
// A term's rate enters the light time when A |C| T^power over the body's largest light
// time reaches 1E-8 rad (0.002"): those terms come first in each series.
constexpr double kSmallestOverLightTime = 1E-8;
constexpr double kLightDaysPerAu = 0.0057755183;

struct Term {
  std::string a, b, c;  // as written in the source
  double amplitude, frequency;
};

// A series the source leaves out has no terms, but every body has its series of power 0.
bool readTerms(const std::string& path, bool required, std::vector<Term>& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    if (required) error = "cannot read " + path;
    return !required;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::istringstream w(line);
    Term t;
    std::string extra;
    if (!(w >> t.a)) continue;  // blank line
    if (!(w >> t.b >> t.c) || (w >> extra)) {
      error = path + ":" + std::to_string(number) + ": not three numbers";
      return false;
    }
    char* end = nullptr;
    t.amplitude = std::strtod(t.a.c_str(), &end);
    const bool amplitudeRead = *end == '\0';
    std::strtod(t.b.c_str(), &end);
    const bool phaseRead = *end == '\0';
    t.frequency = std::strtod(t.c.c_str(), &end);
    if (!amplitudeRead || !phaseRead || *end != '\0' || !std::isfinite(t.amplitude) ||
        !std::isfinite(t.frequency)) {
      error = path + ":" + std::to_string(number) + ": not three numbers";
      return false;
    }
    out.push_back(t);
  }
  return true;
}

bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out.flush());
}

bool vsop87(const std::string& source, std::string& text, std::string& error) {
  std::ostringstream terms, series;
  size_t total = 0, read = 0;
  for (const Body& body : kBodies) {
    series << "    {{  // " << body.name << "\n";
    for (char coordinate : kCoordinates) {
      series << "        {{";
      const double scale = coordinate == 'R' ? body.distance : 1.0;
      const double lightTime = (body.distance + 1.0) * kLightDaysPerAu / 365250.0;
      for (int power = 0; power < kPowers; ++power) {
        std::vector<Term> all;
        const std::string path = source + "/" + body.name + "." + coordinate +
                                 std::to_string(power) + ".vsop";
        if (!readTerms(path, power == 0, all, error)) return false;
        read += all.size();
        const double reach = std::pow(kFarthestMillennia, power);
        std::vector<Term> withRate, withoutRate;
        for (const Term& t : all) {
          const double largest = std::fabs(t.amplitude) * reach;
          if (largest < kSmallest * scale) continue;
          const bool rate = largest * std::fabs(t.frequency) * lightTime >= kSmallestOverLightTime * scale;
          (rate ? withRate : withoutRate).push_back(t);
        }
        const size_t first = total;
        withRate.insert(withRate.end(), withoutRate.begin(), withoutRate.end());
        for (const Term& t : withRate) terms << "    {" << t.a << ", " << t.b << ", " << t.c << "},\n";
        total += withRate.size();
        series << "{" << first << ", " << (total - first) << ", " << (total - first - withoutRate.size()) << "}"
               << (power + 1 < kPowers ? ", " : "");
      }
      series << "}},  // " << coordinate << "\n";
    }
    series << "    }},\n";
  }
  std::ostringstream out;
  out << "// SPDX-License-Identifier: GPL-3.0-or-later\n#pragma once\n"
         "// Generated by tools/mksolar from the VSOP87 series of kstars-data (*.vsop): do not edit.\n"
         "// VSOP87B, P. Bretagnon and G. Francou, \"Planetary theories in rectangular and spherical\n"
         "// variables: VSOP87 solutions\", Astronomy and Astrophysics 202, 309 (1988): heliocentric\n"
         "// longitude L, latitude B (radians) and distance R (AU), ecliptic and equinox J2000, as\n"
         "// sum over power k of T^k sum A cos(B + C T), T in millennia of TT from J2000.\n"
         "// Kept: "
      << total << " of the " << read
      << " terms, those whose A 8^k reaches 3E-6 (of the body's distance for R);\n"
         "// in each series first those whose rate enters the light time.\n"
         "#include <array>\n"
         "#include <cstdint>\n\n"
         "namespace vespra::vsop87 {\n\n"
         "struct Term {\n  double a, b, c;\n};\n\n"
         "// The terms of one series: from `first`, `count` of them; the first `withRate` of them\n"
         "// enter the rate.\n"
         "struct Series {\n  uint16_t first, count, withRate;\n};\n\n"
         "inline constexpr int kBodies = 8;  // Mercury, Venus, the Earth, Mars ... Neptune\n"
         "inline constexpr int kPowers = 6;\n\n"
         "inline constexpr std::array<Term, "
      << total << "> kTerms{{\n"
      << terms.str()
      << "}};\n\n"
         "// [body][L, B, R][power]\n"
         "inline constexpr std::array<std::array<std::array<Series, kPowers>, 3>, kBodies> kSeries{{\n"
      << series.str() << "}};\n\n}  // namespace vespra::vsop87\n";
  text = out.str();
  return true;
}

// Meeus's tables 47.A (D M M' F, longitude in 1E-6 degree, distance in 1E-3 km) and 47.B
// (D M M' F, latitude in 1E-6 degree), as kstars-data has them.
bool lunarTable(const std::string& path, size_t columns, std::ostringstream& out, size_t& rows,
                std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  rows = 0;
  while (std::getline(in, line)) {
    std::istringstream w(line);
    std::vector<long> v;
    long x;
    while (w >> x) v.push_back(x);
    if (v.empty()) continue;
    if (v.size() != columns || !w.eof()) {
      error = path + ": a row of " + std::to_string(columns) + " integers expected";
      return false;
    }
    out << "    {";
    for (size_t i = 0; i < columns; ++i) out << v[i] << (i + 1 < columns ? ", " : "");
    out << "},\n";
    ++rows;
  }
  if (rows == 0) {
    error = path + ": empty";
    return false;
  }
  return true;
}

bool lunar(const std::string& source, std::string& text, std::string& error) {
  std::ostringstream lr, b;
  size_t lrRows = 0, bRows = 0;
  if (!lunarTable(source + "/moonLR.dat", 6, lr, lrRows, error)) return false;
  if (!lunarTable(source + "/moonB.dat", 5, b, bRows, error)) return false;
  std::ostringstream out;
  out << "// SPDX-License-Identifier: GPL-3.0-or-later\n#pragma once\n"
         "// Generated by tools/mksolar from kstars-data's moonLR.dat and moonB.dat: do not edit.\n"
         "// The periodic terms of the Moon's longitude, distance and latitude of J. Meeus,\n"
         "// Astronomical Algorithms (2nd ed., 1998), tables 47.A and 47.B, from the ELP-2000/82\n"
         "// lunar theory of M. Chapront-Touze and J. Chapront. Multiples of D, M, M', F, then\n"
         "// sine coefficients of the longitude (1E-6 degree) and cosine coefficients of the\n"
         "// distance (1E-3 km); or of the latitude (1E-6 degree).\n"
         "#include <array>\n"
         "#include <cstdint>\n\n"
         "namespace vespra::lunar {\n\n"
         "struct LongitudeDistanceTerm {\n  int8_t d, m, mm, f;\n  int32_t longitude, distance;\n};\n\n"
         "struct LatitudeTerm {\n  int8_t d, m, mm, f;\n  int32_t latitude;\n};\n\n"
         "inline constexpr std::array<LongitudeDistanceTerm, "
      << lrRows << "> kLongitudeDistance{{\n"
      << lr.str() << "}};\n\ninline constexpr std::array<LatitudeTerm, " << bRows
      << "> kLatitude{{\n"
      << b.str() << "}};\n\n}  // namespace vespra::lunar\n";
  text = out.str();
  return true;
}


// --- Pluto -------------------------------------------------------------------------------

std::string readAll(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return {};
  }
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// C source without its comments.
std::string withoutComments(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "/*") == 0) {
      const size_t end = text.find("*/", i + 2);
      if (end == std::string::npos) break;
      out += ' ';
      i = end + 1;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// The items of the initializer `name[] = { ... };` (or `name = { ... };`), as written, the
// nested braces of a member kept whole.
bool initializer(const std::string& source, const std::string& file, const std::string& name,
                 std::vector<std::string>& items, std::string& error) {
  size_t at = 0;
  for (;;) {
    at = source.find(name, at);
    if (at == std::string::npos) {
      error = file + ": no initializer of " + name;
      return false;
    }
    const bool wordStart = at == 0 || !(std::isalnum(static_cast<unsigned char>(source[at - 1])) ||
                                        source[at - 1] == '_');
    size_t k = at + name.size();
    if (source.compare(k, 2, "[]") == 0) k += 2;
    while (k < source.size() && std::isspace(static_cast<unsigned char>(source[k]))) ++k;
    if (wordStart && k < source.size() && source[k] == '=') {
      at = source.find('{', k);
      break;
    }
    at += name.size();
  }
  if (at == std::string::npos) {
    error = file + ": no initializer of " + name;
    return false;
  }
  int depth = 0;
  std::string item;
  for (size_t i = at; i < source.size(); ++i) {
    const char c = source[i];
    if (c == '{' && depth++ == 0) continue;
    if (c == '}' && --depth == 0) {
      if (!trimmed(item).empty()) items.push_back(trimmed(item));
      return true;
    }
    if (c == ',' && depth == 1) {
      items.push_back(trimmed(item));
      item.clear();
    } else {
      item += c;
    }
  }
  error = file + ": the initializer of " + name + " does not end";
  return false;
}

// A number as the source writes it, or a product of such numbers (the phases' "x * 3600.").
bool number(const std::string& text, double& value) {
  value = 1.0;
  std::istringstream factors(text);
  std::string factor;
  bool any = false;
  while (std::getline(factors, factor, '*')) {
    const std::string f = trimmed(factor);
    char* end = nullptr;
    const double v = std::strtod(f.c_str(), &end);
    if (f.empty() || *end != '\0' || !std::isfinite(v)) return false;
    value *= v;
    any = true;
  }
  return any;
}

bool numbers(const std::vector<std::string>& items, const std::string& what, std::vector<double>& out,
             std::string& error) {
  for (const std::string& item : items) {
    double v;
    if (!number(item, v)) {
      error = what + ": \"" + item + "\" is not a number";
      return false;
    }
    out.push_back(v);
  }
  return true;
}

constexpr int kPlutoArguments = 9;  // the mean longitudes of Mercury ... Pluto
constexpr int kPlutoItemsPerTerm = 3;

// The number after `label` in the file's opening comment, as written.
bool commentNumber(const std::string& text, const std::string& file, const std::string& label,
                   std::string& written, std::string& error) {
  const size_t at = text.find(label);
  if (at == std::string::npos || at > text.find("*/")) {
    error = file + ": no \"" + label + "\" in its opening comment";
    return false;
  }
  std::istringstream w(text.substr(at + label.size()));
  double v;
  if (!(w >> written) || !number(written, v)) {
    error = file + ": \"" + label + "\" is not followed by a number";
    return false;
  }
  return true;
}

bool pluto(const std::string& source, std::string& text, std::string& error) {
  const std::string tablesFile = source + "/plu404.c", argumentsFile = source + "/gplan.c";
  const std::string withComments = readAll(tablesFile, error);
  if (!error.empty()) return false;
  // The span of the fit: its first Julian Day and its records of so many days.
  std::string firstDay, records, recordDays;
  if (!commentNumber(withComments, tablesFile, "First date in file =", firstDay, error) ||
      !commentNumber(withComments, tablesFile, "Number of records =", records, error) ||
      !commentNumber(withComments, tablesFile, "Days per record =", recordDays, error))
    return false;
  const std::string tables = withoutComments(withComments);
  const std::string arguments = withoutComments(readAll(argumentsFile, error));
  if (!error.empty()) return false;
  std::vector<std::string> args, lon, lat, rad, plan, freqs, phases;
  if (!initializer(tables, tablesFile, "args", args, error) ||
      !initializer(tables, tablesFile, "tabl", lon, error) ||
      !initializer(tables, tablesFile, "tabb", lat, error) ||
      !initializer(tables, tablesFile, "tabr", rad, error) ||
      !initializer(tables, tablesFile, "plu404", plan, error) ||
      !initializer(arguments, argumentsFile, "freqs", freqs, error) ||
      !initializer(arguments, argumentsFile, "phases", phases, error))
    return false;
  std::vector<double> a, l, b, r, f, p;
  if (!numbers(args, tablesFile + ": args", a, error) || !numbers(lon, tablesFile + ": tabl", l, error) ||
      !numbers(lat, tablesFile + ": tabb", b, error) || !numbers(rad, tablesFile + ": tabr", r, error) ||
      !numbers(freqs, argumentsFile + ": freqs", f, error) ||
      !numbers(phases, argumentsFile + ": phases", p, error))
    return false;
  if (f.size() != kPlutoArguments || p.size() != kPlutoArguments) {
    error = argumentsFile + ": 9 frequencies and phases expected";
    return false;
  }
  // { arguments, {highest harmonics}, highest power, args, tabl, tabb, tabr, mean distance,
  //   days per unit of time, truncation }
  double distance = 0, days = 0;
  if (plan.size() != 10 || !number(plan[7], distance) || !number(plan[8], days) ||
      !(distance > 0) || !(days > 0)) {
    error = tablesFile + ": the table description plu404 is not as expected";
    return false;
  }
  // The argument table: per term the count n of items, n pairs (multiple, planet 1 ... 9),
  // the highest power of T; n = 0: a polynomial, its degree; -1 ends the table.
  std::ostringstream terms;
  size_t at = 0, count = 0, coefficients = 0, polynomials = 0;
  auto next = [&](double& v) {
    if (at >= a.size()) return false;
    v = a[at++];
    return v == std::floor(v);
  };
  for (;;) {
    double n, degree;
    if (!next(n)) break;
    if (n < 0) {
      if (at != a.size()) break;
      if (polynomials != 1 || coefficients != l.size() || coefficients != b.size() ||
          coefficients != r.size()) {
        error = tablesFile + ": the coefficient tables do not match the argument table";
        return false;
      }
      std::ostringstream out;
      out << "// SPDX-License-Identifier: GPL-3.0-or-later\n#pragma once\n"
             "// Generated by tools/mksolar from plu404.c and gplan.c of the source of Debian's\n"
             "// astronomical-almanac: do not edit. S. L. Moshier's fit of periodic terms to JPL's\n"
             "// DE404 ephemeris from 3000 B.C. to A.D. 3000 (within 1.2\" of it, the file says): Pluto's\n"
             "// heliocentric longitude and latitude (seconds of arc) and distance (seconds of arc of the\n"
             "// mean distance: r = a (1 + x rad/\"), ecliptic and equinox J2000, T in units of kDays\n"
             "// days of TT from J2000. Its arguments are the mean longitudes of Mercury ... Pluto, after\n"
             "// J. L. Simon et al., Astronomy and Astrophysics 282, 663 (1994).\n"
             "#include <array>\n"
             "#include <cstdint>\n\n"
             "namespace vespra::pluto404 {\n\n"
             "inline constexpr double kMeanDistance = "
          << plan[7] << ";  // a, AU\ninline constexpr double kDays = " << plan[8]
          << ";  // a unit of T\n\n"
             "// The span of the fit, Julian Days of TT: from the first day, records of so many days.\n"
             "inline constexpr double kFirstJulianDay = "
          << firstDay << ";\ninline constexpr double kLastJulianDay = " << firstDay << " + " << records
          << " * " << recordDays << ";\n\n"
             "// The mean longitudes of Mercury, Venus, the Earth, Mars ... Pluto: seconds of arc per\n"
             "// unit of T, and at J2000.\n"
             "struct Argument {\n  double frequency, phase;\n};\n\n"
             "inline constexpr std::array<Argument, "
          << kPlutoArguments << "> kArguments{{\n";
      for (int i = 0; i < kPlutoArguments; ++i) out << "    {" << freqs[size_t(i)] << ", " << phases[size_t(i)] << "},\n";
      out << "}};\n\n"
             "// A term: the sum of `count` multiples of the arguments (planet 1 ... 9), or with\n"
             "// count 0 a polynomial in T; its amplitudes are polynomials of degree `degree` in T.\n"
             "struct Term {\n  uint8_t count;\n  std::array<int8_t, "
          << kPlutoItemsPerTerm << "> multiple;\n  std::array<uint8_t, " << kPlutoItemsPerTerm
          << "> planet;\n  uint8_t degree;\n};\n\n"
             "inline constexpr std::array<Term, "
          << count << "> kTerms{{\n"
          << terms.str()
          << "}};\n\n"
             "// Term by term: a polynomial's coefficients, the highest power first; a periodic term's\n"
             "// amplitudes of the cosine and the sine of its argument, power by power, the highest\n"
             "// first.\n";
      const char* names[] = {"kLongitude", "kLatitude", "kDistance"};
      const std::vector<std::string>* columns[] = {&lon, &lat, &rad};
      for (int c = 0; c < 3; ++c) {
        out << "inline constexpr std::array<double, " << coefficients << "> " << names[c] << "{{\n";
        for (size_t i = 0; i < columns[c]->size(); i += 4) {
          out << "   ";
          for (size_t k = i; k < std::min(i + 4, columns[c]->size()); ++k) out << " " << (*columns[c])[k] << ",";
          out << "\n";
        }
        out << "}};\n\n";
      }
      out << "}  // namespace vespra::pluto404\n";
      text = out.str();
      return true;
    }
    if (n > kPlutoItemsPerTerm) break;
    int multiple[kPlutoItemsPerTerm] = {}, planet[kPlutoItemsPerTerm] = {};
    if (n == 0) ++polynomials;
    bool good = true;
    for (int i = 0; i < int(n) && good; ++i) {
      double m, body;
      good = next(m) && next(body) && body >= 1 && body <= kPlutoArguments && std::fabs(m) < 100;
      multiple[i] = int(m);
      planet[i] = int(body);
    }
    if (!good || !next(degree) || degree < 0 || degree > 20) break;
    terms << "    {" << int(n) << ", {" << multiple[0] << ", " << multiple[1] << ", " << multiple[2] << "}, {"
          << planet[0] << ", " << planet[1] << ", " << planet[2] << "}, " << int(degree) << "},\n";
    coefficients += size_t(degree + 1) * (n == 0 ? 1 : 2);
    ++count;
  }
  error = tablesFile + ": the argument table args is not as expected";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string source = argc > 1 ? argv[1] : "/usr/share/kstars";
  const std::string outDir = argc > 2 ? argv[2] : ".";
  const std::string almanac = argc > 3 ? argv[3] : "";
  std::string error, vsop, moon, plutoTerms;
  if (!vsop87(source, vsop, error) || !lunar(source, moon, error) ||
      (!almanac.empty() && !pluto(almanac, plutoTerms, error))) {
    std::fprintf(stderr, "mksolar: %s\n", error.c_str());
    return 1;
  }
  if (!writeFile(outDir + "/vsop87_terms.h", vsop) || !writeFile(outDir + "/lunar_terms.h", moon) ||
      (!almanac.empty() && !writeFile(outDir + "/pluto_terms.h", plutoTerms))) {
    std::fprintf(stderr, "mksolar: cannot write into %s\n", outDir.c_str());
    return 1;
  }
  return 0;
}
