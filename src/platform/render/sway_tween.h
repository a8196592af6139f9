// A gentle sway on an object's z rotation: a kite in the wind rocking on its line,
// a hanging sign. The angle swings `degrees` either side of the rotation the object
// had when it started, as a sine of `period` seconds, on scaled time, for as long
// as the object is active. `phase` (0..1 of a period) keeps neighbours out of step.
#pragma once

#include "platform/core/component.h"

namespace eng {

class SwayTween : public Component {
  public:
    SwayTween() = default;
    // A sway of `degrees` each way over `seconds` for a whole swing, starting at `phase`.
    SwayTween(float degrees, float seconds, float phase = 0)
        : degrees(degrees), period(seconds), phase(phase) {}

    float degrees = 5;  // the farthest it turns from its rest angle, either way
    float period = 3;   // seconds for one swing out and back
    float phase = 0;    // where in the swing it starts, as a fraction of a period

    // The angle now, relative to the rest angle.
    float current_offset() const { return offset_; }

    // Remembers the rest angle and takes the starting pose.
    void on_start() override;
    // Advances the swing and turns the object.
    void on_frame() override;

  private:
    void pose();

    float rest_z_ = 0;
    double time_ = 0;  // seconds of swinging so far
    float offset_ = 0;
};

}  // namespace eng
