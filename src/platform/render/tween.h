// Attention loops on an object's transform. PulseTween grows the object's
// local scale from 1 to `to_scale` and back, with a smooth ease at both ends,
// over and over on scaled time until it is paused or killed (a "collect me"
// button, a badge).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

class PulseTween : public Component {
  public:
    PulseTween() = default;
    // A pulse up to `to` and back in `seconds` each way.
    PulseTween(float to, float seconds) : to_scale(to), duration(seconds) {}

    float to_scale = 1.1f;       // scale factor at the top of the pulse
    float duration = 0.5f;       // seconds from 1 to to_scale (the way back takes as long)
    bool play_on_start = false;  // begins by itself when the object starts

    // Starts (or resumes) the loop.
    void play();
    // Holds the loop where it is.
    void pause();
    // Stops the loop and puts the object's scale back as it was before the pulse.
    void kill();
    // Whether the loop is running.
    bool playing() const { return playing_; }
    // The factor applied to the base scale now (1 at rest).
    float current_factor() const { return factor_; }

    // Remembers the object's scale as the rest scale; starts if play_on_start.
    void on_start() override;
    // Advances the loop and scales the object.
    void on_frame() override;

  private:
    void capture_base();

    Vec3 base_scale_{1, 1, 1};
    bool has_base_ = false;
    bool playing_ = false;
    double phase_ = 0;  // seconds into the current up-and-down cycle
    float factor_ = 1;
};

// Smooth ease in and out on 0..1 (zero slope at both ends).
float ease_in_out_sine(float t);

}  // namespace eng
