// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The icons of the two programs, drawn from one description: a night sky over dark hills
// with a crescent Moon and a constellation. VESPRA's icon is that sky on a rounded tile;
// PIKTOR's shows the same sky as a picture in a light frame. The description is turned
// both into the scalable SVG and into the PNGs of every size, so the two never differ.
#include <cstdint>
#include <iterator>

namespace mkicon {

// Shapes inside the sky, in the sky's own 256 x 256 units, drawn in order over it.
enum class Kind : uint8_t {
  Disc,      // filled circle at (x1, y1), radius r
  SkyDisc,   // filled circle in the sky's own colours: cuts the Moon's crescent
  Line,      // stroke from (x1, y1) to (x2, y2), width r, round ends
};

struct Shape {
  Kind kind;
  float x1, y1, x2, y2, r;
  uint32_t colour;   // 0xRRGGBB
  float opacity;
};

// A rounded rectangle in the icon's 256 x 256 units.
struct Box {
  float x0, y0, x1, y1, radius;
};

struct Icon {
  const char* name;     // the icon's name in the icon theme
  bool framed;          // a picture frame around the sky
  Box frame;            // the frame (when framed)
  uint32_t frameColour;
  Box sky;              // where the sky shows; its shapes are scaled into it
};

constexpr uint32_t kSkyTop = 0x050B2E, kSkyBottom = 0x2B4C8F;

// The Plough: the handle from the left, the bowl on the right.
constexpr float kStars[][3] = {
    {34, 150, 6.5f}, {68, 136, 6}, {98, 144, 6}, {124, 160, 5.5f},
    {168, 150, 7}, {178, 190, 6}, {132, 196, 6.5f},
};

constexpr uint32_t kLineColour = 0x8FB4FF, kStarColour = 0xFFFFFF, kMoonColour = 0xF6E8B1,
                   kHillFar = 0x14223A, kHillNear = 0x0A1420, kFaintColour = 0xC8D6FF;

constexpr Shape kSky[] = {
    // faint stars
    {Kind::Disc, 26, 46, 0, 0, 2.5f, kFaintColour, 0.9f},
    {Kind::Disc, 74, 30, 0, 0, 3, kFaintColour, 0.9f},
    {Kind::Disc, 118, 52, 0, 0, 2.5f, kFaintColour, 0.8f},
    {Kind::Disc, 60, 88, 0, 0, 3, kFaintColour, 0.9f},
    {Kind::Disc, 112, 102, 0, 0, 2.5f, kFaintColour, 0.8f},
    {Kind::Disc, 226, 126, 0, 0, 3, kFaintColour, 0.9f},
    {Kind::Disc, 150, 112, 0, 0, 2, kFaintColour, 0.8f},
    {Kind::Disc, 218, 176, 0, 0, 2.5f, kFaintColour, 0.8f},
    {Kind::Disc, 20, 196, 0, 0, 2.5f, kFaintColour, 0.8f},
    // the Moon: a disc, then the sky over most of it
    {Kind::Disc, 190, 66, 0, 0, 36, kMoonColour, 1},
    {Kind::SkyDisc, 207, 55, 0, 0, 32, 0, 1},
    // the constellation's lines, then its stars
    {Kind::Line, kStars[0][0], kStars[0][1], kStars[1][0], kStars[1][1], 3.5f, kLineColour, 0.6f},
    {Kind::Line, kStars[1][0], kStars[1][1], kStars[2][0], kStars[2][1], 3.5f, kLineColour, 0.6f},
    {Kind::Line, kStars[2][0], kStars[2][1], kStars[3][0], kStars[3][1], 3.5f, kLineColour, 0.6f},
    {Kind::Line, kStars[3][0], kStars[3][1], kStars[4][0], kStars[4][1], 3.5f, kLineColour, 0.6f},
    {Kind::Line, kStars[4][0], kStars[4][1], kStars[5][0], kStars[5][1], 3.5f, kLineColour, 0.6f},
    {Kind::Line, kStars[5][0], kStars[5][1], kStars[6][0], kStars[6][1], 3.5f, kLineColour, 0.6f},
    {Kind::Line, kStars[6][0], kStars[6][1], kStars[3][0], kStars[3][1], 3.5f, kLineColour, 0.6f},
    {Kind::Disc, kStars[0][0], kStars[0][1], 0, 0, kStars[0][2], kStarColour, 1},
    {Kind::Disc, kStars[1][0], kStars[1][1], 0, 0, kStars[1][2], kStarColour, 1},
    {Kind::Disc, kStars[2][0], kStars[2][1], 0, 0, kStars[2][2], kStarColour, 1},
    {Kind::Disc, kStars[3][0], kStars[3][1], 0, 0, kStars[3][2], kStarColour, 1},
    {Kind::Disc, kStars[4][0], kStars[4][1], 0, 0, kStars[4][2], kStarColour, 1},
    {Kind::Disc, kStars[5][0], kStars[5][1], 0, 0, kStars[5][2], kStarColour, 1},
    {Kind::Disc, kStars[6][0], kStars[6][1], 0, 0, kStars[6][2], kStarColour, 1},
    // the hills the sky is seen from
    {Kind::Disc, 214, 410, 0, 0, 196, kHillFar, 1},
    {Kind::Disc, 24, 452, 0, 0, 236, kHillNear, 1},
};
static_assert(std::size(kStars) == 7 && std::size(kSky) == 27);

constexpr Icon kIcons[] = {
    {"vespra", false, {}, 0, {8, 8, 248, 248, 44}},
    {"piktor", true, {10, 10, 246, 246, 20}, 0xEFE9DA, {34, 34, 222, 222, 6}},
};

// The sizes of the PNG icons, and the one the program's window carries.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kWindowIconSize = 64;

}  // namespace mkicon
