// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The city file: 57-byte records sorted by name after a signature line.
#include <cstddef>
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

// A city of the file: its 33-character name, its place (decimal degrees, north and west
// positive) and the zone stored with it.
struct CityEntry {
  std::string city;
  float latitude = 0, longitude = 0;
  std::string zoneName;
};
// The cities whose names begin with prefix, in file order, at most limit of them; read
// without disk prompts, none when the file cannot be read or is not the program's own.
std::vector<CityEntry> citiesBeginningWith(const std::string& programPath, const std::string& prefix,
                                           size_t limit = 32);

// The same lookup without the menu: found sets the place and zone and empties typed (upper-
// cased meanwhile); without a match, nearest (when given) gets the names that come closest
// to what was typed.
enum class CityMatch { found, notFound, noFile };
CityMatch matchCity(const std::string& programPath, std::string& typed, ObserverSettings& observer,
                    std::vector<std::string>* nearest);

}  // namespace vespra
