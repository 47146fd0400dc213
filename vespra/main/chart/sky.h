#pragma once
// Turning catalog coordinates into pixels and pixels into symbols: the screen geometry,
// the view, the stereographic projection with its cache, and every symbol of the chart.
#include <cstdint>
#include <string>

namespace vespra {

// From the configured mode and the laptop flag; then the text screen.
void setScreenGeometry();
// Centre on the observer's zenith for the current instant, field 180 degrees.
void setOverheadView();
// Projection constants, clear screen, cursor and border, once per chart.
void setUpView(float ra, float dec, int16_t action);
// The new plot state of a slot (or 0), with its rounded pixel position in x and y.
int16_t projectObject(int index, bool force, float& x, float& y);
// Draws a slot placed on the screen. mode 0 chart, 1 animation step, 2 animation trail.
void plotObject(int index, int mode);
void drawMoon(int x, int y, int r, int phase, bool waning, int mode);
void fillDisc(int x, int y, int r, float aspect, int fill, int border);
// Draws the horizon circle of a zenith-centred chart, or erases it when drawn is set.
void drawHorizon(int16_t& drawn);
// Proper-name labels and constellation tags, polling the keyboard between them.
void drawLabelsAndTags(int16_t& action);
bool tagConstellation(const std::string& letterName, const std::string& abbreviation);
// The same for constellation 1 ... 88 and Greek letter 1 ... 3 of the name tables.
bool tagStar(int constellation, int letter);

// The screen's natural aspect, 4H/(3W).
float screenAspect();
bool twoColourMode();

// The terminator table of the Moon's phases.
inline constexpr float moonTerminator[10] = {1.08f, 1.18f, 1.3f, 1.48f, 1.75f, 2.2f, 3.01f, 4.81f, 10.0f, 200.0f};

}  // namespace vespra
