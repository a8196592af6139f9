// The on-screen stick of the touch controls, on a UI object whose RectTransform
// is its touch zone (the game makes it large, about the lower-left third of the
// screen). A touch beginning in the zone grips the stick: when movable, the base
// jumps to the touch point; the knob follows the drag within `radius`; the
// indicator arrow turns to the drag direction. While gripped it holds "JoyPress"
// and, beyond the dead zone, exactly one of the eight direction buttons by 45°
// sector. Letting go, or deactivating the object, releases every button it holds
// and puts knob and base back; a deactivated stick ignores the touch that held it
// until a new one begins (the game toggles it to make the player let go).
//
// Without a grip, the keyboard drive (W/A/S/D, arrows with Shift) turns the indicator.
// Touches reach it through the UiSystem's routing, in the input hook.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_target.h"

namespace eng {

class Object;

class VirtualJoystick : public Component, public PointerTarget {
  public:
    // Arrow whose local z rotation shows the drag direction (0 up, 90 left, 180 down, 270 right).
    Object* indicator = nullptr;
    // Follows the finger within `radius` of the stick's centre.
    Object* knob = nullptr;
    // The ring that moves to the touch point when movable; null: only the knob moves.
    Object* base = nullptr;
    float radius = 90;     // canvas units the knob may leave the centre by
    bool movable = true;   // whether a touch moves the stick to where it began
    float dead_zone = 20;  // canvas units of drag before a direction button is held

    // Whether a touch holds the stick now.
    bool gripped() const { return grip_ >= 0; }
    // The direction button held now, or empty.
    std::string_view direction() const { return direction_; }

    // The zone catches touches even where nothing is drawn.
    bool catches_touches() const override { return true; }
    // A touch began in the zone: grip, move the base, hold "JoyPress".
    void pointer_down(const Touch& t) override;
    // The gripping touch moved: knob, arrow and direction button follow.
    void pointer_drag(const Touch& t) override;
    // The gripping touch lifted: let go of everything.
    void pointer_up(const Touch& t, bool over) override;
    // Turns the indicator to the keyboard's direction while no touch grips the stick.
    void after_touches(Engine& e) override;
    // Deactivation drops the grip (the game does this to make the player let go).
    void on_disabled() override { let_go(); }

  private:
    void steer(Vec2 canvas_point);
    void hold_direction(std::string_view button);
    void let_go();
    void turn_indicator(float degrees);

    int grip_ = -1;               // id of the touch gripping the stick, or -1
    Vec2 centre_;                 // canvas point the drag is measured from
    Vec2 base_rest_, knob_rest_;  // anchored positions to return to on release
    std::string_view direction_;
};

}  // namespace eng
