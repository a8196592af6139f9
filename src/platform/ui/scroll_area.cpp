#include "platform/ui/scroll_area.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"

namespace eng {

float ScrollArea::content_x() const {
    return content ? content->offset_min().x : 0.f;
}

void ScrollArea::set_content_x(float left) {
    if (!content) return;
    const float lo = std::min(min_x, max_x), hi = std::max(min_x, max_x);
    left = std::clamp(left, lo, hi);
    const Vec2 omin = content->offset_min(), omax = content->offset_max();
    const float shift = left - omin.x;
    content->set_offsets({left, omin.y}, {omax.x + shift, omax.y});
}

bool ScrollArea::takes_over_drag(const Touch& t) const {
    if (!content || touch_ >= 0) return false;
    if (std::fabs(t.position.x - t.start_position.x) <= drag_threshold) return false;
    // Only touches that began inside the viewport: content scrolled out of view
    // is not part of this scroller's area.
    return ui_frame(object()).canvas_bounds().contains(t.start_position);
}

void ScrollArea::pointer_down(const Touch& t) {
    touch_ = t.id;
    moving_ = false;
    start_content_x_ = content_x();
}

void ScrollArea::pointer_drag(const Touch& t) {
    if (t.id != touch_) return;
    const float dx = t.position.x - t.start_position.x;
    if (!moving_ && std::fabs(dx) > drag_threshold) moving_ = true;
    if (moving_) set_content_x(start_content_x_ + dx);
}

void ScrollArea::pointer_up(const Touch& t, bool /*over*/) {
    if (t.id != touch_) return;
    pointer_drag(t);
    touch_ = -1;
    moving_ = false;
}

bool ScrollArea::pointer_wheel(const WheelTurn& w) {
    if (!content) return false;
    // The finger holds the strip; the wheel must not tear it from under it.
    if (dragging()) return true;
    set_content_x(content_x() + (w.notches.y - w.notches.x) * wheel_step);
    return true;
}

}  // namespace eng
