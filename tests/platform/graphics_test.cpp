// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics calls: golden screens for circles, arcs, fills and line styles, and lines
// checked against a plain 64-bit Bresenham walk.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "golden.h"
#include "screen.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A screen of colour numbers drawn by the textbook error-term Bresenham, one step at a
// time from the first end point, style bits from the top, off-screen pixels dropped.
struct Reference {
  int width, height;
  std::vector<uint8_t> pixels;
  Reference(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0) {}

  // stopWhenGone: end the walk once the line has left the screen for good, so that
  // lines to far-away points take only as many steps as they have on the screen.
  void line(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t colour, uint16_t style,
            bool stopWhenGone = false) {
    const int64_t dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
    const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    auto gone = [&](int64_t x, int64_t y) {
      return (sx > 0 && x >= width) || (sx < 0 && x < 0) || (sy > 0 && y >= height) || (sy < 0 && y < 0);
    };
    int64_t x = x1, y = y1;
    const bool xMajor = dx >= dy;
    const int64_t n = xMajor ? dx : dy, d = xMajor ? dy : dx;
    int64_t error = 2 * d - n;
    for (int64_t i = 0; i <= n; ++i) {
      if (((style >> (15 - (i & 15))) & 1) && x >= 0 && y >= 0 && x < width && y < height)
        pixels[size_t(y) * size_t(width) + size_t(x)] = colour;
      if (stopWhenGone && gone(x, y)) break;
      if (error > 0) {
        (xMajor ? y : x) += xMajor ? sy : sx;
        error -= 2 * n;
      }
      error += 2 * d;
      (xMajor ? x : y) += xMajor ? sx : sy;
    }
  }
};

// Where the screen and the reference disagree, as text (empty when they agree).
std::string differences(const vespra::Platform& p, const Reference& r) {
  std::string out;
  int count = 0;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      const int want = r.pixels[size_t(y) * size_t(r.width) + size_t(x)];
      if (p.point(x, y) != want && count++ < 5)
        out += "(" + std::to_string(x) + "," + std::to_string(y) + ") is " +
               std::to_string(p.point(x, y)) + " not " + std::to_string(want) + "; ";
    }
  return count ? std::to_string(count) + " pixels: " + out : "";
}

int countColour(const vespra::Platform& p, int colour) {
  int n = 0;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) n += p.point(x, y) == colour;
  return n;
}

class Graphics : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(p.graphicsMode(12)); }
  Screen screen;
  vespra::Platform& p = screen.platform;
};

// ---------------------------------------------------------------- golden screens

TEST_F(Graphics, CirclesAndArcsAtEachAspect) {
  const double aspects[] = {0.42, 0.73, 1.0, 2.0};
  for (int i = 0; i < 4; ++i) {
    const double cx = 80 + 160 * i;
    // Whole ellipses, then arcs: a plain quarter, a half that wraps through 0 (the
    // Moon's terminator), three quarters, and a wrap from 315 to 45 degrees.
    p.circle(cx, 70, 60, 15, aspects[i]);
    p.circle(cx, 190, 60, 12, 0, kPi / 2, aspects[i]);
    p.circle(cx, 190, 40, 14, 3 * kPi / 2, kPi / 2, aspects[i]);
    p.circle(cx, 310, 60, 11, kPi / 4, 7 * kPi / 4, aspects[i]);
    p.circle(cx, 310, 30, 10, 7 * kPi / 4, kPi / 4, aspects[i]);
    for (int r = 0; r < 5; ++r) p.circle(cx - 50 + 25 * r, 430, r * 3, 9 + r, aspects[i]);
  }
  EXPECT_EQ(golden::compare(p, "arcs"), "");
}

TEST_F(Graphics, PaintOfADiscCutByALine) {
  // A disc cut by a chord: each side fills on its own and stops at the line.
  p.circle(160, 200, 100, 7, 1.0);
  p.line(60, 120, 260, 300, 7);
  p.paint(200, 170, 15, 7);
  p.paint(120, 240, 1, 7);
  // The Moon's construction: outline, terminator half-ellipse, lit and dark parts.
  p.circle(460, 200, 90, 7, 0.73);
  p.circle(460, 200, std::floor(0.73 * 90), 7, 3 * kPi / 2, kPi / 2, 0.73 * 2.2);
  p.paint(460 + 89, 200, 15, 7);
  p.paint(460 - 89, 200, 1, 7);
  // A fill bounded by one colour runs over other colours inside.
  p.fillBox(300, 380, 340, 420, 4);
  p.box(280, 360, 360, 440, 2);
  p.paint(285, 365, 6, 2);
  EXPECT_EQ(golden::compare(p, "paint"), "");
}

