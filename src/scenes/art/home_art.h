// Pictures of the menu scene's own panels, drawn by our own code: the dusk rooftop
// backdrop with kites in the sky, the mode cards, the level badges with their locks
// and highlight, and the menu icons. Icons are white shapes (tinted by the image
// colour); backdrops, cards and badges carry their own colours.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace home_art {

using Picture = std::shared_ptr<const eng::Texture>;

// The full-screen backdrop: a dusk sky over the old city's rooftops, with the near
// roof's parapet along the bottom edge, and the lines of the kites of backdrop_kites().
Picture background();

// One kite of the backdrop's sky, painted apart so that it can sway on its line.
struct BackdropKite {
    Picture picture;   // the kite upright, with its tail hanging below
    eng::Vec2 centre;  // where the kite's centre (and its line's end) sits on the canvas
    eng::Vec2 size;    // the picture's size in canvas units
    eng::Vec2 pivot;   // the kite's centre as a fraction of the picture (from bottom left)
    float tilt = 0;    // degrees counter-clockwise the kite leans at rest
};
// The kites whose lines background() draws.
const std::vector<BackdropKite>& backdrop_kites();
// A card face: a vertical gradient from `top` to `bottom` with a soft sheen and a
// faint kite watermark in its right half.
Picture card(eng::Color top, eng::Color bottom);
// A level badge: an evening-sky tile with a kite on its line.
Picture level_badge();
// The glowing gold frame around the chosen level.
Picture highlight_frame();
// A soft dark vignette for the bottom of a panel, so its buttons read over the roofs.
Picture shade();

// --- icons (white) ---
Picture icon_play();
Picture icon_bag();
Picture icon_gear();
Picture icon_wheel();
Picture icon_trophy();
Picture icon_video();
Picture icon_back();
Picture icon_lock();
Picture icon_star();
Picture icon_globe();
Picture icon_key();
Picture icon_friends();
Picture icon_bolt();
Picture icon_flag();
Picture icon_computer();
Picture icon_kite();
Picture icon_exit();
Picture icon_wifi_off();

}  // namespace home_art
