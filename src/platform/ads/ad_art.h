// The pictures the local ads are drawn from, painted by our own code. Each is a
// white mask (tinted by the Image colour) so that every advertiser can paint the
// same shapes in its own colours; each is made once and shared.
#pragma once

#include <memory>

#include "platform/render/texture.h"

namespace eng::ad_art {

using Tex = std::shared_ptr<const Texture>;

// A soft-edged disc.
Tex disc();
// A ring of the given thickness (share of the radius).
Tex ring(float thickness);
// A vertical gradient from `top` to `bottom` (not a mask: drawn with a white colour).
Tex gradient(Color top, Color bottom);
// Sun rays around an empty centre.
Tex rays();
// A soft cloud.
Tex cloud();
// A row of rooftops with water tanks, railings and a pole.
Tex skyline();
// A fighter kite's paper (a square on its corner, slightly bowed).
Tex kite_paper();
// The kite's top triangle and small tail piece, painted in a second colour.
Tex kite_trim();
// The kite's spine and bow sticks.
Tex kite_sticks();
// A spool's wooden frame: two discs joined by the drum, with handles.
Tex spool_frame();
// The line wound on the spool's drum.
Tex spool_line();
// A glass of tea: the glass.
Tex chai_glass();
// The tea inside the glass.
Tex chai_tea();
// A wisp of steam.
Tex steam();
// A sweet's spiral.
Tex spiral();
// A cross for close buttons.
Tex cross();
// A tick for "reward earned".
Tex tick();
// A play triangle pointing right.
Tex play();
// A speaker with sound waves.
Tex speaker();

}  // namespace eng::ad_art
