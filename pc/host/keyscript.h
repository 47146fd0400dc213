// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless key script: what a user at the keyboard does, written as text.
// Printable characters type themselves; braces hold named keys ({ENTER}, {CTRL+LEFT} ...),
// mouse actions, waits, snapshots and the end of the run. Line breaks and tabs in a
// script file only lay it out.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

enum ScriptModifier : uint8_t { ModCtrl = 1, ModShift = 2, ModAlt = 4 };

struct ScriptEvent {
  enum class Kind { Type, Key, Mouse, Click, Wait, Shot, Quit };
  Kind kind = Kind::Type;
  char character = 0;        // Type: typed as a user would, with Shift where needed
  uint8_t scanCode = 0;      // Key: set-1 make code
  bool extended = false;     // Key: an E0-prefixed grey key
  uint8_t modifiers = 0;     // Key: ScriptModifier bits held around it
  int dx = 0, dy = 0;        // Mouse: mickeys
  int button = 0;            // Click: 0 left, 1 right
  int64_t micros = 0;        // Wait: virtual time to let pass
  std::string name;          // Shot: file name without extension; empty for a numbered one
  bool now = false;          // the input goes at the very next poll, not only at an idle point
  size_t begin = 0, end = 0; // where it stands in the script text (a {NOW} before it included)

  // Inputs reach the keyboard or the mouse; the rest steer the presenter.
  bool isInput() const {
    return kind == Kind::Type || kind == Kind::Key || kind == Kind::Mouse || kind == Kind::Click;
  }
};

struct ScriptError : std::runtime_error {
  ScriptError(size_t at, const std::string& what) : std::runtime_error(what), offset(at) {}
  size_t offset;
};

// Throws ScriptError on a token it does not know.
std::vector<ScriptEvent> parseKeyScript(std::string_view text);

// A key script file is read up to this size; a script of typed keys is far shorter.
inline constexpr size_t kLongestKeyScriptFile = size_t(4) << 20;

// Reads the key script file at path into text: refused (the reason returned, "" when read)
// when it cannot be read, at the first byte that no script holds (neither typed nor laying
// it out), and past kLongestKeyScriptFile bytes, so that an endless file is never read on.
std::string readKeyScriptFile(const std::string& path, std::string& text);

}  // namespace pc
