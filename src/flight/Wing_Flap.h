// Beats a bird's wings: both wings turn up and down about their roots, mirrored.
#pragma once

#include "platform/core/component.h"

namespace eng {
class Object;
}

class Wing_Flap : public eng::Behaviour {
  public:
    eng::Object* Left_Wing = nullptr;
    eng::Object* Right_Wing = nullptr;
    // Wing beats per second.
    float Beat = 2.5f;
    // Largest turn of a wing from level, degrees.
    float Angle = 35;
    // Start of the beat, so a flock does not flap in step.
    float Phase = 0;

    void on_frame() override;
};
