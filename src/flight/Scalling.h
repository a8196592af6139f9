// A slow pulse of its object's scale between about 1.05 and 1.2 (a button that asks
// to be pressed).
#pragma once

#include "platform/core/component.h"

class Scalling : public eng::Behaviour {
  public:
    // Growing (toward 1.3) or shrinking (toward 1).
    bool Scaling = false;
    // Fraction of the way covered per frame.
    float Speed = 0.025f;

    void on_frame() override;
};
