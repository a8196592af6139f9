/*
 * Turns one touch at a time into held virtual buttons and widget poses. pointer_down records the
 * grip, the rest positions and the centre, then steer converts each position, relative to that
 * centre, into knob place, arrow angle and direction button. Both lifting the finger and disabling
 * the component end in let_go, which undoes all but the arrow's angle.
 */
#include "platform/ui/virtual_joystick.h"

#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/input/stick_direction.h"
#include "platform/ui/rect_transform.h"

namespace eng {

namespace {
RectTransform* rect_of(Object* o) {
    return o ? o->get<RectTransform>() : nullptr;
}
}  // namespace

void VirtualJoystick::pointer_down(const Touch& t) {
    if (grip_ >= 0) return;  // one finger steers; others are ignored
    grip_ = t.id;
    RectTransform* b = rect_of(base);
    RectTransform* k = rect_of(knob);
    if (b) base_rest_ = b->anchored_position;
    if (k) knob_rest_ = k->anchored_position;
    if (movable) {
        // Where the finger landed, even when it has already moved in this frame.
        centre_ = t.start_position;
        if (b) b->set_world_pivot(centre_);
    } else if (b) {
        centre_ = b->world_pivot();
    } else if (k) {
        centre_ = k->world_pivot();
    } else {
        centre_ = ui_frame(object()).canvas_bounds().center();
    }
    virtual_buttons().press(kJoyPress, this);
    steer(t.position);
}

void VirtualJoystick::pointer_drag(const Touch& t) {
    if (t.id == grip_) steer(t.position);
}

void VirtualJoystick::pointer_up(const Touch& t, bool) {
    if (t.id == grip_) let_go();
}

void VirtualJoystick::after_touches(Engine&) {
    if (grip_ >= 0) return;
    if (auto angle = input().keyboard_stick_angle()) turn_indicator(*angle);
}

void VirtualJoystick::steer(Vec2 p) {
    Vec2 d = p - centre_;
    float len = d.length();
    // A drag of 120 units with radius 90 draws the knob 90 out in the same direction; the angle
    // below still comes from the unclamped drag.
    if (RectTransform* k = rect_of(knob))
        k->set_world_pivot(centre_ + (len > radius ? d * (radius / len) : d));
    if (len <= dead_zone) {
        hold_direction({});
        return;
    }
    float angle = stick_angle(d);
    turn_indicator(angle);
    hold_direction(stick_button_for_angle(angle));
}

void VirtualJoystick::hold_direction(std::string_view button) {
    // Drags within one sector end here, so a held button is not pressed again; on a change the old
    // one is released first.
    if (button == direction_) return;
    VirtualButtons& vb = virtual_buttons();
    if (!direction_.empty()) vb.release(direction_, this);
    if (!button.empty()) vb.press(button, this);
    direction_ = button;
}

void VirtualJoystick::let_go() {
    // on_disabled gets here without a grip too; the rest positions are recorded only by
    // pointer_down, so restoring them then could move the stick to stale places.
    if (grip_ < 0) return;
    grip_ = -1;
    direction_ = {};
    virtual_buttons().release_all(this);
    if (RectTransform* b = rect_of(base)) b->anchored_position = base_rest_;
    if (RectTransform* k = rect_of(knob)) k->anchored_position = knob_rest_;
}

void VirtualJoystick::turn_indicator(float degrees) {
    if (!indicator) return;
    Vec3 e = indicator->local_euler();
    e.z = degrees;
    indicator->set_local_euler(e);
}

}  // namespace eng
