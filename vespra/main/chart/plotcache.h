// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the current chart series knows of each catalog slot: projected or not, on or off
// the screen, and where. Reset when a chart starts with new projections.
#include <cstdint>
#include <vector>

namespace vespra {

// The plot action every command answers with.
enum PlotAction : int16_t { keepDrawing = 0, newProjections = 1, redrawCached = 2 };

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

extern PlotCache plotCache;

}  // namespace vespra
