// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program-wide records every screen shares, one instance each: where and when the sky
// is seen (ObserverSettings), the view (display geometry, cursor, view centre and
// projection constants), the display options, the program's paths, the catalog in memory,
// what the current chart series knows of each catalog slot, the keyboard's and the mouse's
// state between reads and the progress bar's between steps; the platform the program runs
// on; and the one reset that puts every record back as a fresh start has it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vespra/astro/observer.h"
#include "vespra/platform/platform.h"
#include "vespra/solar/elements.h"

namespace vespra {

// The mode of the screen showing is the platform's alone (Platform::activeMode, 0 on a
// text screen).
struct ViewState {
  int16_t configuredMode = 12;   // 12, 9, 8, 2 or 3
  int16_t viewerMode = 12;       // handed to the picture viewer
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

// The catalog in memory: the entries of VESPRA.DB as parallel arrays, with ten more slots
// for the planets, the Sun and the Moon; the line and object lists of VESPRA.IDX; the
// proper names of NAMES.DB; the planetary elements of PLANETS.DAT; and the tables the
// solar-system computation fills. Loaded once at start-up (vespra/startup/catalog.h).
struct NameRecord {
  std::string properName;        // 13 characters, blank-padded
  std::string designationText;   // 8 characters of designation, then 3 of constellation
  int16_t catalogIndex = 0;      // the entry that carries the name; 0 when none
  int16_t nameMagnitude = 0;     // that entry's magnitude code, copied at link time
};

struct CatalogTables {
  int16_t lastCatalogIndex = -1;             // N: entries 0..N, solar-system slots N+1..N+10
  std::vector<int32_t> designation;          // slots 0..N+12
  std::vector<uint8_t> magnitudeCode;        // magnitude in tenths plus 60
  std::vector<uint8_t> colourCode;           // star colour, or deep-sky class 1-7
  std::vector<float> rightAscension;         // radians, catalog equinox; stars moved to motionDay
  std::vector<float> sinDeclination;
  // The places VESPRA.DB gives and the motions of MOTIONS.DB (radians a year, right
  // ascension times the cosine of the declination), entries 0..N; no motions without
  // the file. motionDay: the day number the stars above have been moved to.
  std::vector<float> epochRightAscension, epochSinDeclination;
  std::vector<float> motionRA, motionDec;
  double motionDay = 0;

  std::vector<int16_t> lineList;             // pairs of catalog indexes
  int16_t lineListLast = -1;
  std::vector<int16_t> objectList;
  int16_t objectListLast = -1;
  int16_t lineStarCapacity = 0;              // off-screen end points one chart may need

  std::vector<NameRecord> names;
  int16_t lastNameIndex = -1;

  std::array<float, kPlanetFileValues> planetElements = {};   // planet p, element d at (p-1)*23 + d-1
  OrbitElements orbitElements = {};          // the planets' elements of date
  float raOfDate[11] = {};                   // bodies 1-10 (planets, Sun 9, Moon 10), of date
  float decOfDate[11] = {};
  float sunSemiDiameter = 0.25f;             // apparent radii, degrees
  float moonSemiDiameter = 0.25f;
  float solarSystemSeconds = 0;
  int16_t planetsComputed = 0;               // flag: the solar-system slots are current

  int slot(int body) const { return lastCatalogIndex + body; }   // body 1-10
  // The magnitude code of a slot: tenths of a magnitude (the Moon: its lit percentage).
  int magnitude(int index) const { return int(magnitudeCode[size_t(index)]) - 60; }
  static int kindOf(int32_t code) { return (code >> 8) & 0xFF; }
  static int constellationOf(int32_t code) { return code & 0xFF; }
};

// The plot action every command answers with.
enum PlotAction : int16_t { keepDrawing = 0, newProjections = 1, redrawCached = 2 };

// What the current chart series knows of each catalog slot: projected or not, on or off
// the screen, and where. Reset when a chart starts with new projections.
struct PlotCache {
  // 0 not projected; -1 off the screen; k > 0 entry k of the plotted list; -k (k >= 2)
  // off the screen, kept as entry k of the off-screen end-point store.
  std::vector<int16_t> plotState;
  std::vector<int16_t> plottedIndex, plottedX, plottedY;   // entries 1..N+12
  int16_t plottedCount = 0;
  std::vector<float> offscreenX, offscreenY;               // entries 2.., growing as needed
  int16_t offscreenCount = 1;
  int16_t tagDone[89] = {};
  // The catalog entry of each constellation's tag star, letter by letter (alpha, beta,
  // gamma), looked up once: 0 not yet, -1 none, else the entry + 1.
  int32_t tagEntry[89][4] = {};
  int16_t horizonDrawn = 0;
  int horizonRadius = 0;           // of the horizon circle drawn last, to erase it again
  // The instant (day number) the projections were made for: the chart's frame and the
  // stars' places are those of its date, so a redraw at another instant projects anew.
  double projectedDay = 0;
  int16_t projectedKnown = 0;      // flag: projectedDay holds

  void create(int slots);         // the arrays for slots 0..slots-1, all zero
  void resetProjections();        // forget every projection (plot action 1)
  // Keeps the off-screen end point of a slot seen outside the screen for the first time.
  void keepOffscreen(int index, float x, float y);
};

// What the key reading keeps between reads (vespra/console/keyscan.h).
struct InputState {
  std::string pendingKeys;    // synthetic keys, read from the front one at a time
  int16_t mousePresent = 0;   // flag, set by initMouse
  int16_t pollToggle = 0;     // flag, inverted by every getKey; the mouse is read every second call
  int16_t sumX = 0, sumY = 0; // mouse motion gathered outside cursor mode
};

// The plotting progress bar, from one start to the next (vespra/console/support.h).
struct ProgressBarState {
  int32_t stepsPerSegment = 0;
  int32_t counter = 0;
  int16_t x = 1, y = 0;   // left end of the segment being drawn, pixel row
};

extern ObserverSettings observerSettings;
extern ViewState viewState;
extern DisplayOptions displayOptions;
extern ProgramPaths programPaths;
extern CatalogTables catalog;
extern PlotCache plotCache;
extern InputState inputState;
extern ProgressBarState progressBarState;

// Every record above as a fresh start has it (the platform stays set).
void resetProgramState();

// The platform the program runs on; set once by main (or by a test). Inline, as the
// drawing and the keyboard polls between objects reach it thousands of times a chart.
namespace detail {
extern Platform* currentPlatform;
}
inline Platform& platform() { return *detail::currentPlatform; }
void setPlatform(Platform* p);

}  // namespace vespra
