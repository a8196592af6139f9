// A horizontal scroller on a viewport object (the level strip, the shop rows).
// A touch that begins on the viewport or on anything inside it and then moves
// sideways by more than `drag_threshold` drags `content`: its left offset
// follows the finger's x, clamped to [min_x, max_x] (its width is kept). A
// touch that barely moves is left to the button under it, so taps still click.
//
// The viewport needs a RectTransform and either an Image or nothing to catch
// touches of its own: the ScrollArea catches them over its rect.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_target.h"

namespace eng {

class RectTransform;

class ScrollArea : public Component, public PointerTarget {
  public:
    RectTransform* content = nullptr;  // the strip that moves
    float min_x = 0;                   // smallest left offset of the content
    float max_x = 0;                   // largest left offset of the content
    float drag_threshold = 20;         // canvas units a touch moves before it drags
    float wheel_step = 300;            // canvas units the content moves per wheel notch

    // Whether a touch drags the content now.
    bool dragging() const { return touch_ >= 0; }
    // Sets the content's left offset (clamped), keeping its width.
    void set_content_x(float left);
    // The content's left offset.
    float content_x() const;

    // The viewport catches touches over its rect.
    bool catches_touches() const override { return true; }
    // Takes over a touch that began inside the viewport (on a button too) once
    // it has moved sideways past the threshold.
    bool takes_over_drag(const Touch& t) const override;
    // The touch starts: remember where the content was.
    void pointer_down(const Touch& t) override;
    // Past the threshold the content follows the finger.
    void pointer_drag(const Touch& t) override;
    // The drag ends.
    void pointer_up(const Touch& t, bool over) override;
    // A wheel turn moves the content by wheel_step a notch (none while a finger drags).
    bool pointer_wheel(const WheelTurn& w) override;
    // A hidden scroller forgets its touch.
    void on_disabled() override { touch_ = -1; }

  private:
    int touch_ = -1;       // id of the touch dragging, or -1
    bool moving_ = false;  // past the threshold
    float start_content_x_ = 0;
};

}  // namespace eng
