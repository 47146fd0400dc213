// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A numeric entry field with a range check.
#include <cstdint>
#include <string>

namespace vespra {

// Reads a number of up to maxLen characters at the text cursor; an empty entry gives
// `fallback`, Esc returns `fallback` at once. A value outside [min, max] sounds the error
// beep and asks again in the same place. `text` receives what was typed (Esc or "" too),
// so the caller can tell a cancel from keeping the current value.
float numberField(std::string& text, float fallback, int16_t maxLen, float min, float max);

}  // namespace vespra
