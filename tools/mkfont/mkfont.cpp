// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/mkfont/mkfont.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "pc/display/display.h"

namespace mkfont {
namespace {

constexpr uint8_t kPsf1Magic0 = 0x36, kPsf1Magic1 = 0x04;
constexpr uint8_t kPsf1Has512 = 0x01, kPsf1HasTable = 0x02, kPsf1HasSequences = 0x04;
constexpr uint16_t kPsf1Separator = 0xFFFF, kPsf1StartSequence = 0xFFFE;

// console-setup-linux's VGA fonts, which its copyright file calls "public domain by nature".
// Uni2 holds code page 437's letters and signs; FullGreek, of the same drawing, has the
// control-code pictures, ⌂ and the triangles that Uni2 lacks or gives to a neighbour's
// glyph (▲ drawn as ↑). Both draw every double box line as a single one.
constexpr const char* kPackage = "console-setup-linux";
constexpr const char *kUni16 = "Uni2-VGA16", *kUni14 = "Uni2-VGA14", *kUni8 = "Uni2-VGA8";
constexpr const char *kGreek16 = "FullGreek-VGA16", *kGreek8 = "FullGreek-VGA8";
constexpr const char* kDrawn = "drawn by tools/mkfont";

// Code page 437's ► and ◄ are the "pointers" U+25BA and U+25C4, which the fonts do not
// have; their triangles U+25B6 and U+25C0 look the same. ▲ and ▼ Uni2 draws as ↑ and ↓.
constexpr std::pair<uint8_t, char32_t> kTriangles[] = {
    {0x10, U'\u25B6'}, {0x11, U'\u25C0'}, {0x1E, U'\u25B2'}, {0x1F, U'\u25BC'}};

std::optional<std::vector<uint8_t>> readGzip(const std::string& path) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::vector<uint8_t> data;
  uint8_t buffer[8192];
  int n;
  while ((n = gzread(f, buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + n);
  bool ok = n == 0;
  gzclose(f);
  if (!ok) return std::nullopt;
  return data;
}

// A font being made: code page 437's 256 glyphs, and where each one came from.
struct Table {
  explicit Table(int h) : height(h), rows(size_t(256 * h)) {}
  int height;
  std::vector<uint8_t> rows;
  std::array<std::string, 256> source, detail;   // e.g. "FullGreek-VGA16", "U+25B6"
  uint8_t* glyph(int ch) { return rows.data() + ch * height; }
  const uint8_t* glyph(int ch) const { return rows.data() + ch * height; }
  bool has(int ch) const { return !source[size_t(ch)].empty(); }
  void set(int ch, const uint8_t* g, std::string from, std::string how = {}) {
    std::copy_n(g, height, glyph(ch));
    source[size_t(ch)] = std::move(from);
    detail[size_t(ch)] = std::move(how);
  }
};

std::string hex(int v, const char* format = "%02X") {
  char buf[16];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// Every character of the code page the font has, through the code page's Unicode table.
void takeAll(Table& t, const Psf& font, const char* name) {
  for (int ch = 0; ch < 256; ++ch)
    if (const uint8_t* g = font.glyphOf(pc::cp437ToUnicode(uint8_t(ch)))) t.set(ch, g, name);
}

bool take(Table& t, int ch, const Psf& font, const char* name, char32_t c, std::string* error) {
  const uint8_t* g = font.glyphOf(c);
  if (!g) {
    if (error) *error = std::string(name) + " has no U+" + hex(int(c), "%04X");
    return false;
  }
  t.set(ch, g, name, "U+" + hex(int(c), "%04X"));
  return true;
}

// The characters Uni2-VGA14 lacks or draws wrongly that are taken from the finished 8x16:
// its first 14 rows, as Uni2-VGA14 is Uni2-VGA16 without its last two rows for most glyphs.
// ¶ Uni2-VGA14 leaves blank, ▲ and ▼ it draws as ↑ and ↓.
constexpr uint8_t kFrom16In14[] = {0x10, 0x11, 0x14, 0x1E, 0x1F, 0x9E, 0xEC, 0xEF, 0xF0, 0xFC};

bool rowsOf(Table& t, int ch, const Table& from, std::initializer_list<int> keep, std::string* error) {
  const uint8_t* g = from.glyph(ch);
  std::vector<uint8_t> out(size_t(t.height), 0);
  size_t n = 0;
  for (int r : keep) out[n++] = g[r];
  std::string how = "rows";
  for (auto r = keep.begin(); r != keep.end();) {
    auto e = r;
    while (e + 1 != keep.end() && *(e + 1) == *e + 1) ++e;
    how += ' ';
    how += std::to_string(*r);
    if (e != r) how += '-', how += std::to_string(*e);
    r = e + 1;
  }
  // Rows left out at the top and the bottom must be blank, so that nothing is cut off.
  for (int r = 0; r < from.height; ++r)
    if (g[r] && (r < *keep.begin() || r > *(keep.end() - 1))) {
      if (error) *error = "the 8x" + std::to_string(from.height) + " glyph " + hex(ch) + " does not fit";
      return false;
    }
  t.set(ch, out.data(), "the 8x" + std::to_string(from.height), how);
  return true;
}

// ⌐ as its font's ¬ turned over left to right, within the columns ¬ covers.
void reversedNot(Table& t) {
  const uint8_t* g = t.glyph(0xAA);
  int lo = 7, hi = 0;
  for (int r = 0; r < t.height; ++r)
    for (int x = 0; x < 8; ++x)
      if (g[r] & 0x80 >> x) lo = std::min(lo, x), hi = std::max(hi, x);
  std::vector<uint8_t> out(size_t(t.height), 0);
  for (int r = 0; r < t.height; ++r)
    for (int x = lo; x <= hi; ++x)
      if (g[r] & 0x80 >> x) out[size_t(r)] |= uint8_t(0x80 >> (lo + hi - x));
  t.set(0xA9, out.data(), t.source[0xAA] + "'s AA turned over");
}

// The block elements by their definition: the halves of the cell, and the dark shade as
// the font's light shade with ink and paper exchanged.
void drawBlocksLacking(Table& t) {
  const int h = t.height;
  for (int ch : {0xB2, 0xDC, 0xDD, 0xDE, 0xDF}) {
    if (t.has(ch)) continue;
    std::vector<uint8_t> g(static_cast<size_t>(h));
    for (int r = 0; r < h; ++r) switch (ch) {
        case 0xB2: g[size_t(r)] = uint8_t(~t.glyph(0xB0)[r]); break;
        case 0xDC: g[size_t(r)] = r >= h / 2 ? 0xFF : 0x00; break;
        case 0xDD: g[size_t(r)] = 0xF0; break;
        case 0xDE: g[size_t(r)] = 0x0F; break;
        default: g[size_t(r)] = r < h / 2 ? 0xFF : 0x00; break;
      }
    t.set(ch, g.data(), kDrawn, ch == 0xB2 ? "B0 inverted" : "");
  }
}

// The strokes a box-drawing character sends to the cell's four edges: 0 none, 1 a single
// line, 2 a double line.
struct Arms {
  int up = 0, down = 0, left = 0, right = 0;
};

// The arms of the double and mixed box characters, U+2550-U+256C (all of them code page
// 437's); nullopt for any other character.
std::optional<Arms> doubleBoxArms(char32_t c) {
  if (c == U'\u2550') return Arms{0, 0, 2, 2};   // ═
  if (c == U'\u2551') return Arms{2, 2, 0, 0};   // ║
  if (c < U'\u2552' || c > U'\u256C') return std::nullopt;
  // Nine shapes from ╒╓╔ (down and right) to ╪╫╬ (all four), each with a single vertical
  // and double horizontal line, then a double vertical and single horizontal, then both double.
  constexpr const char* kShapes[] = {"DR", "DL", "UR", "UL", "UDR", "UDL", "DLR", "ULR", "UDLR"};
  const int n = int(c - U'\u2552');
  const int vertical = n % 3 == 0 ? 1 : 2, horizontal = n % 3 == 1 ? 1 : 2;
  Arms a;
  for (const char* s = kShapes[n / 3]; *s; ++s) switch (*s) {
      case 'U': a.up = vertical; break;
      case 'D': a.down = vertical; break;
      case 'L': a.left = horizontal; break;
      default: a.right = horizontal; break;
    }
  return a;
}

// A box character in a cell of `height` rows whose single lines are those of the font: the
// horizontal one on row `row`, the vertical one two pixels wide from column `column`. A
// double line is two such strokes, one row above and one below the single's row, or two
// columns to the left and to the right of the single's columns.
std::vector<uint8_t> drawBox(Arms a, int height, int row, int column) {
  std::vector<uint8_t> g(size_t(height), 0);
  auto across = [&](int y, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) g[size_t(y)] |= uint8_t(0x80 >> x);
  };
  auto down = [&](int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) g[size_t(y)] |= uint8_t(0xC0 >> x);
  };
  const int last = height - 1;
  const int single = column, outer = column - 2, inner = column + 2;   // left, right of a double
  const int upper = row - 1, lower = row + 1;
  const int vertical = std::max(a.up, a.down), horizontal = std::max(a.left, a.right);
  const bool upDown = a.up && a.down, leftRight = a.left && a.right;

  // The horizontal strokes, left arm to `end`, right arm from `start`.
  auto arms = [&](int y, int end, int start) {
    if (leftRight && end >= start - 1) return across(y, 0, 7);
    if (a.left) across(y, 0, end);
    if (a.right) across(y, start, 7);
  };
  if (horizontal == 1) {
    // A single line into a double one stops at its near stroke where the double runs on
    // through, and reaches its far stroke where the double turns.
    // A single line crossing a double one runs straight through.
    if (vertical == 1) arms(row, single + 1, single);
    else if (upDown && !leftRight) arms(row, outer + 1, inner);
    else arms(row, inner + 1, outer);
  } else if (horizontal == 2) {
    if (vertical == 1) {
      arms(upper, single + 1, single);
      arms(lower, single + 1, single);
    } else {
      // Two double lines meet as two channels: each stroke stops at the stroke of the other
      // line on its own side, or runs on to the far one where that side has no line.
      arms(upper, a.up ? outer + 1 : a.right ? 7 : inner + 1, a.up ? inner : a.left ? 0 : outer);
      arms(lower, a.down ? outer + 1 : a.right ? 7 : inner + 1, a.down ? inner : a.left ? 0 : outer);
    }
  }

  // The vertical strokes, up arm to `end`, down arm from `start`.
  auto verticalArms = [&](int x, int end, int start) {
    if (upDown && end >= start - 1) return down(x, 0, last);
    if (a.up) down(x, 0, end);
    if (a.down) down(x, start, last);
  };
  if (vertical == 1) {
    if (horizontal == 1) verticalArms(single, row, row);
    else if (leftRight && !upDown) verticalArms(single, upper, lower);
    else verticalArms(single, lower, upper);
  } else if (vertical == 2) {
    if (horizontal == 1) {
      verticalArms(outer, row, row);
      verticalArms(inner, row, row);
    } else {
      verticalArms(outer, a.left ? upper : a.down ? last : lower, a.left ? lower : a.up ? 0 : upper);
      verticalArms(inner, a.right ? upper : a.down ? last : lower, a.right ? lower : a.up ? 0 : upper);
    }
  }
  return g;
}

// The double and mixed box characters, on the lines of the font's own ─ and │.
bool drawDoubleBoxes(Table& t, std::string* error) {
  const uint8_t *across = t.glyph(0xC4), *down = t.glyph(0xB3);
  int row = -1, inked = 0;
  for (int r = 0; r < t.height; ++r)
    if (across[r]) row = r, inked += across[r] == 0xFF ? 1 : 2;
  const uint8_t stroke = down[0];
  int column = 0;
  while (column < 7 && (stroke >> (6 - column) & 3) != 3) ++column;
  bool straight = std::all_of(down, down + t.height, [&](uint8_t b) { return b == stroke; });
  if (inked != 1 || row < 1 || row + 1 >= t.height || !straight || stroke != (0xC0 >> column) || column < 2 ||
      column > 4) {
    if (error) *error = "8x" + std::to_string(t.height) + ": ─ is not one row or │ not two columns";
    return false;
  }
  for (int ch = 0; ch < 256; ++ch)
    if (auto arms = doubleBoxArms(pc::cp437ToUnicode(uint8_t(ch))))
      t.set(ch, drawBox(*arms, t.height, row, column).data(), kDrawn);
  return true;
}

bool complete(const Table& t, std::string* error) {
  for (int ch = 0; ch < 256; ++ch)
    if (!t.has(ch)) {
      if (error) *error = "8x" + std::to_string(t.height) + ": no glyph for " + hex(ch);
      return false;
    }
  return true;
}

// "10 11 14 1E-20": the characters of a set in ranges.
std::string ranges(const std::vector<int>& chars) {
  std::string out;
  for (size_t i = 0; i < chars.size();) {
    size_t j = i;
    while (j + 1 < chars.size() && chars[j + 1] == chars[j] + 1) ++j;
    out += (out.empty() ? "" : " ") + hex(chars[i]);
    if (j > i) out += "-" + hex(chars[j]);
    i = j + 1;
  }
  return out;
}

// Wraps a list of ranges into comment lines of at most 100 characters.
std::string wrapped(const std::string& head, const std::string& list) {
  std::string out, line = "//   " + head + ":";
  size_t at = 0;
  while (at < list.size()) {
    size_t end = list.find(' ', at);
    if (end == std::string::npos) end = list.size();
    std::string word = list.substr(at, end - at);
    if (line.size() + 1 + word.size() > 100) {
      out += line + "\n";
      line = "//     ";
    }
    line += " " + word;
    at = end + 1;
  }
  return out + line + "\n";
}

std::string render(const Table& t, const char* base) {
  const std::string size = "8x" + std::to_string(t.height);
  std::string out = "// Generated by tools/mkfont from " + std::string(kPackage) +
                    "'s console fonts (/usr/share/consolefonts);\n"
                    "// do not edit. Code page 437 in " + size + " cells. The fonts' glyphs are in the "
                    "public domain\n// (\"All console fonts are public domain by nature.\", "
                    "/usr/share/doc/keyboard-configuration/\n// copyright); the glyphs tools/mkfont "
                    "draws are the project's, GPL-3.0-or-later. The glyphs:\n";
  std::vector<std::string> sources;
  for (int ch = 0; ch < 256; ++ch)
    if (std::find(sources.begin(), sources.end(), t.source[size_t(ch)]) == sources.end())
      sources.push_back(t.source[size_t(ch)]);
  for (const std::string& s : sources) {
    std::vector<int> chars;
    for (int ch = 0; ch < 256; ++ch)
      if (t.source[size_t(ch)] == s) chars.push_back(ch);
    std::string head = s == base ? s + ", through the code page's Unicode table" : s;
    out += wrapped(head, ranges(chars));
  }
  out += "// Each glyph not from " + std::string(base) + " says where it comes from.\n";
  out += "#include \"pc/display/display.h\"\n\nnamespace pc {\nnamespace {\n";
  out += "constexpr uint8_t kGlyphs[256 * " + std::to_string(t.height) + "] = {\n";
  for (int ch = 0; ch < 256; ++ch) {
    out += "    /* " + hex(ch) + " */";
    for (int r = 0; r < t.height; ++r) out += " 0x" + hex(t.glyph(ch)[r]) + ",";
    if (t.source[size_t(ch)] != base) {
      std::string note = t.source[size_t(ch)];
      if (!t.detail[size_t(ch)].empty()) note += ", " + t.detail[size_t(ch)];
      out += "  // " + note;
    }
    out += "\n";
  }
  out += "};\n}  // namespace\n\n";
  out += "const Font& font" + size + "() {\n  static const Font font{" + std::to_string(t.height) +
         ", kGlyphs};\n  return font;\n}\n\n}  // namespace pc\n";
  return out;
}

std::optional<Psf> readFont(const std::string& dir, const char* name, int height, std::string* error) {
  auto font = readPsf(dir + "/" + name + ".psf.gz", error);
  if (font && (font->height != height || font->unicode.empty())) {
    if (error) *error = std::string(name) + ": expected a font of 8x" + std::to_string(height) +
                        " with a Unicode table";
    return std::nullopt;
  }
  return font;
}

std::optional<Table> make8x16(const Psf& uni, const Psf& greek, std::string* error) {
  Table t(16);
  takeAll(t, uni, kUni16);
  for (auto [ch, c] : kTriangles)
    if (!take(t, ch, greek, kGreek16, c, error)) return std::nullopt;
  drawBlocksLacking(t);
  for (int ch = 0; ch < 256; ++ch)
    if (!t.has(ch) && !take(t, ch, greek, kGreek16, pc::cp437ToUnicode(uint8_t(ch)), error))
      return std::nullopt;
  if (!drawDoubleBoxes(t, error) || !complete(t, error)) return std::nullopt;
  return t;
}

std::optional<Table> make8x14(const Psf& uni, const Table& t16, std::string* error) {
  Table t(14);
  takeAll(t, uni, kUni14);
  for (int ch : kFrom16In14)
    if (!rowsOf(t, ch, t16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, error)) return std::nullopt;
  reversedNot(t);
  if (!drawDoubleBoxes(t, error) || !complete(t, error)) return std::nullopt;
  return t;
}

std::optional<Table> make8x8(const Psf& uni, const Psf& greek, const Table& t16, std::string* error) {
  Table t(8);
  takeAll(t, uni, kUni8);
  for (auto [ch, c] : kTriangles)
    if (!take(t, ch, greek, kGreek8, c, error)) return std::nullopt;
  // console-setup made its 8x8 Greek from a code page 437 font laid out as ISO 8859-7: the
  // glyph it gives the letter at byte E0 of that code, ΰ (U+03B0), is code page 437's E0, α,
  // and so on to F0, ≡ under π. Uni2 shows the Greek it has there (α as ß, π as ≡); FullGreek
  // keeps all seventeen, ∞ under μ too.
  for (int ch = 0xE0; ch <= 0xF0; ++ch) {
    if (!take(t, ch, greek, kGreek8, char32_t(0x02D0 + ch), error)) return std::nullopt;
    t.detail[size_t(ch)] += " (ISO 8859-7 " + hex(ch) + ")";
  }
  // ₧ in seven rows: the 8x16's without the middle rows of its three strokes' bends.
  if (!rowsOf(t, 0x9E, t16, {2, 3, 5, 6, 8, 9, 11}, error)) return std::nullopt;
  reversedNot(t);
  if (!drawDoubleBoxes(t, error) || !complete(t, error)) return std::nullopt;
  return t;
}

}  // namespace

const uint8_t* Psf::glyphOf(char32_t c) const {
  auto it = unicode.find(c);
  return it == unicode.end() ? nullptr : glyphs.data() + it->second * height;
}

std::optional<Psf> readPsf(const std::string& path, std::string* error) {
  auto data = readGzip(path);
  if (!data) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  const std::vector<uint8_t>& d = *data;
  if (d.size() < 4 || d[0] != kPsf1Magic0 || d[1] != kPsf1Magic1) {
    if (error) *error = path + ": not a version 1 PC screen font";
    return std::nullopt;
  }
  Psf psf;
  psf.height = d[3];
  psf.count = d[2] & kPsf1Has512 ? 512 : 256;
  size_t at = 4 + size_t(psf.count) * size_t(psf.height);
  if (psf.height == 0 || d.size() < at) {
    if (error) *error = path + ": truncated";
    return std::nullopt;
  }
  psf.glyphs.assign(d.begin() + 4, d.begin() + long(at));
  if (!(d[2] & (kPsf1HasTable | kPsf1HasSequences))) return psf;
  // Per glyph: the characters it draws, then sequences of combining ones (not used here),
  // up to a separator; 16-bit little-endian each. The first glyph named for a character wins.
  for (int glyph = 0; glyph < psf.count; ++glyph) {
    bool sequence = false;
    for (;;) {
      if (at + 2 > d.size()) {
        if (error) *error = path + ": truncated Unicode table";
        return std::nullopt;
      }
      const uint16_t u = uint16_t(d[at] | d[at + 1] << 8);
      at += 2;
      if (u == kPsf1Separator) break;
      if (u == kPsf1StartSequence) sequence = true;
      else if (!sequence) psf.unicode.emplace(char32_t(u), glyph);
    }
  }
  return psf;
}

std::optional<std::vector<Generated>> generateAll(const std::string& fontDir, std::string* error) {
  auto uni16 = readFont(fontDir, kUni16, 16, error);
  auto greek16 = uni16 ? readFont(fontDir, kGreek16, 16, error) : std::nullopt;
  auto uni14 = greek16 ? readFont(fontDir, kUni14, 14, error) : std::nullopt;
  auto uni8 = uni14 ? readFont(fontDir, kUni8, 8, error) : std::nullopt;
  auto greek8 = uni8 ? readFont(fontDir, kGreek8, 8, error) : std::nullopt;
  if (!greek8) return std::nullopt;
  auto t16 = make8x16(*uni16, *greek16, error);
  if (!t16) return std::nullopt;
  auto t14 = make8x14(*uni14, *t16, error);
  auto t8 = t14 ? make8x8(*uni8, *greek8, *t16, error) : std::nullopt;
  if (!t8) return std::nullopt;
  return std::vector<Generated>{{"font_8x16.cpp", render(*t16, kUni16)},
                                {"font_8x14.cpp", render(*t14, kUni14)},
                                {"font_8x8.cpp", render(*t8, kUni8)}};
}

}  // namespace mkfont
