#include "vespra/console/state.h"

namespace vespra {

ObserverSettings observerSettings;
ViewState viewState;
DisplayOptions displayOptions;
ProgramPaths programPaths;

namespace {
Platform* current = nullptr;
}

Platform& platform() { return *current; }
void setPlatform(Platform* p) { current = p; }

}  // namespace vespra
