// The common part of the scrolling animators: every frame the picture of its object
// (its image, or else its mesh's texture) is shown offset by game time × speed along
// one direction, wrapping around.
#pragma once

#include <memory>

#include "flight/Texture_Offset.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

class Texture_Scroller : public eng::Behaviour {
  public:
    // Texture sizes per second along the direction.
    float scrollSpeed = 0;

    void on_start() override;
    void on_frame() override;

  protected:
    // (1, 0) scrolls sideways, (0, 1) upward.
    explicit Texture_Scroller(eng::Vec2 direction, float speed)
        : scrollSpeed(speed), direction_(direction) {}

  private:
    eng::Vec2 direction_;
    std::unique_ptr<Texture_Offset> scroll_;
};
