// One turn of the mouse wheel (or a two-finger touchpad scroll), in reference-canvas
// units for where the pointer was: 1920 x 1080, origin bottom-left, y up.
#pragma once

#include "platform/core/math.h"

namespace eng {

struct WheelTurn {
    Vec2 position;  // where the pointer was when the wheel turned
    // How far it turned, in notches (fractions from touchpads): y > 0 away from the
    // player (as to scroll up), x > 0 to the right.
    Vec2 notches;
};

}  // namespace eng
