// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings a command-line chart is drawn with: what a first start takes, then each
// option on top of it through the routines the status screen and the plot commands use (the
// date, time and zone entries, the city lookup of "L", Find, the zoom's line style), so that
// the chart is the one the program draws for the same settings typed on its screens.
#include <string>

#include "vespra/main/chartcli/options.h"
#include "vespra/main/find/find.h"

namespace vespra {

// What a first start takes for the place, zone, switches and instant: the status screen's
// first visit, without its message for a missing configuration file. The one place that
// says so for the command line.
void firstStartSettings();

// Sets the observer, the display options and the view from the options, on the catalog
// loaded and the first-start settings in force. false with the message of the first value
// that does not fit.
bool applyChartOptions(const ChartOptions& options, std::string& error);

// Find's search of a name typed as one text ("SIRIUS", "M31", "ALPHA ORI", "47 TUC"): a
// last word that is a constellation abbreviation goes where Find asks for one. false with
// the message for the option named.
bool findNamed(const std::string& option, const std::string& text, FoundObject& found,
               std::string& error);

}  // namespace vespra
