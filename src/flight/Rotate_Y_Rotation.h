// Turns its object steadily about the vertical axis (a windmill, a weather vane).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class Rotate_Y_Rotation : public eng::Behaviour {
  public:
    // The rotation, taken from the object at start and advanced in y.
    eng::Vec3 angle;
    // Degrees per second.
    float Speed = 0;

    void on_start() override;
    void on_frame() override;
};
