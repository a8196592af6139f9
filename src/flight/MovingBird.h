// A bird bobbing up and down in place: its height follows a sine of real time.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class MovingBird : public eng::Behaviour {
  public:
    // Radians of the sine per second.
    float verticalSpeed = 1;
    // Height of the bob, scene units either side of 0.
    float amplitude = 1;
    // Position at start (x and z are kept).
    eng::Vec3 tempPosition;

    void on_start() override;
    void on_step() override;
};
