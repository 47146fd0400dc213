// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/mkicon/mkicon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mkicon {
namespace {

// Turns one scene table into SVG text, into pixels and into a C++ source of pixel arrays. The
// pixel path tests sample points against the shapes, lays the hits over one another as
// premultiplied colour and averages them; the SVG path writes the same shapes as elements. Both go
// through the table in order and share the scale and the gradient's end colours, so a change to
// how a kind of shape is drawn has to be made in both.
constexpr int kSamples = 8;   // samples per pixel along each axis

// Channels run from 0 to 255 times a, so half-opaque white is 127.5, 127.5, 127.5, 0.5. The
// default is fully transparent.
struct Colour {
  float r = 0, g = 0, b = 0, a = 0;   // premultiplied by a
};

Colour opaque(uint32_t rgb, float opacity) {
  const float k = opacity;
  return {float(rgb >> 16 & 0xFF) * k, float(rgb >> 8 & 0xFF) * k, float(rgb & 0xFF) * k, opacity};
}

void over(Colour& under, const Colour& top) {
  const float keep = 1 - top.a;
  under = {top.r + under.r * keep, top.g + under.g * keep, top.b + under.b * keep,
           top.a + under.a * keep};
}

bool insideBox(const Box& b, float x, float y) {
  if (x < b.x0 || x > b.x1 || y < b.y0 || y > b.y1) return false;
  // The nearest point of the box shrunk by the radius on each side: only near a corner can it be
  // farther away than the radius. With the box 8 to 248 and radius 44, (10, 10) clamps to (52,
  // 52), about 59 away, so it is outside. The radius must not exceed half a side, or clamp gets
  // its limits reversed.
  const float cx = std::clamp(x, b.x0 + b.radius, b.x1 - b.radius);
  const float cy = std::clamp(y, b.y0 + b.radius, b.y1 - b.radius);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= b.radius * b.radius;
}

float distanceToSegment(const Shape& s, float x, float y) {
  const float dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const float len2 = dx * dx + dy * dy;
  // A segment of no length counts as its start point, which avoids dividing by zero. Clamping t
  // below is what gives strokes their round ends.
  float t = len2 > 0 ? ((x - s.x1) * dx + (y - s.y1) * dy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(x - (s.x1 + t * dx), y - (s.y1 + t * dy));
}

// The sky's colour at height v of its own 256 units: the same linear gradient as the SVG's.
uint32_t skyColour(float v) {
  // Halfway down, v = 128 gives t = 0.5 and the colour 0x182C5F.
  const float t = std::clamp(v / 256.0f, 0.0f, 1.0f);
  auto mix = [&](int shift) {
    const float a = float(kSkyTop >> shift & 0xFF), b = float(kSkyBottom >> shift & 0xFF);
    return uint32_t(std::lround(a + (b - a) * t));
  };
  return mix(16) << 16 | mix(8) << 8 | mix(0);
}

// Taken from the width alone, so the sky box has to be square: 34 to 222 gives 188 / 256 =
// 0.734375.
float skyScale(const Icon& icon) { return (icon.sky.x1 - icon.sky.x0) / 256.0f; }

// The colour of one sample point of the icon, in its 256 units.
Colour sample(const Icon& icon, float x, float y) {
  Colour c;
  if (icon.framed && insideBox(icon.frame, x, y)) over(c, opaque(icon.frameColour, 1));
  // Does the work of the SVG's clip path: shapes reaching past the sky box, such as the hills, are
  // cut off here.
  if (!insideBox(icon.sky, x, y)) return c;
  const float s = skyScale(icon);
  const float u = (x - icon.sky.x0) / s, v = (y - icon.sky.y0) / s;
  over(c, opaque(skyColour(v), 1));
  for (const Shape& sh : kSky) {
    bool hit = false;
    if (sh.kind == Kind::Line)
      hit = distanceToSegment(sh, u, v) <= sh.r / 2;
    else
      hit = (u - sh.x1) * (u - sh.x1) + (v - sh.y1) * (v - sh.y1) <= sh.r * sh.r;
    // A SkyDisc takes the gradient's colour at this same height, so it covers the Moon without a
    // visible edge against the sky around it.
    if (hit) over(c, opaque(sh.kind == Kind::SkyDisc ? skyColour(v) : sh.colour, sh.opacity));
  }
  return c;
}

std::string hex(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", unsigned(rgb & 0xFFFFFF));
  return text;
}

std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(v));
  return text;
}

std::string rect(const Box& b, const std::string& fill) {
  return "<rect x=\"" + number(b.x0) + "\" y=\"" + number(b.y0) + "\" width=\"" +
         number(b.x1 - b.x0) + "\" height=\"" + number(b.y1 - b.y0) + "\" rx=\"" +
         number(b.radius) + "\" fill=\"" + fill + "\"/>\n";
}

}  // namespace

