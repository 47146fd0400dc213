// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/state/state.h"

#include <algorithm>
#include <iterator>

namespace vespra {

// Holds the program-wide records and the platform pointer, and does the plot cache's bookkeeping.
// PlotCache::create must size the arrays before keepOffscreen can record a slot. resetProjections
// then clears the cache between series without changing the array sizes.
ObserverSettings observerSettings;
ViewState viewState;
DisplayOptions displayOptions;
ProgramPaths programPaths;
CatalogTables catalog;
PlotCache plotCache;
InputState inputState;
ProgressBarState progressBarState;

// The fresh PlotCache has empty arrays, so create must run again before slots are indexed.
void resetProgramState() {
  observerSettings = ObserverSettings{};
  viewState = ViewState{};
  displayOptions = DisplayOptions{};
  programPaths = ProgramPaths{};
  catalog = CatalogTables{};
  plotCache = PlotCache{};
  inputState = InputState{};
  progressBarState = ProgressBarState{};
}

namespace detail {
Platform* currentPlatform = nullptr;
}

void setPlatform(Platform* p) { detail::currentPlatform = p; }

void PlotCache::create(int slots) {
  plotState.assign(size_t(slots), 0);
  plottedIndex.assign(size_t(slots) + 1, 0);
  plottedX.assign(size_t(slots) + 1, 0);
  plottedY.assign(size_t(slots) + 1, 0);
  plottedCount = 0;
  offscreenX.assign(2, 0.0f);
  offscreenY.assign(2, 0.0f);
  // Counting starts at 1 so that the first kept entry is 2; its state -2 stays distinct from -1,
  // plain off the screen.
  offscreenCount = 1;
  for (auto& letters : tagEntry) std::fill(std::begin(letters), std::end(letters), 0);
}

void PlotCache::resetProjections() {
  std::fill(plotState.begin(), plotState.end(), int16_t(0));
  std::fill(plottedIndex.begin(), plottedIndex.end(), int16_t(0));
  std::fill(plottedX.begin(), plottedX.end(), int16_t(0));
  std::fill(plottedY.begin(), plottedY.end(), int16_t(0));
  plottedCount = 0;
  offscreenCount = 1;
}

// At 32767, the int16_t maximum, the slot's state is left unchanged.
void PlotCache::keepOffscreen(int index, float x, float y) {
  // The index file states how many end points a chart needs; a store that grows keeps any
  // other catalog working too.
  if (offscreenCount == 32767) return;
  // First call after a reset: the count goes from 1 to 2, arrays of size 2 grow to 3, and
  // plotState becomes -2.
  ++offscreenCount;
  const size_t k = size_t(offscreenCount);
  if (offscreenX.size() <= k) {
    offscreenX.resize(k + 1, 0.0f);
    offscreenY.resize(k + 1, 0.0f);
  }
  offscreenX[k] = x;
  offscreenY[k] = y;
  plotState[size_t(index)] = int16_t(-offscreenCount);
}

}  // namespace vespra
