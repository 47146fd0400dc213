// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Deep-sky objects drawn from their published sizes, shapes and kinds: models of their light
// added to a field of the sky. Sizes are in arcminutes, position angles in degrees from north
// through east, light in units the picture's stretch brings to full brightness at 1.
#include <cstdint>

#include "tools/mkpictures/render/image.h"
#include "tools/mkpictures/render/sky.h"

namespace mkpicture {

struct Galaxy {
  double raDegrees, decDegrees;
  double diameter;       // of the disc, to its faint outskirts
  double axisRatio;      // of the disc
  double pa;
  double bulge;          // the bulge's light at its half-light radius, the disc's centre being 1
  double bulgeRadius;    // its half-light radius
  double bulgeRatio;     // its own axis ratio
  int arms;              // 0: no spiral arms
  double pitch;          // of the arms, degrees
  double armContrast;    // 0 to 1
  double dust;           // darkening of the dust lane along the long axis, 0 to 1
  double dustWidth;      // its half width
  double dustOffset;     // across the long axis, toward the near side
  double brightness;     // the light of the disc's centre
  Rgb bulgeColour{1.0, 0.86, 0.66};
  Rgb discColour{0.78, 0.84, 1.0};
};
void addGalaxy(Image& image, const Field& field, const Galaxy& g);

// A globular cluster: stars scattered at random by King's profile about its centre (core
// and tidal radius), their magnitudes from its brightest giants down by a rising luminosity
// function, with the unresolved glow of the fainter ones.
struct Globular {
  double raDegrees, decDegrees;
  double coreRadius, tidalRadius;
  double brightestMagnitude;
  int stars;
  uint64_t seed;
};
void addGlobular(Image& image, const Field& field, const Globular& c, double zero, double sigma);

// A planetary nebula seen as a ring: an elliptical shell, brightest at its radius, blue-green
// inside (doubly ionised oxygen) and red at the rim (hydrogen and nitrogen).
struct RingNebula {
  double raDegrees, decDegrees;
  double radius;       // of the bright ring, along the long axis
  double axisRatio, pa;
  double width;        // of the ring, as a share of its radius
  double brightness;
};
void addRingNebula(Image& image, const Field& field, const RingNebula& n);

// A planetary nebula of the Dumbbell's shape: a faint elliptical shell with a bright
// "apple core" that widens away from the centre along its axis.
struct BowTieNebula {
  double raDegrees, decDegrees;
  double radius, axisRatio, pa;   // pa: the axis of the bright lobes
  double brightness;
};
void addBowTieNebula(Image& image, const Field& field, const BowTieNebula& n);

// A planetary nebula of the Owl's shape: a round disc with two dark "eyes" either side of
// its centre.
struct OwlNebula {
  double raDegrees, decDegrees;
  double radius;
  double eyesPa;       // of the line through the eyes
  double eyeOffset, eyeRadius;   // as shares of the radius
  double brightness;
};
void addOwlNebula(Image& image, const Field& field, const OwlNebula& n);

// A glowing cloud: light falling off from its centre as a Gaussian of its radius, broken up
// by a cloud texture (drawn at random), blue-green in its core and red outside.
struct Cloud {
  double raDegrees, decDegrees;
  double radius, axisRatio, pa;
  double brightness;
  double core;         // share of the radius that is blue-green
  double texture;      // 0: smooth; 1: strongly broken up
  uint64_t seed;
};
void addCloud(Image& image, const Field& field, const Cloud& c);
// A dark patch of dust over what is drawn: the light is dimmed by `depth` at its centre.
void dimBy(Image& image, const Field& field, double raDegrees, double decDegrees, double radius, double axisRatio,
           double pa, double depth);

// A faint blue haze of starlight reflected by dust about a star.
void addReflection(Image& image, const Field& field, const Star& s, double radius, double brightness);

}  // namespace mkpicture
