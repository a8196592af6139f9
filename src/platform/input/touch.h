// One finger on the screen (the mouse acts as one too), in reference-canvas
// units: 1920 x 1080, origin bottom-left, y up.
#pragma once

#include "platform/core/math.h"

namespace eng {

struct Touch {
    // What happened to a touch in this frame.
    enum class Phase {
        Began,       // first frame of the touch
        Moved,       // it moved since the last frame
        Stationary,  // still down, did not move
        Ended,       // lifted; its last frame in the list
    };

    int id = 0;           // stable while the finger is down; may be reused afterwards
    Vec2 position;        // where it is now
    Vec2 start_position;  // where it began
    Phase phase = Phase::Began;
};

}  // namespace eng