TEST_F(Graphics, LineStyles) {
  for (const auto& [style, y] : {std::pair<uint16_t, int>{0xAAAA, 20}, {0x8888, 240}}) {
    p.line(20, y, 620, y, 15, style);
    p.line(20, y + 10, 620, y + 200, 14, style);
    p.line(620, y + 20, 20, y + 60, 11, style);
    p.line(300, y + 20, 340, y + 210, 10, style);
    p.line(30, y + 210, 30, y + 20, 12, style);
    p.line(100, y + 200, 300, y + 20, 13, style);
  }
  EXPECT_EQ(golden::compare(p, "styles"), "");
}

TEST_F(Graphics, LinesToFarPoints) {
  p.line(100, 200, 1e9, -1e9, 15);
  p.line(320, 240, -1e9, 3e8, 14, 0xAAAA);
  p.line(500, 400, 2e15, 1e15, 12);            // beyond 2^40: cut along the line first
  p.line(-1e9, 470, 1e9, 460, 11);              // both ends far, crossing the screen
  p.line(1e12, 1e12, 2e12, -3e12, 10);          // nowhere near the screen
  p.line(10, 10, std::nan(""), 10, 9);          // nothing
  EXPECT_EQ(golden::compare(p, "farlines"), "");
}

// ---------------------------------------------------------------- lines

TEST_F(Graphics, LineToFarPointPlotsTheUnclippedPixels) {
  struct Case {
    int64_t x1, y1, x2, y2;
    uint16_t style;
  };
  const Case cases[] = {
      {100, 200, 1000000000, -1000000000, 0xFFFF},
      {100, 200, 1000000000, -1000000000, 0xAAAA},
      {320, 240, -1000000000, 300000000, 0x8888},
      {639, 0, -700000000, 2000000000, 0xFFFF},
      {0, 479, 5000000000, 1, 0xF0F0},
      {320, 240, -3, -2000000000, 0xFFFF},
  };
  for (const Case& c : cases) {
    p.clearScreen();
    p.line(double(c.x1), double(c.y1), double(c.x2), double(c.y2), 15, c.style);
    Reference r(640, 480);
    r.line(c.x1, c.y1, c.x2, c.y2, 15, c.style, true);
    EXPECT_EQ(differences(p, r), "") << "line to (" << c.x2 << ", " << c.y2 << ")";
  }
}

TEST_F(Graphics, ManyLinesAgreeWithTheReference) {
  // Random lines of every slope and direction, most crossing the screen edges, some
  // with both ends far outside; the screen must match the step-by-step walk exactly.
  std::mt19937_64 rng(12345);
  Reference r(640, 480);
  const uint16_t styles[] = {0xFFFF, 0xAAAA, 0x8888, 0xF00F, 0x1234};
  for (int i = 0; i < 600; ++i) {
    const int64_t span = i < 400 ? 1500 : 200000;
    std::uniform_int_distribution<int64_t> coord(-span, span + 640);
    const int64_t x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
    const uint16_t style = styles[i % 5];
    const auto colour = uint8_t(1 + i % 15);
    p.line(double(x1), double(y1), double(x2), double(y2), colour, style);
    r.line(x1, y1, x2, y2, colour, style);
  }
  EXPECT_EQ(differences(p, r), "");
}

