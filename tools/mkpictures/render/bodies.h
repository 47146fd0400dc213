// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bodies of the solar system the tool draws itself, each a disc seen from the Earth.
#include "tools/mkpictures/render/image.h"

namespace mkpicture {

// The Sun in white light: a disc whose brightness falls toward the edge by the linear law
// of limb darkening, I(mu) = 1 - u (1 - mu), with u larger in blue light than in red, so
// that the edge is dimmer and redder than the centre.
Image drawSun();

// Saturn with its rings, traced ray by ray: the flattened globe with its bands, the C, B and
// A rings and the Cassini division by their radii and optical depths, the globe's shadow on
// the rings and the rings' shadow on the globe, as the planet shows near opposition with the
// rings open by 20 degrees.
Image drawSaturn();

// Pluto and Charon side by side at their true relative sizes (not their true distance),
// as plain discs of their colours and albedos.
Image drawPluto();

}  // namespace mkpicture
