// TEMP link shims: the screens of the gallery and printing work that have not landed yet.
// Dropped at the merge.
#include "vespra/diskio/gallery/gallery.h"
#include "vespra/diskio/printmap/printmap.h"

namespace vespra {

void pictureGallery(const std::string&, std::string&, std::string&) {}
void printMap(const std::string&, const std::string&, float, const std::string&) {}

}  // namespace vespra
