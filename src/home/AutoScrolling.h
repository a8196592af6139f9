// A strip of level badges that glides to the stored level when it starts. It reads
// "LEVEL_NO", which nothing in the game writes, so it always settles at its first
// position; the key is kept so that a later screen can steer it.
//
// The glide is the level strip's (Strip_Scroll_Step): the right offset jumps to
// target + span at once, the left offset eases towards the target by a tenth of the
// frame's seconds of the way each frame and stops within 10 units.
#pragma once

#include "platform/core/component.h"

namespace eng {
class RectTransform;
}

// Target left offset of the badge strip for level n (0 outside 1..15).
float Auto_Scroll_Target(int n);

// One frame of a strip's glide towards `target`. While `running`: within 10 units
// of the target the glide ends and the right offset becomes target + `span`; in the
// same frame the left offset (x and y) moves towards (target, 0) by the fraction
// clamp(dt * 10, 0, 1) of what is left.
void Strip_Scroll_Step(eng::RectTransform& strip, float target, float span, float dt,
                       bool& running);
// Starts a glide: the right offset at target + `span` at once.
void Strip_Scroll_Begin(eng::RectTransform& strip, float target, float span);

class AutoScrolling : public eng::Behaviour {
  public:
    eng::RectTransform* Level_Panel = nullptr;  // the strip
    int Scrolling_Value = 1200;                 // from the left offset to the right one
    float lft_riht = 0;                         // target left offset
    float xx = 1;                               // kept with the scroll fields; unused
    float yy = 80;                              // kept with the scroll fields; unused
    bool isBackPressed = false;                 // kept with the scroll fields; unused
    bool isnextpress = false;                   // a glide is running

    // Glides to "LEVEL_NO".
    void Unlock_Animation();

    // The first glide.
    void on_start() override;
    // One step of the glide.
    void on_frame() override;
};
