// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words on the chart: proper-name labels beside their stars and constellation tags
// beside a constellation's Gamma, Beta or Alpha.
#include <cstdint>
#include <string>

namespace vespra {

// Proper-name labels and constellation tags, polling the keyboard between them.
void drawLabelsAndTags(int16_t& action);
bool tagConstellation(const std::string& letterName, const std::string& abbreviation);
// The same for constellation 1 ... 88 and Greek letter 1 ... 3 of the name tables.
bool tagStar(int constellation, int letter);

}  // namespace vespra
