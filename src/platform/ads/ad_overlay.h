// What every ad on screen shares: it takes itself away once, and tells its owner
// when its object is gone, whether closed or torn down with the scene.
#pragma once

#include <functional>

#include "platform/core/component.h"

namespace eng {

class AdOverlay : public Component {
  public:
    // Runs once when the overlay's object is gone (closed, or torn down with the scene).
    std::function<void()> on_gone;

    // Whether dismiss() was called.
    bool dismissed() const { return dismissed_; }
    // Runs `closed` (if set) and takes the overlay off the screen; later calls do nothing.
    void dismiss(const std::function<void()>& closed = {});

    void on_destroyed() override;

  private:
    bool dismissed_ = false;
};

}  // namespace eng
