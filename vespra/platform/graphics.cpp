// SPDX-License-Identifier: GPL-3.0-or-later
// BASIC-level graphics on the emulated adapter: pixels, styled lines, boxes, ellipses
// and arcs, flood fill, saved blocks, and text in character cells.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "pc/machine.h"
#include "vespra/platform/platform.h"
#include "vespra/platform/plot_inline.h"

namespace vespra {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Coordinates are exact as 64-bit integers up to here; beyond, the line is cut first.
constexpr double kCoordinateLimit = 1099511627776.0;   // 2^40
// Angles come from 32-bit arithmetic with a rounded pi; an arc takes in the pixels of
// its end directions even when those are a little off.
constexpr double kAngleSlack = 1e-4;

int64_t roundCoordinate(double v) {
  return int64_t(std::nearbyint(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)));
}

// Liang-Barsky against the square of side 2 * kCoordinateLimit; false if the segment
// misses it.
bool cutToLimit(double& x1, double& y1, double& x2, double& y2) {
  constexpr double L = kCoordinateLimit;
  auto inside = [](double x, double y) { return std::fabs(x) <= L && std::fabs(y) <= L; };
  if (inside(x1, y1) && inside(x2, y2)) return true;
  // Infinities become merely huge so that the differences stay finite.
  constexpr double kHuge = 1e300;
  x1 = std::clamp(x1, -kHuge, kHuge);
  y1 = std::clamp(y1, -kHuge, kHuge);
  x2 = std::clamp(x2, -kHuge, kHuge);
  y2 = std::clamp(y2, -kHuge, kHuge);
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0, t1 = 1;
  auto edge = [&](double p, double q) {   // the part with p * t <= q
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  if (!edge(-dx, x1 + L) || !edge(dx, L - x1) || !edge(-dy, y1 + L) || !edge(dy, L - y1))
    return false;
  const double ox = x1, oy = y1;
  x1 = ox + t0 * dx;
  y1 = oy + t0 * dy;
  x2 = ox + t1 * dx;
  y2 = oy + t1 * dy;
  return true;
}

// Steps along the minor axis after i steps of a Bresenham line of n major and d minor
// steps: i * d / n to the nearest integer, halves towards the start (the error term's
// "step when positive" rule).
struct MinorSteps {
  int64_t n, d;
  bool wide;   // products need more than 64 bits
  int64_t operator()(int64_t i) const {
    if (!wide) return (2 * i * d + n - 1) / (2 * n);
    return int64_t((__int128(2) * i * d + n - 1) / (__int128(2) * n));
  }
  int64_t remainder(int64_t i) const {
    if (!wide) return (2 * i * d + n - 1) % (2 * n);
    return int64_t((__int128(2) * i * d + n - 1) % (__int128(2) * n));
  }
};

// Rasterises the ellipse with horizontal semi-axis a and vertical b about (cx, cy): every
// screen column within a takes the nearest row on the curve, every screen row within b the
// nearest column, so the outline is 8-connected at any slope and a 4-connected fill
// cannot leak through it. Only columns and rows on the screen are visited.
template <class Visit>
void traceEllipse(int64_t cx, int64_t cy, double a, double b, int width, int height, Visit&& visit) {
  const auto reachX = int64_t(std::floor(a)), reachY = int64_t(std::floor(b));
  const int64_t x0 = std::max<int64_t>(0, cx - reachX), x1 = std::min<int64_t>(width - 1, cx + reachX);
  for (int64_t x = x0; x <= x1; ++x) {
    const double t = a > 0 ? double(x - cx) / a : 0.0;
    const auto off = int64_t(std::floor(b * std::sqrt(std::max(0.0, 1 - t * t)) + 0.5));
    visit(x, cy - off);
    visit(x, cy + off);
  }
  const int64_t y0 = std::max<int64_t>(0, cy - reachY), y1 = std::min<int64_t>(height - 1, cy + reachY);
  for (int64_t y = y0; y <= y1; ++y) {
    const double t = b > 0 ? double(y - cy) / b : 0.0;
    const auto off = int64_t(std::floor(a * std::sqrt(std::max(0.0, 1 - t * t)) + 0.5));
    visit(cx - off, y);
    visit(cx + off, y);
  }
}

double normalAngle(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

const pc::Font& fontOfCell(int cellHeight) {
  return cellHeight >= 16 ? pc::font8x16() : cellHeight >= 14 ? pc::font8x14() : pc::font8x8();
}

}  // namespace

// ---------------------------------------------------------------- pixels

uint8_t Platform::mapColour(int colour) const {
  if (twoColour_) return colour != 0 ? 1 : 0;
  return uint8_t(colour & 15);
}

// Hercules graphics is not a BIOS mode: its pixels are reached in video memory, four
// interleaved banks of 90-byte rows at B000h.
void Platform::plotHercules(int x, int y, uint8_t colour) {
  const uint32_t address = 0xB0000 + uint32_t(y & 3) * 0x2000 + uint32_t(y >> 2) * 90 + uint32_t(x >> 3);
  const auto bit = uint8_t(0x80 >> (x & 7));
  pc::Display& d = pc_.display;
  const uint8_t v = d.read(address);
  d.write(address, colour ? uint8_t(v | bit) : uint8_t(v & ~bit));
}

template <typename Draw>
void Platform::drawPixels(uint8_t colour, Draw&& draw) {
  pc::Display::PlanarPen pen;
  if (!hercules_ && pc_.display.planarPen(colour, pen)) {
    bool wrote = false;
    draw([&](int x, int y) { wrote |= pen.put(x, y); });
    if (wrote) pc_.display.penWrote();
    return;
  }
  draw([&](int x, int y) { plot(x, y, colour); });
}

void Platform::plotRun(int x1, int x2, int y, uint8_t colour) {
  if (hercules_) {
    for (int x = x1; x <= x2; ++x) plot(x, y, colour);
    return;
  }
  pc_.display.writeRun(x1, y, x2 - x1 + 1, colour);
}

uint8_t Platform::pixel(int x, int y) const {
  if (hercules_) {
    const uint32_t address = 0xB0000 + uint32_t(y & 3) * 0x2000 + uint32_t(y >> 2) * 90 + uint32_t(x >> 3);
    return (pc_.display.read(address) >> (7 - (x & 7))) & 1;
  }
  return pc_.display.readPixel(x, y);
}

void Platform::pset(int x, int y, int colour) { plotIfVisible(x, y, mapColour(colour)); }

int Platform::point(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
  return pixel(x, y);
}

// ---------------------------------------------------------------- lines and boxes

void Platform::line(double x1, double y1, double x2, double y2, int colour, uint16_t style) {
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
  if (!cutToLimit(x1, y1, x2, y2)) return;
  const uint8_t c = mapColour(colour);
  const int64_t ax = roundCoordinate(x1), ay = roundCoordinate(y1);
  const int64_t bx = roundCoordinate(x2), by = roundCoordinate(y2);
  const int64_t adx = bx > ax ? bx - ax : ax - bx, ady = by > ay ? by - ay : ay - by;
  if (adx == 0 && ady == 0) {
    if (style & 0x8000) plotIfVisible(ax, ay, c);
    return;
  }
  // A solid horizontal line (the progress bar's segments, a box's edges) is a run of one
  // row: the same pixels, without the stepping.
  if (ady == 0 && style == 0xFFFF) {
    if (ay >= 0 && ay < height_) {
      const int64_t from = std::max<int64_t>(std::min(ax, bx), 0);
      const int64_t to = std::min<int64_t>(std::max(ax, bx), width_ - 1);
      if (from <= to) plotRun(int(from), int(to), int(ay), c);
    }
    return;
  }
  // Walk along the major axis; the minor coordinate follows MinorSteps.
  const bool xMajor = adx >= ady;
  const int64_t n = xMajor ? adx : ady, d = xMajor ? ady : adx;
  const int64_t major0 = xMajor ? ax : ay, minor0 = xMajor ? ay : ax;
  const int majorStep = (xMajor ? bx >= ax : by >= ay) ? 1 : -1;
  const int minorStep = (xMajor ? by >= ay : bx >= ax) ? 1 : -1;
  const int64_t majorSize = xMajor ? width_ : height_, minorSize = xMajor ? height_ : width_;

  // Steps whose major coordinate is on the screen.
  int64_t lo = 0, hi = n;
  if (majorStep > 0) {
    lo = std::max(lo, -major0);
    hi = std::min(hi, majorSize - 1 - major0);
  } else {
    lo = std::max(lo, major0 - (majorSize - 1));
    hi = std::min(hi, major0);
  }
  if (lo > hi) return;
  // Minor steps that keep the minor coordinate on the screen.
  int64_t kLo = minorStep > 0 ? -minor0 : minor0 - (minorSize - 1);
  int64_t kHi = minorStep > 0 ? minorSize - 1 - minor0 : minor0;
  kLo = std::max<int64_t>(kLo, 0);
  kHi = std::min(kHi, d);
  if (kLo > kHi) return;

  const MinorSteps k{n, d, n > (int64_t(1) << 30) || d > (int64_t(1) << 30)};
  // The minor steps grow with i, so the visible steps are one run, found by bisection
  // only where the ends of the major run leave the screen.
  if (k(lo) < kLo) {
    if (k(hi) < kLo) return;
    int64_t l = lo, h = hi;   // k(l) < kLo <= k(h)
    while (h - l > 1) {
      const int64_t m = l + (h - l) / 2;
      (k(m) < kLo ? l : h) = m;
    }
    lo = h;
  }
  if (k(hi) > kHi) {
    if (k(lo) > kHi) return;
    int64_t l = lo, h = hi;   // k(l) <= kHi < k(h)
    while (h - l > 1) {
      const int64_t m = l + (h - l) / 2;
      (k(m) <= kHi ? l : h) = m;
    }
    hi = l;
  }

  drawPixels(c, [&](auto put) {
    int64_t steps = k(lo), error = k.remainder(lo);
    const int64_t twoN = 2 * n, twoD = 2 * d;
    for (int64_t i = lo; i <= hi; ++i) {
      if ((style >> (15 - (i & 15))) & 1) {
        const int64_t major = major0 + majorStep * i, minor = minor0 + minorStep * steps;
        if (xMajor)
          put(int(major), int(minor));
        else
          put(int(minor), int(major));
      }
      error += twoD;
      if (error >= twoN) {
        error -= twoN;
        ++steps;
      }
    }
  });
}

void Platform::box(int x1, int y1, int x2, int y2, int colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const uint8_t c = mapColour(colour);
  const int xa = std::max(x1, 0), xb = std::min(x2, width_ - 1);
  if (xa <= xb) {
    if (y1 >= 0 && y1 < height_) plotRun(xa, xb, y1, c);
    if (y2 != y1 && y2 >= 0 && y2 < height_) plotRun(xa, xb, y2, c);
  }
  const int64_t ya = std::max<int64_t>(int64_t(y1) + 1, 0), yb = std::min<int64_t>(int64_t(y2) - 1, height_ - 1);
  for (int64_t y = ya; y <= yb; ++y) {
    plotIfVisible(x1, y, c);
    if (x2 != x1) plotIfVisible(x2, y, c);
  }
}

void Platform::fillBox(int x1, int y1, int x2, int y2, int colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const uint8_t c = mapColour(colour);
  const int xa = std::max(x1, 0), xb = std::min(x2, width_ - 1);
  const int ya = std::max(y1, 0), yb = std::min(y2, height_ - 1);
  if (xa > xb) return;
  for (int y = ya; y <= yb; ++y) plotRun(xa, xb, y, c);
}

// ---------------------------------------------------------------- circles and arcs

void Platform::circle(double x, double y, double r, int colour) {
  circle(x, y, r, colour, 4.0 * height_ / (3.0 * width_));
}

void Platform::circle(double x, double y, double r, int colour, double aspect) {
  circle(x, y, r, colour, 0, kTwoPi, aspect);
}

void Platform::circle(double x, double y, double r, int colour, double start, double end,
                      double aspect) {
  if (!(r >= 0) || std::isnan(x) || std::isnan(y) || std::isnan(aspect)) return;
  aspect = std::fabs(aspect);
  r = std::min(r, kCoordinateLimit);
  const double a = aspect <= 1 ? r : r / aspect;
  const double b = aspect <= 1 ? r * aspect : r;
  const int64_t cx = roundCoordinate(x), cy = roundCoordinate(y);
  const uint8_t c = mapColour(colour);

  const bool whole = !(std::fabs(end - start) < kTwoPi - kAngleSlack);
  if (whole) {
    drawPixels(c, [&](auto put) {
      traceEllipse(cx, cy, a, b, width_, height_, [&](int64_t px, int64_t py) {
        if (px >= 0 && py >= 0 && px < width_ && py < height_) put(int(px), int(py));
      });
    });
    return;
  }
  // Counter-clockwise from start to end with y up; start > end goes through 0. A pixel's
  // angle is its angle on the ellipse scaled to a circle (the parametric angle).
  const double s = normalAngle(start), e = normalAngle(end);
  const double span = e >= s ? e - s : e - s + kTwoPi;
  const double ua = a > 0 ? a : 1, ub = b > 0 ? b : 1;
  traceEllipse(cx, cy, a, b, width_, height_, [&](int64_t px, int64_t py) {
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return;
    // A flattened ellipse passes through its own centre, which has no angle: it belongs
    // to every arc, or a half ellipse a pixel wide would have a hole in its middle.
    if (px == cx && py == cy) {
      plot(int(px), int(py), c);
      return;
    }
    const double angle = std::atan2(double(cy - py) / ub, double(px - cx) / ua);
    const double from = normalAngle(angle - s);
    if (from <= span + kAngleSlack || from >= kTwoPi - kAngleSlack) plot(int(px), int(py), c);
  });
  // The end points themselves, so that arcs meet what they are meant to touch.
  for (const double t : {start, end})
    plotIfVisible(cx + int64_t(std::floor(a * std::cos(t) + 0.5)),
                  cy - int64_t(std::floor(b * std::sin(t) + 0.5)), c);
}

// ---------------------------------------------------------------- flood fill

void Platform::paint(int x, int y, int fill, int border) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const uint8_t f = mapColour(fill), b = mapColour(border);
  auto open = [&](int px, int py) {
    const uint8_t v = pixel(px, py);
    return v != b && v != f;
  };
  if (!open(x, y)) return;
  // Scanline fill: each popped seed fills its whole run, then seeds one point of every
  // open run above and below it.
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < width_ - 1 && open(right + 1, sy)) ++right;
    plotRun(left, right, sy, f);
    for (const int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= height_) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool o = open(px, ny);
        if (o && !inRun) seeds.emplace_back(px, ny);
        inRun = o;
      }
    }
  }
}

