// Aerial haze: how far things fade toward the sky's colour with their depth from the
// camera. Renderers opt in one by one (`hazed`), so the scenery and the player's own
// kite keep their colours while distant kites and strings pale and thin out.
#pragma once

#include "platform/core/math.h"

namespace eng {

struct Haze {
    // The colour far things fade toward: the sky at the horizon.
    Color color{0.82f, 0.9f, 0.97f, 1};
    // Camera depth at which the fade begins and the one at which it is full.
    float near_depth = 25;
    float far_depth = 220;
    // Share of the haze colour at full fade; 0 switches the haze off.
    float strength = 0.5f;
    // Share of a line's width lost at full fade.
    float thinning = 0.45f;

    // The share of haze colour at `depth`: 0 up to `near_depth`, rising smoothly and
    // never falling to `strength` at `far_depth` and beyond.
    float amount(float depth) const;
    // `c` faded by `a` (from amount): its colour toward the haze, its alpha kept.
    Color fade(Color c, float a) const;
    // The factor a width is multiplied by at fade `a`.
    float width_factor(float a) const;
};

}  // namespace eng
