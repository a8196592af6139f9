// The settings' fullscreen button: a tap switches the window, and its icon follows the
// screen whichever way it switched (F11 too).
#pragma once

#include <memory>

#include "platform/core/component.h"

namespace eng {
class Image;
class Texture;
}  // namespace eng

class Fullscreen_Toggle : public eng::Behaviour {
  public:
    eng::Image* icon = nullptr;
    std::shared_ptr<const eng::Texture> Fullscreen_ON, Fullscreen_OFF;

    // The button's tap.
    void BT_Fullscreen();
    void on_frame() override;
};
