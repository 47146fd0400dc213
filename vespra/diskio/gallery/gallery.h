#pragma once
// The pictures of the "V" command: the gallery of picture files, their descriptions and
// the launch of the picture viewer.
#include <string>

namespace vespra {

// The gallery, opened on the picture of objectName when there is one. The picture path and
// the viewer path may be changed by the user ("New path/disk"). The caller redraws the
// chart afterwards (plot action 2).
void pictureGallery(const std::string& objectName, std::string& picturePath, std::string& viewerPath);

}  // namespace vespra
