// SPDX-License-Identifier: GPL-3.0-or-later
#include "piktor/options/command_line.h"

namespace piktor {

// Turns the command tail into viewer settings. parseViewerCommandLine cuts off one blank-delimited
// word at a time and passes each switch to applyOption, which reads numbers through this function,
// stores them and then checks the limits. The mode table must be built before parsing, because the
// highest mode allowed is its modeCount. The first error stops the parsing, and the switches
// before it stay applied. Here an empty text, a lone plus sign or stray characters give no value.
std::optional<uint16_t> readViewerNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '+') ++i;
  uint32_t value = 0;
  size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + uint32_t(text[i] - '0');
    // Tested at each digit, so value is at most 65535 before the next multiplication and the
    // 32-bit sum cannot wrap, however long the text is.
    if (value > 65535) return std::nullopt;
    ++i;
    ++digits;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  if (digits == 0 || i != text.size()) return std::nullopt;
  return uint16_t(value);
}

bool applyOption(std::string& option, ViewerSettings& s, const ModeTable& table,
                 std::string& messages) {
  auto fail = [&](std::string_view message) {
    messages += option;
    messages += message;
    messages += "\r\n";
  };
  // This counts as an error but adds no message.
  if (option.size() < 2) return true;   // a lone "-"
  bool error = false;
  auto number = [&](uint16_t& field) {
    std::optional<uint16_t> v = readViewerNumber(option);
    if (!v) {
      fail(": number expected");
      return false;
    }
    field = *v;
    return true;
  };
  const char letter = option[1];
  switch (letter) {
    case 'B':
    case 'm':
    case 't':
    case 's': {
      // Only the number stays in option, and fail prints what is left there: "-m0" is reported as
      // "0: should be 1 or more".
      option.erase(0, 2);
      uint16_t* field = letter == 'B'   ? &s.brightness
                        : letter == 'm' ? &s.modeIndex
                        : letter == 't' ? &s.secondsPerPicture
                                        : &s.scalingMode;
      // "-sx50" has become "x50" here; the axis letter picks hScale and is removed, leaving "50"
      // for number. Without an axis letter the number is the scaling mode.
      if (letter == 's' && !option.empty()) {
        char axis = option[0];
        if (axis == 'x' || axis == 'X') {
          field = &s.hScale;
          option.erase(0, 1);
        } else if (axis == 'y' || axis == 'Y') {
          field = &s.vScale;
          option.erase(0, 1);
        }
      }
      if (!number(*field)) return true;
      break;
    }
    case 'C':
      s.menuMode = 0;
      break;
    case 'L':
      s.keepScreen = -1;
      break;
    case 'b':
      if (option != "-by" && option != "-bn") {
        fail(": Invalid character");
        return true;
      }
      s.beepAfterPicture = option[2] == 'y' ? -1 : 0;
      break;
    case 'd':
      option.erase(0, 2);
      s.listSpec = option.substr(0, kMaxPattern);
      break;
    default:
      fail(": Invalid Option");
      error = true;
      break;
  }
  // The checks below look at the settings as a whole, whichever switch was just applied. A value
  // is already stored when its check fails, so after an error the settings may hold a number out
  // of range.
  auto check = [&](bool bad, std::string_view message) {
    if (!bad) return;
    fail(message);
    error = true;
  };
  // A scale of 0 would divide by zero when the picture is scaled; it is refused like a
  // mode or scaling choice of 0.
  check(s.modeIndex == 0 || s.scalingMode == 0 || s.hScale == 0 || s.vScale == 0,
        ": should be 1 or more");
  check(s.modeIndex > table.modeCount,
        ": should be " + std::to_string(table.modeCount) + " or less");
  check(s.scalingMode > kScalingChoices,
        ": should be " + std::to_string(kScalingChoices) + " or less");
  check(s.hScale > 999, ": should be 999 or less");
  check(s.vScale > 999, ": should be 999 or less");
  check(s.secondsPerPicture > 3599, ": should be 3599 or less");
  check(s.brightness > 255, ": should be 255 or less");
  return error;
}

bool parseViewerCommandLine(std::string_view tail, ViewerSettings& s, const ModeTable& table,
                            std::string& commandSpec, std::string& messages) {
  commandSpec.clear();
  std::string line(tail);
  for (;;) {
    size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) return false;
    line.erase(0, start);
    if (line[0] != '-') {
      // The first word without a dash ends the switches. The whole rest of the line is kept,
      // blanks and later dashes included, up to kMaxPattern characters.
      commandSpec = line.substr(0, kMaxPattern);
      return false;
    }
    size_t end = line.find(' ');
    std::string option = line.substr(0, end);
    line.erase(0, end == std::string::npos ? line.size() : end);
    if (applyOption(option, s, table, messages)) return true;
  }
}

}  // namespace piktor
