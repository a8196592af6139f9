// The result camera: it swings round behind the player's kite and eases in close,
// for the end screens. It keeps the kite's yaw, stands `distance` behind it and
// `height` above it, and looks at it.
#pragma once

#include "platform/core/component.h"

namespace eng {
class Object;
}

class OrbitAroundCamera : public eng::Behaviour {
  public:
    // Where distance and height ease to, and how fast (fraction per second).
    static constexpr float kRestDistance = 4;
    static constexpr float kRestHeight = 0;
    static constexpr float kEasing = 0.8f;

    // The transform orbited; unset: the object tagged "Player".
    eng::Object* target = nullptr;
    // Distance behind the target and height above it, scene units.
    float distance = 7;
    float height = 1;
    // The target's last yaw, degrees.
    float x = 0;

    // The level-complete framing: further out and higher, easing in from there.
    void LVL_Complete_Cam_Value();

    // Starts from wherever the camera stands now.
    void on_start() override;
    // Finds the target and eases distance and height.
    void on_frame() override;
    // Places the camera after everything else has moved this frame.
    void on_late_frame() override;
};