TEST_F(Graphics, HorizontalLinesAgreeWithTheReference) {
  // Solid horizontal lines take a shorter way than the stepping: in either direction, on
  // rows above, on and below the screen, from ends inside, at and far beyond its edges,
  // between styled ones that do not, over each other in different colours.
  std::mt19937_64 rng(777);
  Reference r(640, 480);
  const uint16_t styles[] = {0xFFFF, 0xFFFF, 0xAAAA, 0xFFFF, 0x8001};
  for (int i = 0; i < 400; ++i) {
    const int64_t span = i < 300 ? 700 : 200000;
    std::uniform_int_distribution<int64_t> xs(-span, span + 640), ys(-3, 482);
    const int64_t x1 = xs(rng), x2 = i % 9 == 0 ? x1 : xs(rng), y = ys(rng);
    const uint16_t style = styles[i % 5];
    const auto colour = uint8_t(1 + i % 15);
    p.line(double(x1), double(y), double(x2), double(y), colour, style);
    r.line(x1, y, x2, y, colour, style);
  }
  // Solid lines between points billions of pixels away: the row across the screen (the
  // walk is given ends just off the screen, which a solid line cannot tell apart).
  for (const int64_t far : {int64_t(3000000000), int64_t(1) << 40}) {
    p.line(double(-far), 100.0, double(far), 100.0, 9, 0xFFFF);
    r.line(-5, 100, 645, 100, 9, 0xFFFF);
    p.line(double(far), 200.4, 300.0, 200.4, 10, 0xFFFF);
    r.line(645, 200, 300, 200, 10, 0xFFFF);
  }
  EXPECT_EQ(differences(p, r), "");
  EXPECT_GT(countColour(p, 0), 0);
}

TEST_F(Graphics, StyleStartsAtTheFirstEndAndRestartsEveryCall) {
  struct Case {
    double x1, x2;
    uint16_t style;
    std::vector<int> lit;   // x positions lit on row 5
  };
  const Case cases[] = {
      {10, 21, 0x8888, {10, 14, 18}},
      {21, 10, 0x8888, {21, 17, 13}},
      {10, 13, 0xAAAA, {10, 12}},
      {10, 25, 0xC000, {10, 11}},
      {10, 10, 0x8000, {10}},
      {10, 10, 0x7FFF, {}},
      {10.5, 13.5, 0xFFFF, {10, 11, 12, 13, 14}},   // halves go to the even neighbour
  };
  for (const Case& c : cases) {
    p.clearScreen();
    p.line(c.x1, 5, c.x2, 5, 15, c.style);
    p.line(c.x1, 6, c.x2, 6, 15, c.style);   // the same again: the style restarts
    std::vector<int> lit5, lit6;
    for (int x = 0; x < 40; ++x) {
      if (p.point(x, 5)) lit5.push_back(x);
      if (p.point(x, 6)) lit6.push_back(x);
    }
    std::vector<int> want = c.lit;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(lit5, want) << c.x1 << " to " << c.x2 << " style " << std::hex << c.style;
    EXPECT_EQ(lit6, want);
  }
}

// ---------------------------------------------------------------- circles and fills

TEST_F(Graphics, EllipseOutlinesHoldAFillInside) {
  // A gap anywhere in an outline lets a 4-connected fill out of the ellipse's box.
  const double aspects[] = {0.1, 0.42, 0.644, 0.73, 1.0, 1.37, 2.0, 5.0};
  for (const double aspect : aspects) {
    for (double r = 1; r <= 120; r += r < 12 ? 0.5 : 7.3) {
      p.clearScreen();
      p.circle(320, 240, r, 7, aspect);
      p.paint(320, 240, 15, 7);
      const double a = aspect <= 1 ? r : r / aspect, b = aspect <= 1 ? r * aspect : r;
      int outside = 0;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
          if (p.point(x, y) == 15 && (std::fabs(x - 320) > a + 1 || std::fabs(y - 240) > b + 1)) ++outside;
      EXPECT_EQ(outside, 0) << "r " << r << " aspect " << aspect;
    }
  }
}

TEST_F(Graphics, ArcAndOutlineMeetAtTheirEnds) {
  // The half-ellipse terminator must close the disc at top and bottom, whatever the
  // float angles: both parts fill and neither reaches the other. Either half, since a
  // waning Moon uses the left one; at k = 200 the half ellipse is a single column that
  // runs through its own centre.
  struct Half {
    float start, end;
    int litSide;   // +1: the lit seed is right of the centre
  };
  for (const Half h : {Half{4.712388f, 1.570796f, +1}, Half{1.570796f, 4.712388f, -1}}) {
    for (const double k : {1.08, 1.48, 2.2, 4.81, 10.0, 200.0}) {
      p.clearScreen();
      const float r = 40, a = 0.73f;
      p.circle(320, 240, r, 7, a);
      const double a2 = a * k;
      const double radius = a2 < 1 ? std::floor(r / k) : std::floor(a * r);
      p.circle(320, 240, radius, 7, h.start, h.end, a2);
      p.paint(320 + 39 * h.litSide, 240, 15, 7);
      p.paint(320 - 39 * h.litSide, 240, 1, 7);
      EXPECT_GT(countColour(p, 15), 0) << k << " start " << h.start;
      EXPECT_GT(countColour(p, 1), 0) << k << " start " << h.start;
      int touching = 0;   // lit pixels beside dark ones would mean the fills met
      for (int y = 1; y < 479; ++y)
        for (int x = 1; x < 639; ++x)
          if (p.point(x, y) == 15 && (p.point(x + 1, y) == 1 || p.point(x, y + 1) == 1 ||
                                      p.point(x - 1, y) == 1 || p.point(x, y - 1) == 1))
            ++touching;
      EXPECT_EQ(touching, 0) << k << " start " << h.start;
    }
  }
}

