/*
 * Turns touches into listener calls and tints the Image to match. touch_ is the id of the one
 * touch holding the button: pointer_down() sets it, pointer_up() and on_disabled() clear it, and
 * other touches are ignored meanwhile.
 */
#include "platform/ui/button.h"

#include "platform/core/object.h"
#include "platform/ui/image.h"

namespace eng {

void Button::set_interactable(bool on) {
    interactable_ = on;
    apply_tint();
}

void Button::remove_all_listeners() {
    on_click_.clear();
    on_down_.clear();
    on_up_.clear();
}

void Button::call_all(const std::vector<std::function<void()>>& fns) {
    // A listener may add listeners or clear them; call the ones there were.
    auto copy = fns;
    for (auto& fn : copy)
        if (fn) fn();
}

void Button::click() {
    if (!interactable_) return;
    call_all(on_click_);
}

void Button::pointer_down(const Touch& t) {
    if (!interactable_ || touch_ >= 0) return;
    touch_ = t.id;
    apply_tint();
    call_all(on_down_);
}

void Button::pointer_up(const Touch& t, bool over) {
    if (t.id != touch_) return;
    touch_ = -1;
    apply_tint();
    // These run even if the button stopped being interactable while held; click() checks again, so
    // no click follows then.
    call_all(on_up_);
    if (over) click();
}

void Button::on_disabled() {
    // The up listeners are not called, and the later lift of that touch no longer matches.
    touch_ = -1;
}

void Button::apply_tint() {
    Image* img = object().get<Image>();
    if (!img) return;
    img->tint = !interactable_ ? disabled_tint : (touch_ >= 0 ? pressed_tint : normal_tint);
}

std::string press_button(Object& o) {
    Button* b = o.get<Button>();
    if (!b) return "no button on " + o.name();
    if (!o.active_in_hierarchy()) return o.name() + " is not active";
    if (!b->interactable() || !b->enabled()) return o.name() + " is not interactable";
    b->click();
    return "";
}

}  // namespace eng
