// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The symbol of every kind of catalog slot: stars by magnitude, planets, deep-sky objects,
// the Sun and the Moon with its phase.
namespace vespra {

// Draws a slot placed on the screen. mode 0 chart, 1 animation step, 2 animation trail.
void plotObject(int index, int mode);
void drawMoon(int x, int y, int r, int phase, bool waning, int mode);
void fillDisc(int x, int y, int r, float aspect, int fill, int border);

// The terminator table of the Moon's phases.
inline constexpr float moonTerminator[10] = {1.08f, 1.18f, 1.3f, 1.48f, 1.75f, 2.2f, 3.01f, 4.81f, 10.0f, 200.0f};

}  // namespace vespra
