// A clickable element. A click is a touch that began on the button and ended on
// it, or a call of click(); either reaches the listeners only while the button is
// interactable. The Image on the same object is tinted by state: normal,
// pressed (darker) and disabled (greyed).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_target.h"

namespace eng {

class Object;

class Button : public Component, public PointerTarget {
  public:
    // Whether touches and click() reach the listeners.
    bool interactable() const { return interactable_; }
    void set_interactable(bool on);
    // Called on every click.
    void add_on_click(std::function<void()> fn) { on_click_.push_back(std::move(fn)); }
    // Called when a touch goes down on the (interactable) button.
    void add_on_down(std::function<void()> fn) { on_down_.push_back(std::move(fn)); }
    // Called when that touch lifts, wherever it lifts.
    void add_on_up(std::function<void()> fn) { on_up_.push_back(std::move(fn)); }
    // Forgets every listener.
    void remove_all_listeners();
    // Invokes the click listeners if interactable.
    void click();
    // Whether a touch holds the button down now.
    bool pressed() const { return touch_ >= 0; }

    // Tints multiplied into the Image's colour by state.
    Color normal_tint{1, 1, 1, 1};
    Color pressed_tint{0.72f, 0.72f, 0.72f, 1};
    Color disabled_tint{0.6f, 0.6f, 0.6f, 0.55f};

    // A touch holds the button: on_down listeners.
    void pointer_down(const Touch& t) override;
    // The touch lifts: on_up listeners, and a click when it lifts on the button.
    void pointer_up(const Touch& t, bool over) override;
    // Keeps the tint in step with the state.
    void before_draw() override { apply_tint(); }
    // Shows the tint of the current state.
    void on_enabled() override { apply_tint(); }
    // A deactivated button forgets the touch holding it.
    void on_disabled() override;

  private:
    void apply_tint();
    static void call_all(const std::vector<std::function<void()>>& fns);

    bool interactable_ = true;
    int touch_ = -1;  // id of the touch holding the button, or -1
    std::vector<std::function<void()>> on_click_, on_down_, on_up_;
};

// Clicks the button on `o` for the script driver: "" when clicked, otherwise
// "no button on X", "X is not active" or "X is not interactable".
std::string press_button(Object& o);

}  // namespace eng
