/*
 * Keeps one fraction in step with touches, direct setters, the fill image and the handle. Touch
 * handlers go through set_from_point into set_value, which stores the value, refreshes the visuals
 * and then notifies listeners; touch_ makes a second finger ignored until the first lifts.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace eng {

float Slider::clamp(float v) {
    // A stored NaN would never equal itself, so set_value would see a change on every call.
    return std::isnan(v) ? 0 : clamp01(v);
}

void Slider::set_value(float v) {
    float nv = clamp(v);
    if (nv == value_) return;
    value_ = nv;
    before_draw();
    // Iterating a copy lets a listener register another without invalidating this loop.
    auto copy = on_changed_;
    for (auto& fn : copy)
        if (fn) fn(value_);
}

void Slider::set_value_without_notify(float v) {
    value_ = clamp(v);
    before_draw();
}

void Slider::set_from_point(Vec2 p) {
    Rect r = ui_frame(object()).canvas_bounds();
    float w = r.size().x;
    if (w <= 0) return;
    // With bounds from x 100 to 300, a touch at 150 gives 0.25.
    set_value((p.x - r.min.x) / w);
}

void Slider::pointer_down(const Touch& t) {
    if (touch_ >= 0) return;
    touch_ = t.id;
    set_from_point(t.position);
}

void Slider::pointer_drag(const Touch& t) {
    if (t.id == touch_) set_from_point(t.position);
}

void Slider::pointer_up(const Touch& t, bool) {
    if (t.id != touch_) return;
    set_from_point(t.position);
    touch_ = -1;
}

void Slider::before_draw() {
    if (fill) {
        if (fill->fill_method == Image::FillMethod::None)
            fill->fill_method = Image::FillMethod::Horizontal;
        fill->fill_amount = value_;
    }
    if (handle)
        if (auto* rt = handle->get<RectTransform>()) {
            rt->anchor_min.x = value_;
            rt->anchor_max.x = value_;
        }
}

}  // namespace eng
