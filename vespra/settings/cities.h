// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The city file: 57-byte records sorted by name after a signature line.
#include <cstdint>
#include <string>
#include <vector>

#include "vespra/astro/observer.h"

namespace vespra {

// Looks typed up as the beginning of a city name; the first city in file order whose name
// begins with it sets the place and zone, and typed becomes "". Without a match it offers
// the not-found menu: typed becomes kTryAgain, kLeave, "" (a typed latitude and longitude
// under the name typed), or stays as it was (Esc). A file that cannot be opened changes
// nothing; one without the signature ends the program.
void lookupCity(const std::string& programPath, std::string& typed, ObserverSettings& observer);

// The same lookup without the menu: found sets the place and zone and empties typed (upper-
// cased meanwhile); without a match, nearest (when given) gets the names that come closest
// to what was typed.
enum class CityMatch { found, notFound, noFile };
CityMatch matchCity(const std::string& programPath, std::string& typed, ObserverSettings& observer,
                    std::vector<std::string>* nearest);

}  // namespace vespra
