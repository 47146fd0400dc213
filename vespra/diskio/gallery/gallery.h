// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the "V" command: the gallery of picture files, their descriptions and
// the launch of the picture viewer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vespra {

// The gallery, opened on the picture of objectName when there is one. The picture path and
// the viewer path may be changed by the user ("New path/disk"). The caller redraws the
// chart afterwards (plot action 2).
void pictureGallery(const std::string& objectName, std::string& picturePath, std::string& viewerPath);

// The description file path + name + ".TXT": its first 24 lines, each cut to 79
// characters, the heading in white; then waits for a key.
void showDescription(const std::string& name, const std::string& path);

// Shows path + name + ".GIF" with the viewer (empty: the built-in PIKTOR.EXE, which the
// viewer path then names for the rest of the run). -1 when the viewer was started, 0 when
// a file was missing or the command could not be run.
int16_t launchViewer(const std::string& name, const std::string& path, std::string& viewer);

// The command line that shows a picture: for PIKTOR.EXE the switches of a one-picture,
// full-screen, silent slide show in the display mode and brightness that suit viewerMode
// and the object; any other viewer gets the picture alone.
std::string viewerCommandLine(std::string_view viewer, std::string_view name, std::string_view picture,
                              int16_t viewerMode);

// The picture names of a directory as the gallery lists them: the part before the dot of
// each "*.GIF" file with a DOS 8.3 name, at most 120 of them, sorted. Empty when the
// directory cannot be read.
std::vector<std::string> pictureNames(const std::string& picturePath);

// The name of an object as the picture files are named: its first 8 characters in upper
// case, trailing blanks removed.
std::string pictureTarget(std::string_view objectName);

}  // namespace vespra
