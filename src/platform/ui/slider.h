// A horizontal slider holding a value in 0..1 (sound volume, sensitivity). A
// touch that begins on it sets the value from its position and keeps setting
// it while it drags. Its fill image and handle follow the value.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_target.h"

namespace eng {

class Image;
class Object;

class Slider : public Component, public PointerTarget {
  public:
    // The value, 0..1.
    float value() const { return value_; }
    // Clamps to 0..1; the listeners hear of it only when the value changes.
    void set_value(float v);
    // Sets the value without telling the listeners (restoring saved settings).
    void set_value_without_notify(float v);
    // Called with the new value whenever it changes.
    void add_on_value_changed(std::function<void(float)> fn) {
        on_changed_.push_back(std::move(fn));
    }

    // Filled to the value from the left (its fill method becomes Horizontal).
    Image* fill = nullptr;
    // Moved along the slider: its anchors' x is set to the value.
    Object* handle = nullptr;

    // A touch began on the slider: the value jumps under it.
    void pointer_down(const Touch& t) override;
    // The touch drags: the value follows its x.
    void pointer_drag(const Touch& t) override;
    // The touch lifts: the last position counts, then the slider lets go.
    void pointer_up(const Touch& t, bool over) override;
    // Moves the handle and fills the fill image to the value.
    void before_draw() override;
    // A deactivated slider forgets the touch dragging it.
    void on_disabled() override { touch_ = -1; }

  private:
    static float clamp(float v);
    void set_from_point(Vec2 canvas_point);

    float value_ = 0;
    int touch_ = -1;  // id of the touch dragging the slider, or -1
    std::vector<std::function<void(float)>> on_changed_;
};

}  // namespace eng
