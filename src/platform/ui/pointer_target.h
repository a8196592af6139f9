// What a UI component implements to receive touches from the UiSystem (buttons,
// sliders, the virtual joystick). The system presses the topmost hit element;
// the nearest pointer target on that object or above it receives the touch
// until it ends. All calls come from the input hook, before the frame hooks.
#pragma once

#include "platform/input/touch.h"
#include "platform/input/wheel_turn.h"

namespace eng {

class Engine;

class PointerTarget {
  public:
    virtual ~PointerTarget() = default;

    // Whether the object's rect catches touches by itself, without an Image
    // (an invisible zone such as the joystick's).
    virtual bool catches_touches() const { return false; }
    // Asked of the pointer targets above a touch's receiver while the touch
    // moves: true takes the touch over (a scroller dragging past its threshold).
    // The old receiver is then let go as if the touch had ended off it.
    virtual bool takes_over_drag(const Touch& /*t*/) const { return false; }
    // A touch began on this element.
    virtual void pointer_down(const Touch& /*t*/) {}
    // A touch that began here moved (wherever it now is).
    virtual void pointer_drag(const Touch& /*t*/) {}
    // A touch that began here ended; `over` tells whether it ended on this element.
    virtual void pointer_up(const Touch& /*t*/, bool /*over*/) {}
    // The mouse wheel turned over this element or over something inside it that
    // did not use the turn; true when this element used it (a scroller scrolls).
    virtual bool pointer_wheel(const WheelTurn& /*w*/) { return false; }
    // Each frame in the input hook, after this frame's touches were routed.
    virtual void after_touches(Engine& /*e*/) {}
    // Each frame before drawing: bring the visuals in line with the state.
    virtual void before_draw() {}
};

}  // namespace eng
