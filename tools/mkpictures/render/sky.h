// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A field of the sky on the canvas: the gnomonic projection about its centre, north up and
// east to the left as the sky is seen, and the stars of the catalog drawn in it.
#include <string>
#include <vector>

#include "tools/mkpictures/render/image.h"

namespace mkpicture {

struct Field {
  double raDegrees = 0, decDegrees = 0;   // the centre
  double widthArcmin = 60;                // across the 320 pixels
  double arcminPerPixel() const { return widthArcmin / kWidth; }
};

// Offsets from the field's centre in arcminutes, east and north, of a place of the sky.
struct Offset {
  double east = 0, north = 0;
};
Offset offsetOf(const Field& field, double raDegrees, double decDegrees);
// The canvas position (pixels, x to the right, y down) of an offset.
void toPixel(const Field& field, const Offset& o, double& x, double& y);
// The offset of the centre of pixel (x, y).
Offset offsetOfPixel(const Field& field, int x, int y);

// Along and across an object's long axis at position angle pa (degrees from north through
// east), in arcminutes from its centre.
struct Axes {
  double along = 0, across = 0;
};
Axes axesOf(const Offset& fromCentre, double paDegrees);

struct Star {
  double raDegrees = 0, decDegrees = 0, magnitude = 0;
  int colour = 15;   // the catalog's colour code of the 16-colour palette
};

// The stars of each picture's field, as tools/mkpictures/fields.txt lists them: lines
// "NAME RA DEC MAGNITUDE COLOUR" (degrees, J2000), taken from the catalog once by
// mkpicture --fields, so that the pictures do not move when the catalog is rebuilt.
std::vector<Star> starsOf(const std::string& fieldsFile, const std::string& picture);

// Draws a star: a round image of width sigma pixels (the seeing) holding its light, which
// is 1 at magnitude `zero`, with a faint wide halo, as a photograph shows bright stars.
void drawStar(Image& image, const Field& field, const Star& s, double zero, double sigma);
Rgb colourOfStar(int colourCode);

}  // namespace mkpicture