TEST_F(Graphics, PaintSeedsThatDoNothing) {
  p.circle(100, 100, 20, 7, 1.0);
  const auto before = golden::capture(p);
  p.paint(120, 100, 15, 7);    // on the border
  p.paint(-1, 100, 15, 7);     // off the screen
  p.paint(100, 700, 15, 7);
  EXPECT_EQ(golden::capture(p).pixels, before.pixels);
  p.paint(100, 100, 0, 7);     // already the fill colour
  EXPECT_EQ(golden::capture(p).pixels, before.pixels);
}

TEST_F(Graphics, PaintFillsTheWholeScreenWithoutDepthTrouble) {
  // A comb of walls makes a long winding region; the fill must reach all of it.
  for (int x = 4; x < 636; x += 4) p.line(x, x % 8 ? 0 : 2, x, x % 8 ? 477 : 479, 7);
  p.paint(1, 1, 14, 7);
  EXPECT_EQ(countColour(p, 0), 0);
}

// ---------------------------------------------------------------- blocks

TEST_F(Graphics, ExclusiveOrPutTwiceLeavesTheScreenUnchanged) {
  p.circle(130, 120, 50, 14, 1.0);
  p.paint(130, 120, 4, 14);
  p.line(0, 0, 639, 479, 9);
  const vespra::PixelBlock block = p.getBlock(100, 90, 170, 160);
  ASSERT_EQ(block.width, 71);
  ASSERT_EQ(block.height, 71);
  const auto before = golden::capture(p);
  for (const auto& [x, y] : {std::pair{300, 200}, {-30, -20}, {600, 440}, {110, 95}}) {
    p.putBlock(x, y, block, true);
    EXPECT_NE(golden::capture(p).pixels, before.pixels) << x << "," << y;
    p.putBlock(x, y, block, true);
    EXPECT_EQ(golden::capture(p).pixels, before.pixels) << x << "," << y;
  }
}

TEST_F(Graphics, BlocksAreClippedAndPutBackPlain) {
  p.fillBox(0, 0, 9, 9, 5);
  const vespra::PixelBlock corner = p.getBlock(5, 5, -5, -5);
  EXPECT_EQ(corner.width, 6);
  EXPECT_EQ(corner.height, 6);
  const vespra::PixelBlock none = p.getBlock(700, 10, 800, 20);
  EXPECT_EQ(none.width * none.height, 0);
  p.putBlock(200, 200, corner);
  EXPECT_EQ(p.point(200, 200), 5);
  EXPECT_EQ(p.point(205, 205), 5);
  EXPECT_EQ(p.point(206, 206), 0);
  p.putBlock(636, 476, corner);   // partly off the screen
  EXPECT_EQ(p.point(639, 479), 5);
}

// ---------------------------------------------------------------- pixels and modes

TEST(GraphicsModes, EachAdapterShowsItsModes) {
  struct Case {
    const char* adapter;
    int mode;
    bool shown;
  };
  const Case cases[] = {
      {"vga", 12, true},   {"vga", 9, true},    {"vga", 8, true},    {"vga", 2, true},
      {"vga", 3, false},   {"ega", 12, false},  {"ega", 9, true},    {"ega", 2, true},
      {"ega64", 9, false}, {"ega64", 8, true},  {"mcga", 12, false}, {"mcga", 2, true},
      {"cga", 12, false},  {"cga", 9, false},   {"cga", 8, false},   {"cga", 2, true},
      {"herc", 3, true},   {"herc", 12, false}, {"herc", 2, false},  {"vga", 7, false},
  };
  for (const Case& c : cases) {
    Screen s(c.adapter);
    vespra::Platform& p = s.platform;
    p.textMode();
    const int biosBefore = s.machine.display.mode();
    EXPECT_EQ(p.graphicsMode(c.mode), c.shown) << c.adapter << " mode " << c.mode;
    if (c.shown) {
      EXPECT_EQ(p.activeMode(), c.mode);
      EXPECT_FALSE(s.machine.display.isText()) << c.adapter << " mode " << c.mode;
    } else {
      EXPECT_EQ(p.activeMode(), 0);
      EXPECT_EQ(s.machine.display.mode(), biosBefore);
      EXPECT_TRUE(s.machine.display.isText());
    }
  }
}

