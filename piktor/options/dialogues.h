// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three settings dialogues of the directory screen's command keys.
#include "piktor/options/settings.h"
#include "piktor/platform/platform.h"

namespace piktor {

void optionsDialogue(Platform m, ViewerSettings& s);
void scalingDialogue(Platform m, ViewerSettings& s);
void displayModeDialogue(Platform m, ViewerSettings& s, ModeTable& table);

// One entry as the mode dialogue lists it: "     1. CGA   320x200    4-color".
std::string modeEntryText(int index, const VideoModeEntry& e);

}  // namespace piktor
