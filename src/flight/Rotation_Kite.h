// Turns the kite while a rotate button is held.
#pragma once

#include "platform/core/component.h"

class Rotation_Kite : public eng::Behaviour {
  public:
    // Degrees per frame about the kite's own z axis while a button is held.
    static constexpr float kTurnPerFrame = 4;
    bool LFT_Click = false;
    bool RIT_Click = false;

    void Rotate_Left();
    void Rotate_Left_STOP();
    void Rotate_Right();
    void Rotate_Right_STOP();
    void on_frame() override;
};