// ---------------------------------------------------------------- saved blocks

PixelBlock Platform::getBlock(int x1, int y1, int x2, int y2) const {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width_ - 1);
  y2 = std::min(y2, height_ - 1);
  PixelBlock block;
  if (x1 > x2 || y1 > y2) return block;
  block.width = x2 - x1 + 1;
  block.height = y2 - y1 + 1;
  block.pixels.reserve(size_t(block.width) * size_t(block.height));
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) block.pixels.push_back(pixel(x, y));
  return block;
}

void Platform::putBlock(int x, int y, const PixelBlock& block, bool exclusiveOr) {
  if (block.width <= 0 || block.height <= 0) return;
  if (block.pixels.size() < size_t(block.width) * size_t(block.height)) return;
  for (int j = 0; j < block.height; ++j) {
    const int64_t py = int64_t(y) + j;
    if (py < 0 || py >= height_) continue;
    for (int i = 0; i < block.width; ++i) {
      const int64_t px = int64_t(x) + i;
      if (px < 0 || px >= width_) continue;
      const uint8_t v = mapColour(block.pixels[size_t(j) * size_t(block.width) + size_t(i)]);
      plot(int(px), int(py), exclusiveOr ? uint8_t(pixel(int(px), int(py)) ^ v) : v);
    }
  }
}

