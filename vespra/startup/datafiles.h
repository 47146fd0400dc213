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

// The stars' proper motions, beside VESPRA.DB and record for record with it: the motion in
// right ascension (times the cosine of the declination) and in declination, radians per
// Julian year, as two little-endian 32-bit floats. Entries without a known motion hold 0.
inline constexpr std::string_view kMotionFileName = "MOTIONS.DB";
constexpr int kMotionRecordBytes = 8;
// No star moves faster than about 10" a year; a value beyond this is not a motion.
constexpr double kLargestMotion = 1E-4;

}  // namespace vespra
