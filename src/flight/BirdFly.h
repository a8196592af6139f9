// A bird crossing the sky: it flies forward and turns back at both ends of its path
// (x beyond ±301). A "tukkal" (a small kite carried off by the wind) instead drops
// back low once it has climbed past 301.
#pragma once

#include "platform/core/component.h"

class BirdFly : public eng::Behaviour {
  public:
    // Scene units per second.
    float speed = 4;
    // This is a tukkal, not a bird.
    bool Tukkal = false;

    void on_frame() override;
};
