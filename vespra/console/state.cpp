// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/console/state.h"

namespace vespra {

// Holds the shared records and the platform pointer; setPlatform must run before platform(), which
// dereferences it.
ObserverSettings observerSettings;
ViewState viewState;
DisplayOptions displayOptions;
ProgramPaths programPaths;

namespace detail {
Platform* currentPlatform = nullptr;
}

void setPlatform(Platform* p) { detail::currentPlatform = p; }

}  // namespace vespra
