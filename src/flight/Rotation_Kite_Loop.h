// A constant side-to-side swing of the kite's visual child about its roll axis,
// 2 s a period, so a kite at rest still looks alive in the wind.
#pragma once

#include "platform/core/component.h"
#include "platform/core/sequence.h"

class Rotation_Kite_Loop : public eng::Behaviour {
  public:
    // Degrees per frame of the swing.
    static constexpr float kSwingPerFrame = 0.5f;
    bool left_Rotate = true;

    void on_start() override;
    void on_frame() override;

  private:
    eng::Task Swing();
};
