// TEMP link shims: the screens of the status, help, gallery and printing work that have
// not landed yet. Dropped at the merge.
#include "vespra/console/help/help.h"
#include "vespra/console/support.h"
#include "vespra/diskio/gallery/gallery.h"
#include "vespra/diskio/printmap/printmap.h"
#include "vespra/main/status/status.h"

namespace vespra {

void statusScreen(int16_t&) { exitProgram(); }
void refreshStatusValues() {}
void showHelp(const std::string&) {}
void showInstructions(int16_t) {}
void pictureGallery(const std::string&, std::string&, std::string&) {}
void printMap(const std::string&, const std::string&, float, const std::string&) {}

}  // namespace vespra
