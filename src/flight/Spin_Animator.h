// The common part of the spinning animators: `speed` degrees a frame about one of the
// object's own axes, one way or the other.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class Spin_Animator : public eng::Behaviour {
  public:
    // Degrees per frame.
    float speed = 2;
    // Left turns by +speed, otherwise Right by -speed.
    bool Left = false;
    bool Right = true;

    void on_frame() override;

  protected:
    explicit Spin_Animator(eng::Vec3 axis) : axis_(axis) {}

  private:
    eng::Vec3 axis_;
};