TEST(GraphicsModes, GeometryAndTwoColourPixels) {
  struct Case {
    const char* adapter;
    int mode, width, height, cellWidth, cellHeight;
    bool twoColour;
  };
  const Case cases[] = {
      {"vga", 12, 640, 480, 8, 16, false}, {"vga", 9, 640, 350, 8, 14, false},
      {"vga", 8, 640, 200, 8, 8, false},   {"cga", 2, 640, 200, 8, 8, true},
      {"herc", 3, 720, 348, 9, 14, true},
  };
  for (const Case& c : cases) {
    Screen s(c.adapter);
    vespra::Platform& p = s.platform;
    ASSERT_TRUE(p.graphicsMode(c.mode));
    EXPECT_EQ(p.width(), c.width);
    EXPECT_EQ(p.height(), c.height);
    EXPECT_EQ(p.cellWidth(), c.cellWidth);
    EXPECT_EQ(p.cellHeight(), c.cellHeight);
    EXPECT_EQ(countColour(p, 0), c.width * c.height) << "a fresh mode is black";
    p.pset(c.width - 1, c.height - 1, 12);
    p.pset(3, 4, 8);
    p.pset(c.width, 0, 15);   // off the screen: ignored
    EXPECT_EQ(p.point(c.width - 1, c.height - 1), c.twoColour ? 1 : 12);
    EXPECT_EQ(p.point(3, 4), c.twoColour ? 1 : 8);
    EXPECT_EQ(p.point(c.width, 0), -1);
    EXPECT_EQ(p.point(0, -1), -1);
    p.pset(3, 4, 0);
    EXPECT_EQ(p.point(3, 4), 0);
    EXPECT_EQ(countColour(p, 0), c.width * c.height - 1);
  }
}

TEST(GraphicsModes, HerculesGraphicsIsProgrammedAndLeftCleanly) {
  Screen s("herc");
  vespra::Platform& p = s.platform;
  ASSERT_TRUE(p.graphicsMode(3));
  pc::Display& d = s.machine.display;
  EXPECT_EQ(d.mode(), 7);
  EXPECT_EQ(d.width(), 720);
  EXPECT_EQ(d.height(), 348);
  p.pset(9, 5, 1);
  // Row 5 lies in bank 1 (5 mod 4), row 1 of it: B000:2000 + 90 + 9 / 8, bit 6.
  EXPECT_EQ(d.read(0xB0000 + 0x2000 + 90 + 1), 0x40);
  p.textMode();
  EXPECT_TRUE(d.isText());
  EXPECT_EQ(d.mode(), 7);
}

TEST(GraphicsModes, ClearScreenBlanksGraphics) {
  for (const auto& [adapter, mode] :
       {std::pair{"vga", 12}, {"vga", 9}, {"ega64", 8}, {"cga", 2}, {"herc", 3}}) {
    Screen s(adapter);
    vespra::Platform& p = s.platform;
    ASSERT_TRUE(p.graphicsMode(mode));
    const int all = p.width() * p.height();
    p.fillBox(-10, -10, 800, 500, 3);
    ASSERT_EQ(countColour(p, p.width() == 720 || mode == 2 ? 1 : 3), all);
    p.locate(5, 5);
    p.clearScreen();
    EXPECT_EQ(countColour(p, 0), all) << "mode " << mode;
    EXPECT_EQ(p.row(), 1);
    // Pixels drawn afterwards are whole again.
    p.pset(17, 9, 13);
    EXPECT_EQ(p.point(17, 9), mode == 2 || mode == 3 ? 1 : 13) << "mode " << mode;
  }
}

}  // namespace
