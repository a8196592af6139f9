/*
 * Computes where UI objects land on the canvas, on demand and without caching. rect() recurses
 * through the nearest UI parents to get a rect before scale and rotation, while world_matrix()
 * multiplies the local maps along the same chain; bounds, pivots and frames combine the two. The
 * chain ends at a canvas, or where no UI parent is left, with kCanvasRect as the rect. A change to
 * an ancestor's anchors, scale or rotation therefore shows in the next query.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/ui/canvas.h"

namespace eng {

namespace {

Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Nearest parent that defines a UI space: a canvas or a rect transform.
const Object* ui_space_parent(const Object& o) {
    // Starts above `o` itself; otherwise rect() would ask for its own rect without end.
    for (const Object* p = o.parent(); p; p = p->parent())
        if (p->get<Canvas>() || p->get<RectTransform>()) return p;
    return nullptr;
}

// The rect children of `space` are laid out in (the canvas rect for a canvas or none).
Rect space_rect(const Object* space) {
    if (!space || space->get<Canvas>()) return kCanvasRect;
    return space->get<RectTransform>()->rect();
}

// The map from the rect space of `space` to the canvas.
Affine2 space_matrix(const Object* space) {
    if (!space || space->get<Canvas>()) return {};
    return space->get<RectTransform>()->world_matrix();
}

Rect bounds_of(const Rect& r, const Affine2& m) {
    // All four corners are mapped because under rotation any of them can become an extreme.
    Vec2 pts[4] = {m.apply(r.min), m.apply({r.max.x, r.min.y}), m.apply(r.max),
                   m.apply({r.min.x, r.max.y})};
    Rect out{pts[0], pts[0]};
    for (Vec2 p : pts) {
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
    return out;
}

}  // namespace

void RectTransform::set_anchors(Vec2 min, Vec2 max) {
    anchor_min = min;
    anchor_max = max;
}

void RectTransform::set_offsets(Vec2 offset_min, Vec2 offset_max) {
    size_delta = offset_max - offset_min;
    // The current pivot is baked in, so set the pivot before the offsets. stretch(10) with pivot
    // 0.5 gives size_delta -20 and anchored_position 10 + (-20 * 0.5) = 0 on each axis.
    anchored_position = offset_min + mul(size_delta, pivot);
}

Vec2 RectTransform::offset_min() const {
    return anchored_position - mul(size_delta, pivot);
}

Vec2 RectTransform::offset_max() const {
    return anchored_position + mul(size_delta, Vec2{1 - pivot.x, 1 - pivot.y});
}

void RectTransform::stretch(float inset) {
    set_anchors({0, 0}, {1, 1});
    set_offsets({inset, inset}, {-inset, -inset});
}

Rect RectTransform::rect() const {
    if (object().get<Canvas>()) return kCanvasRect;
    Rect p = space_rect(ui_space_parent(object()));
    Vec2 amin = p.min + mul(p.size(), anchor_min);
    Vec2 amax = p.min + mul(p.size(), anchor_max);
    // For a parent spanning x 0 to 200, anchors 0 and 1, size_delta -20, pivot 0.5 and position 0:
    // the size is 180 and `at` is 100, so the rect runs from 10 to 190.
    Vec2 size = (amax - amin) + size_delta;
    Vec2 at = amin + mul(amax - amin, pivot) + anchored_position;
    return {at - mul(size, pivot), at + mul(size, Vec2{1 - pivot.x, 1 - pivot.y})};
}

Vec2 RectTransform::pivot_point() const {
    Rect r = rect();
    return r.min + mul(r.size(), pivot);
}

Affine2 RectTransform::local_matrix() const {
    if (object().get<Canvas>()) return {};
    Vec2 pv = pivot_point();
    Vec3 s = object().local_scale();
    float z = object().local_euler().z;
    // The product applies right to left: the pivot moves to the origin, scale and then rotation
    // act there, and the pivot moves back.
    return Affine2::translation(pv) * Affine2::rotation(z) * Affine2::scaling({s.x, s.y}) *
           Affine2::translation(Vec2{} - pv);
}

Affine2 RectTransform::world_matrix() const {
    if (object().get<Canvas>()) return {};
    return space_matrix(ui_space_parent(object())) * local_matrix();
}

Rect RectTransform::world_rect() const {
    return bounds_of(rect(), world_matrix());
}

Vec2 RectTransform::world_pivot() const {
    // Scale and rotation are about the pivot, so only the parent's map moves it.
    return space_matrix(ui_space_parent(object())).apply(pivot_point());
}

void RectTransform::set_world_pivot(Vec2 canvas_point) {
    Vec2 target = space_matrix(ui_space_parent(object())).inverse().apply(canvas_point);
    // The pivot shifts one for one with anchored_position, so the difference can be added directly
    // once both points are in the parent's space.
    anchored_position = anchored_position + (target - pivot_point());
}

Rect UiFrame::canvas_bounds() const {
    return bounds_of(rect, to_canvas);
}

UiFrame ui_frame(const Object& o) {
    if (o.get<Canvas>()) return {kCanvasRect, {}};
    if (auto* rt = o.get<RectTransform>()) return {rt->rect(), rt->world_matrix()};
    const Object* space = ui_space_parent(o);
    return {space_rect(space), space_matrix(space)};
}

}  // namespace eng
