// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The viewer's switches: -B -C -L -b -d -m -s -sx -sy -t, each checked against its limits.
#include <optional>
#include <string>
#include <string_view>

#include "piktor/options/settings.h"

namespace piktor {

// A whole decimal number 0-65535, with leading blanks or a plus sign and trailing blanks.
std::optional<uint16_t> readViewerNumber(std::string_view text);

// Applies one switch word; the option text is left as the messages print it. Messages
// (each ending in a line end) are appended to messages. Returns the error flag.
bool applyOption(std::string& option, ViewerSettings& s, const ModeTable& table,
                 std::string& messages);

// Reads the command tail (without the blank after the program name); returns the error flag.
bool parseViewerCommandLine(std::string_view tail, ViewerSettings& s, const ModeTable& table,
                            std::string& commandSpec, std::string& messages);

}  // namespace piktor
