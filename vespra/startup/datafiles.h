// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Facts shared by the program and the tool that writes its data files.
#include <string_view>

namespace vespra {

// The first line of CITIES.DB carries this text; the program refuses a city file without it.
inline constexpr std::string_view kCitySignature = "Stellaro City Database 1";
static_assert(kCitySignature.size() == 24);

constexpr int kCityRecordBytes = 57;
constexpr int kCityNameBytes = 33;

}  // namespace vespra
