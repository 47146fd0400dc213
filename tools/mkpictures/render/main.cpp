// SPDX-License-Identifier: GPL-3.0-or-later
// mkpicture: draws one of the pictures the gallery has no packaged image for, as a 320 x 240
// PPM on standard output, from the catalog's stars and the objects' published sizes and
// shapes; or, with --fields, lists the catalog's stars of every field it draws.
//
// usage: mkpicture NAME FIELDS > NAME.ppm        (FIELDS: tools/mkpictures/fields.txt)
//        mkpicture --fields VESPRA.DB > fields.txt
#include <cstring>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>

#include "tools/mkpictures/render/bodies.h"
#include "tools/mkpictures/render/deepsky.h"

using namespace mkpicture;

namespace {

// Right ascension and declination, J2000, as hours, minutes, seconds and degrees, minutes,
// seconds (a south declination with every part negative).
constexpr double ra(double h, double m, double s) { return (h + m / 60 + s / 3600) * 15; }
// One negative part makes the whole angle negative, which lets a declination between 0 and -1
// degree be written: dec(0, -30, 0) is -0.5. The parts are then added by size, so dec(-11, -37,
// 23) is -11.62306.
constexpr double dec(double d, double m, double s) {
  const double sign = d < 0 || m < 0 || s < 0 ? -1 : 1;
  return sign * ((d < 0 ? -d : d) + (m < 0 ? -m : m) / 60 + (s < 0 ? -s : s) / 3600);
}

// The table in deepSky() fills these members by position, so their order here must match its
// entries.
struct DeepSky {
  Field field;
  // Lowering a star's magnitude by 2.5 below this multiplies its light by 10: with zero 9.0, a
  // star of magnitude 6.5 has light 10.
  double zero;     // the magnitude of a star whose light is 1
  double sigma;    // star images, pixels
  double soft;     // the stretch's softness
  // Empty for a field of stars alone; main tests it before calling.
  std::function<void(Image&, const Field&)> draw;   // the object, before the stars
};

// Each star's light is added to what the canvas already holds, so overlapping images sum.
void drawStars(Image& image, const Field& field, const std::vector<Star>& stars, double zero, double sigma) {
  for (const Star& s : stars) drawStar(image, field, s, zero, sigma);
}

// Every field the tool draws; sizes, shapes and position angles are the published values of
// the OpenNGC and Harris catalogues, rounded.
std::map<std::string, DeepSky> deepSky() {
  std::map<std::string, DeepSky> d;
  // After the centre and the width in arcminutes come zero, sigma, soft and draw. A width of 132
  // makes a pixel 0.4125 arcminutes.
  d["M45"] = {{ra(3, 47, 0), dec(24, 7, 0), 132}, 9.0, 0.9, 0.04, nullptr};
  d["M7"] = {{ra(17, 53, 51), dec(-34, -47, 0), 132}, 9.0, 0.9, 0.04, nullptr};
  d["M31"] = {{ra(0, 42, 44), dec(41, 16, 9), 240}, 8.5, 0.8, 0.03, [](Image& im, const Field& f) {
                // Galaxies are filled by position too: 190 is the diameter, 0.32 the axis ratio
                // and 35 the position angle; the bulge, arm and dust values follow, then the
                // brightness. The colours keep their defaults.
                Galaxy m31{ra(0, 42, 44.3), dec(41, 16, 9), 190, 0.32, 35, 0.5, 4, 0.7, 0, 0, 0, 0.5, 2.5, -9, 0.6};
                addGalaxy(im, f, m31);
                Galaxy m32{ra(0, 42, 41.8), dec(40, 51, 55), 3, 0.75, 170, 1.0, 0.4, 0.75, 0, 0, 0, 0, 1, 0, 0.15};
                addGalaxy(im, f, m32);
                Galaxy m110{ra(0, 40, 22), dec(41, 41, 7), 21.9, 0.5, 170, 0.0, 2.5, 0.5, 0, 0, 0, 0, 1, 0, 0.35};
                addGalaxy(im, f, m110);
              }};
  d["M104"] = {{ra(12, 39, 59.4), dec(-11, -37, 23), 14}, 8.0, 0.9, 0.05, [](Image& im, const Field& f) {
                 Galaxy g{ra(12, 39, 59.4), dec(-11, -37, 23), 8.7, 0.2, 90, 1.6, 0.9, 0.6, 0, 0, 0, 0.95, 0.2, 0.17, 1.0};
                 addGalaxy(im, f, g);
               }};
  // The field's centre lies between the two galaxies, about 1.8 arcminutes north of the first and
  // 2.5 south of the second, so that both fit in the 12 arcminutes of height.
  d["M51"] = {{ra(13, 29, 55), dec(47, 13, 30), 16}, 8.0, 0.9, 0.04, [](Image& im, const Field& f) {
                Galaxy m51{ra(13, 29, 52.7), dec(47, 11, 43), 10.5, 0.82, 163, 0.4, 0.35, 0.9, 2, 26, 0.8, 0, 0, 0, 0.6};
                addGalaxy(im, f, m51);
                Galaxy n5195{ra(13, 29, 59.6), dec(47, 15, 58), 5.0, 0.8, 79, 0.8, 0.35, 0.8, 0, 0, 0, 0.3, 0.12, 0, 0.15};
                addGalaxy(im, f, n5195);
              }};
  d["M81"] = {{ra(9, 55, 33.2), dec(69, 3, 55), 40}, 6.5, 0.9, 0.04, [](Image& im, const Field& f) {
                Galaxy m81{ra(9, 55, 33.2), dec(69, 3, 55), 26.9, 0.52, 157, 1.0, 1.4, 0.6, 2, 22, 0.6, 0, 0, 0, 0.7};
                addGalaxy(im, f, m81);
                Galaxy m82{ra(9, 55, 52.4), dec(69, 40, 47), 11.2, 0.3, 65, 0.2, 0.6, 0.4, 0, 0, 0, 0.6, 0.35, 0, 0.2};
                addGalaxy(im, f, m82);
              }};
  d["M82"] = {{ra(9, 55, 52.4), dec(69, 40, 47), 16}, 8.0, 0.9, 0.05, [](Image& im, const Field& f) {
                Galaxy m82{ra(9, 55, 52.4), dec(69, 40, 47), 11.2, 0.3, 65, 0.2, 0.6, 0.4, 0, 0, 0, 0.6, 0.35, 0, 1.0};
                addGalaxy(im, f, m82);
                // The dark patches must follow addGalaxy, because they dim only the light already
                // on the canvas. Stars are added later and keep their full light.
                dimBy(im, f, ra(9, 55, 50), dec(69, 40, 40), 0.35, 0.5, 155, 0.6);
                dimBy(im, f, ra(9, 55, 58), dec(69, 41, 5), 0.3, 0.5, 150, 0.5);
              }};
  d["M13"] = {{ra(16, 41, 41.2), dec(36, 27, 36), 16}, 12.5, 0.75, 0.04, [](Image& im, const Field& f) {
                // The last two arguments repeat the entry's own zero and sigma, so that the
                // scattered stars share the scale and sharpness of the catalog's. Change both
                // places together.
                addGlobular(im, f, {ra(16, 41, 41.2), dec(36, 27, 36), 0.62, 25, 11.9, 4000, 13}, 12.5, 0.75);
              }};
  d["NGC5139"] = {{ra(13, 26, 47.3), dec(-47, -28, 46), 48}, 11.5, 0.75, 0.04, [](Image& im, const Field& f) {
                    addGlobular(im, f, {ra(13, 26, 47.3), dec(-47, -28, 46), 2.37, 57, 11.5, 8000, 5139}, 11.5, 0.75);
                  }};
  d["M57"] = {{ra(18, 53, 35.1), dec(33, 1, 45), 3}, 14.0, 0.9, 0.05, [](Image& im, const Field& f) {
                addRingNebula(im, f, {ra(18, 53, 35.1), dec(33, 1, 45), 0.56, 0.72, 60, 0.2, 0.8});
              }};
  d["M27"] = {{ra(19, 59, 36.3), dec(22, 43, 16), 12}, 10.0, 0.9, 0.05, [](Image& im, const Field& f) {
                addBowTieNebula(im, f, {ra(19, 59, 36.3), dec(22, 43, 16), 3.6, 0.72, 30, 0.5});
              }};
  d["M97"] = {{ra(11, 14, 47.7), dec(55, 1, 9), 6}, 13.0, 0.9, 0.05, [](Image& im, const Field& f) {
                // The eyes are given as shares of the radius: 0.33 of 1.7 arcminutes puts them
                // 0.56 from the centre, about 30 pixels at this field's scale.
                addOwlNebula(im, f, {ra(11, 14, 47.7), dec(55, 1, 9), 1.7, 130, 0.33, 0.22, 0.5});
              }};
  d["NGC891"] = {{ra(2, 22, 33.4), dec(42, 20, 57), 16}, 10.0, 0.9, 0.05, [](Image& im, const Field& f) {
                   Galaxy g{ra(2, 22, 33.4), dec(42, 20, 57), 13.5, 0.1, 22, 0.5, 0.5, 0.5, 0, 0, 0, 0.85, 0.12, 0, 0.8};
                   addGalaxy(im, f, g);
                 }};
  return d;
}

// Scans the whole catalog once for each picture, so a star lying in two fields is listed under
// both names. The output has the line format starsOf reads back.
int listFields(const std::string& catalogFile) {
  std::ifstream in(catalogFile, std::ios::binary);
  if (!in) {
    std::cerr << "mkpicture: cannot read " << catalogFile << "\n";
    return 1;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::cout << "# The catalog's stars of each field mkpicture draws (mkpicture --fields VESPRA.DB):\n"
               "# picture, right ascension and declination (degrees, J2000), magnitude, colour code.\n";
  for (const auto& [name, object] : deepSky()) {
    // Records are 14 bytes: a code (4), magnitude (1), colour (1), right ascension in radians (4)
    // and the sine of the declination (4). A shorter remainder at the end is ignored.
    for (size_t at = 0; at + 14 <= bytes.size(); at += 14) {
      int32_t code;
      float raRadians, sinDec;
      // Copied bytewise because the values are not aligned within the packed records; they are
      // taken in the machine's own byte order.
      std::memcpy(&code, bytes.data() + at, 4);
      std::memcpy(&raRadians, bytes.data() + at + 6, 4);
      std::memcpy(&sinDec, bytes.data() + at + 10, 4);
      const int kind = int((uint32_t(code) >> 8) & 0xFF);
      if (kind > 4) continue;   // stars only
      const double raDeg = double(raRadians) * 180 / kPi;
      // A stored sine rounded slightly past 1 would make asin return NaN, hence the clamp.
      const double decDeg = std::asin(std::fmax(-1.0, std::fmin(1.0, double(sinDec)))) * 180 / kPi;
      const double k = kPi / 180;
      const double cosDistance = std::sin(object.field.decDegrees * k) * std::sin(decDeg * k) +
                                 std::cos(object.field.decDegrees * k) * std::cos(decDeg * k) *
                                     std::cos((raDeg - object.field.raDegrees) * k);
      // 0.9 is about 26 degrees from the centre. The test must come before offsetOf, which divides
      // by this same cosine.
      if (cosDistance < 0.9) continue;   // the projection holds on the near side only
      const Offset o = offsetOf(object.field, raDeg, decDeg);
      // The margin keeps stars just off the canvas, whose images can reach into it. For a width of
      // 132, stars pass up to 68 arcminutes east or west and 53 north or south, while the canvas
      // ends at 66 and 49.5.
      const double half = object.field.widthArcmin / 2 + 2;
      if (std::fabs(o.east) > half || std::fabs(o.north) > half * 0.75 + 2) continue;
      // The byte holds tenths of a magnitude, shifted by 60 to allow negative ones: 45 is -1.5 and
      // 125 is 6.5.
      const double magnitude = (int(uint8_t(bytes[at + 4])) - 60) / 10.0;
      std::cout << name << std::fixed << std::setprecision(5) << ' ' << raDeg << ' ' << decDeg << std::setprecision(1)
                << ' ' << magnitude << ' ' << int(uint8_t(bytes[at + 5])) << "\n";
    }
  }
  return 0;
}

}  // namespace

// Returns 0 on success, 1 when reading or drawing fails, and 2 for wrong usage or an unknown name.
int main(int argc, char** argv) {
  // Tested first because both forms of the command have two arguments.
  if (argc == 3 && std::strcmp(argv[1], "--fields") == 0) return listFields(argv[2]);
  if (argc != 3) {
    std::cerr << "usage: mkpicture NAME FIELDS > NAME.ppm | mkpicture --fields VESPRA.DB > fields.txt\n";
    return 2;
  }
  const std::string name = argv[1];
  try {
    // The comma operator writes the picture, then yields 0 as the exit status. These bodies do not
    // read FIELDS, though the argument must still be given.
    if (name == "SUN") return writePpm(std::cout, drawSun(), Stretch::linear), 0;
    if (name == "SATURN") return writePpm(std::cout, drawSaturn(), Stretch::linear), 0;
    if (name == "PLUTO") return writePpm(std::cout, drawPluto(), Stretch::linear), 0;
    const auto objects = deepSky();
    const auto found = objects.find(name);
    if (found == objects.end()) {
      std::cerr << "mkpicture: no drawing of " << name << "\n";
      return 2;
    }
    const DeepSky& o = found->second;
    Image image;
    if (o.draw) o.draw(image, o.field);
    // An unreadable or malformed list throws and ends in status 1; a picture with no lines in it
    // just gets no stars.
    const auto stars = starsOf(argv[2], name);
    // The haze grows with the star's brightness: magnitude 3 gives a radius of 4 arcminutes, and
    // from magnitude 5 on there is none.
    if (name == "M45")
      for (const Star& s : stars)
        if (s.magnitude < 5) addReflection(image, o.field, s, 6 * (5 - s.magnitude) / 3, 0.25);
    drawStars(image, o.field, stars, o.zero, o.sigma);
    // Written last, so a failure while reading the stars leaves standard output empty.
    writePpm(std::cout, image, Stretch::asinh, o.soft);
  } catch (const std::exception& e) {
    std::cerr << "mkpicture: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
