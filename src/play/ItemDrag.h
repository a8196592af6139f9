// One draggable copy of a movable control in the layout editor. It follows the
// finger while dragged and, when let go, stores its place under its control's name
// ("DhilX", "DhilY", "DhilS") and moves the real control there at once.
//
// Pinches are recognised (their midpoint and finger separations are tracked) but do
// not scale the copy, and a stored scale is not applied: the layout keeps every
// control at its designed size.
#pragma once

#include <map>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_target.h"

class ItemDrag : public eng::Behaviour, public eng::PointerTarget {
  public:
    // The controls whose place can change; the name is the stem of the stored keys.
    enum class ButtonId { Tutorial = 0, Dhil, Left, Right, Khecho, Joystick, Score, Reset, Pause };
    // The stem of the stored keys of `id` ("Dhil", "Khecho", ...).
    static const char* Name(ButtonId id);

    // Two taps beginning within this many real seconds and canvas units make a double tap.
    static constexpr double kDoubleTapSeconds = 0.35;
    static constexpr float kDoubleTapDistance = 60;

    // The control this copy stands for.
    ButtonId btId = ButtonId::Tutorial;
    // The scale range within which pinches are taken into account.
    float minimumScale = 0.6f, maximumScale = 1.6f;
    // The primary pointer is down.
    bool isMousePressed = false;
    // The last pinch's midpoint, and its finger separations now and a frame earlier.
    eng::Vec2 midPoint, curDist, prevDist;
    // The screen's top-right corner, canvas units, taken when first enabled.
    eng::Vec2 screenSize;
    // Pinch step (pinches do not scale; see the header comment).
    float scale_Factor = 0.07f;
    // The last pinch midpoint seen by any copy.
    static eng::Vec3 prevPos;

    // The stored key of this copy's control with `suffix` ("X", "Y", "S", "XDefault", "YDefault").
    std::string key(const char* suffix) const;
    // Sets the copy's scale to `value` and saves.
    void ScaleTransform(float value);
    // Stores the copy's place and scale and moves the real control there.
    void SaveData();

    // Drag start: nothing happens until the finger moves.
    void pointer_down(const eng::Touch& t) override;
    // Dragging: the copy's pivot sits under the finger.
    void pointer_drag(const eng::Touch& t) override;
    // Drag end: the place is saved.
    void pointer_up(const eng::Touch& t, bool over) override;

    // Takes the stored place, if any key of this control is stored.
    void on_created() override;
    void on_enabled() override;
    // Pointer state, double taps and pinches of the whole screen.
    void on_frame() override;

  private:
    void reset_scale();

    bool dragged_ = false;
    double last_tap_time_ = -1;  // real time the previous touch began
    eng::Vec2 last_tap_pos_;
    std::map<int, eng::Vec2> last_pos_;  // touch positions a frame ago, by id
};
