// Slides its object back and forth along its local x: it eases toward the start and
// toward a point `Distance` away in turn, switching every `delay_Time` seconds (a
// pointer nudging toward a button).
#pragma once

#include "platform/core/component.h"
#include "platform/core/sequence.h"

class MoveObject : public eng::Behaviour {
  public:
    // Local x at start, and the far end of the slide.
    float st = 0, end = 0;
    // True: easing toward st; false: toward end.
    bool Move = true;
    float Distance = 20;
    // Seconds between switches.
    float delay_Time = 0.4f;
    // Fraction of the way covered per second.
    float Speed = 5;
    // Which side the far end lies on: Left adds Distance, right takes it away.
    bool Left = true;
    bool right = false;

    void on_enabled() override;
    void on_start() override;
    void on_frame() override;

  private:
    void restart_loop();
    eng::Task Switch_Loop();
    eng::SequenceId loop_ = 0;
};
