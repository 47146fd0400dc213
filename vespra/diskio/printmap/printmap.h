// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed star map of the "D" command.
#include <functional>
#include <string>

namespace vespra {

// Prints the chart on the screen, with a heading of the place and instant, on the printer
// type of the display options. Called with the plot showing; returns with it unchanged.
void printMap(const std::string& city, const std::string& date, float localTime,
              const std::string& zoneName);

// The printer's bytes of that map, without the questions: handed to send piece by piece
// (false: the port failed, and the map ends there), stop asked between strips (true: the map
// ends, Esc on the keyboard for printMap).
using MapSend = std::function<bool(const std::string& bytes)>;
using MapStop = std::function<bool()>;
void composeStarMap(const std::string& city, const std::string& date, float localTime,
                    const std::string& zoneName, const MapSend& send, const MapStop& stop);
// The map through the printer port; false when the port failed (not ready, or the job
// could not be delivered).
bool sendStarMap(const std::string& city, const std::string& date, float localTime,
                 const std::string& zoneName, const MapStop& stop);

}  // namespace vespra