std::string iconSvg(const Icon& icon) {
  // The gradient uses userSpaceOnUse so that a circle filled with it matches the background at the
  // same height; by default it would be stretched to each circle's own bounds. The clip path
  // applies outside the scaled group, so its box stays in icon units.
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
      "viewBox=\"0 0 256 256\">\n<defs>\n"
      "<linearGradient id=\"sky\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"0\" "
      "y2=\"256\">\n<stop offset=\"0\" stop-color=\"" + hex(kSkyTop) + "\"/>\n"
      "<stop offset=\"1\" stop-color=\"" + hex(kSkyBottom) + "\"/>\n</linearGradient>\n"
      "<clipPath id=\"window\">\n" + rect(icon.sky, "#000000") + "</clipPath>\n</defs>\n";
  if (icon.framed) svg += rect(icon.frame, hex(icon.frameColour));
  svg += "<g clip-path=\"url(#window)\">\n<g transform=\"translate(" + number(icon.sky.x0) + " " +
         number(icon.sky.y0) + ") scale(" + number(skyScale(icon)) + ")\">\n";
  svg += "<rect x=\"0\" y=\"0\" width=\"256\" height=\"256\" fill=\"url(#sky)\"/>\n";
  for (const Shape& sh : kSky) {
    const std::string opacity = sh.opacity < 1 ? " opacity=\"" + number(sh.opacity) + "\"" : "";
    if (sh.kind == Kind::Line)
      svg += "<line x1=\"" + number(sh.x1) + "\" y1=\"" + number(sh.y1) + "\" x2=\"" +
             number(sh.x2) + "\" y2=\"" + number(sh.y2) + "\" stroke=\"" + hex(sh.colour) +
             "\" stroke-width=\"" + number(sh.r) + "\" stroke-linecap=\"round\"" + opacity + "/>\n";
    else
      svg += "<circle cx=\"" + number(sh.x1) + "\" cy=\"" + number(sh.y1) + "\" r=\"" +
             number(sh.r) + "\" fill=\"" +
             (sh.kind == Kind::SkyDisc ? std::string("url(#sky)") : hex(sh.colour)) + "\"" +
             opacity + "/>\n";
  }
  svg += "</g>\n</g>\n</svg>\n";
  return svg;
}

pc::Frame iconPixels(const Icon& icon, int size) {
  pc::Frame f;
  f.width = f.height = size;
  f.rgb.resize(size_t(size) * size_t(size));
  const float unit = 256.0f / float(size);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      Colour sum;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Colour c = sample(icon, (float(px) + (float(sx) + 0.5f) / kSamples) * unit,
                                  (float(py) + (float(sy) + 0.5f) / kSamples) * unit);
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
        }
      const float n = kSamples * kSamples;
      // Dividing by the mean alpha keeps edge pixels from darkening: 32 of 64 samples in opaque
      // white sum to 8160, and 8160 / 64 / 0.5 is 255 again, with alpha 128. A pixel with no
      // coverage gets colour 0 instead of a division by zero.
      const float a = sum.a / n;
      // Back from premultiplied colour to the straight colour a PNG holds.
      auto channel = [&](float v) {
        return a > 0 ? uint32_t(std::clamp(std::lround(v / n / a), 0L, 255L)) : 0u;
      };
      const uint32_t alpha = uint32_t(std::lround(a * 255));
      f.rgb[size_t(py) * size_t(size) + size_t(px)] =
          alpha << 24 | channel(sum.r) << 16 | channel(sum.g) << 8 | channel(sum.b);
    }
  return f;
}

std::string windowIconSource() {
  std::string out =
      "// Generated by tools/mkicon from tools/mkicon/scene.h: the window icons.\n"
      "#include <cstdint>\n\nnamespace desktop {\n\nextern const int windowIconSize;\n"
      "const int windowIconSize = " + std::to_string(kWindowIconSize) + ";\n";
  for (const Icon& icon : kIcons) {
    const pc::Frame f = iconPixels(icon, kWindowIconSize);
    // The extern declaration is needed because a const at namespace scope is otherwise private to
    // its source file in C++.
    out += "\nextern const uint32_t " + std::string(icon.name) + "WindowIcon[];\nconst uint32_t " +
           icon.name + "WindowIcon[" + std::to_string(f.rgb.size()) + "] = {";
    for (size_t i = 0; i < f.rgb.size(); ++i) {
      char text[24];
      std::snprintf(text, sizeof text, "%s0x%08X,", i % 8 ? " " : "\n    ", unsigned(f.rgb[i]));
      out += text;
    }
    out += "\n};\n";
  }
  out += "\n}  // namespace desktop\n";
  return out;
}

}  // namespace mkicon