// ---------------------------------------------------------------- text in cells

void Platform::drawCell(int row, int column, uint8_t ch) {
  if (activeMode_ == 0) {
    if (row >= 1 && row <= 25 && column >= 1 && column <= 80)
      pc_.display.putCell(row - 1, column - 1, ch, uint8_t((fg_ & 15) | (bg_ & 7) << 4));
    return;
  }
  // The glyph in the foreground over colour 0; a ninth column (Hercules) stays blank.
  const pc::Font& font = fontOfCell(cellHeight_);
  const uint8_t* glyph = font.glyph(ch);
  const uint8_t fg = mapColour(fg_);
  const int x0 = (column - 1) * cellWidth_, y0 = (row - 1) * cellHeight_;
  for (int r = 0; r < cellHeight_ && y0 + r < height_; ++r) {
    const uint8_t bits = r < font.height ? glyph[r] : 0;
    for (int c = 0; c < cellWidth_ && x0 + c < width_; ++c)
      plot(x0 + c, y0 + r, c < 8 && (bits & (0x80 >> c)) ? fg : 0);
  }
}

uint8_t Platform::screenChar(int row, int column) const {
  if (row < 1 || column < 1 || column > 80 || row > textRows()) return 0;
  if (activeMode_ == 0) return pc_.display.cellChar(row - 1, column - 1);
  // Read the cell back: one colour on colour 0 that makes exactly a glyph of the font.
  const int x0 = (column - 1) * cellWidth_, y0 = (row - 1) * cellHeight_;
  const int rows = std::min(cellHeight_, height_ - y0);
  uint8_t bits[16] = {};
  int colour = -1;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cellWidth_; ++c) {
      const uint8_t v = pixel(x0 + c, y0 + r);
      if (v == 0) continue;
      if (c >= 8 || (colour >= 0 && v != colour)) return ' ';
      colour = v;
      bits[r] |= uint8_t(0x80 >> c);
    }
  }
  if (colour < 0) return ' ';
  const pc::Font& font = fontOfCell(cellHeight_);
  for (int i = 0; i < 256; ++i) {
    const auto ch = uint8_t(i + 32);   // printable codes first, then 0-31
    const uint8_t* g = font.glyph(ch);
    if (std::equal(bits, bits + rows, g)) return ch;
  }
  return ' ';
}

}  // namespace vespra
