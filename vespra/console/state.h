// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program-wide records the screens share: the view (display geometry, cursor, view
// centre and projection constants), the display options, and the program's paths.
// One instance each; tests reset them by assignment.
#include <cstdint>
#include <string>

#include "vespra/astro/observer.h"
#include "vespra/platform/platform.h"

namespace vespra {

struct ViewState {
  int16_t configuredMode = 12;   // 12, 9, 8, 2 or 3
  int16_t viewerMode = 12;       // handed to the picture viewer
  int16_t activeMode = 0;        // mode of the graphics screen showing, 0 on a text screen
  int16_t laptop = 0;            // flag: laptop aspect
  int16_t W = 640, H = 480;      // screen size in pixels
  int16_t homeX = 320, homeY = 240;
  int16_t cellWidth = 8, cellHeight = 16;
  int16_t planes = 4;
  float fW = 640, fH = 480, fHomeX = 320, fHomeY = 240;   // the same as floats, for projections
  float aspect = 1;              // vertical scale of projected distances
  int16_t cursorX = 320, cursorY = 240;
  PixelBlock cursorImage;        // 7 x 7 block drawn by exclusive-or
  int16_t keepCursor = 0;        // flag: the next chart keeps the cursor where it is
  float centreRA = 0, centreDec = 0;   // radians, catalog epoch
  float fieldWidth = 180;        // degrees
  float scaleFactor = 1.28f, projScale = 1;
  // The projection's rotation from the catalog's axes to the chart's: towards the centre,
  // the east and the north of date (main/chart/frame.h).
  float frame[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // The centre as a place of date, as the overhead view or a pan set it, with the catalog
  // centre and the day number it belongs to (flag dateCentreKept).
  int16_t dateCentreKept = 0;
  double dateCentreRA = 0, dateCentreDec = 0, dateCentreDay = 0;
  float dateCentreFromRA = 0, dateCentreFromDec = 0;
};

struct DisplayOptions {
  int16_t showLines = -1, showDeepSky = -1, showPlanets = -1, showTags = -1, showLabels = -1;
  int16_t lineColour = 2;        // constellation lines, tags and cursor
  uint16_t lineStyle = 0xAAAA;   // 0xAAAA, or 0x8888 for fields under 150 degrees
  int16_t magnitudeLimit = 55;   // tenths of a magnitude, 0-200
  int16_t printerType = 1;       // 1 Epson/IBM dot matrix, otherwise HP LaserJet
};

struct ProgramPaths {
  std::string programPath;   // "" on a hard disk, "A:\" or "B:\" on a floppy start
  std::string picturePath;
  std::string viewerPath;
};

extern ObserverSettings observerSettings;
extern ViewState viewState;
extern DisplayOptions displayOptions;
extern ProgramPaths programPaths;

// The platform the program runs on; set once by main (or by a test). Inline, as the
// drawing and the keyboard polls between objects reach it thousands of times a chart.
namespace detail {
extern Platform* currentPlatform;
}
inline Platform& platform() { return *detail::currentPlatform; }
void setPlatform(Platform* p);

}  // namespace vespra
