// Places a UI object inside its parent rect: anchors pick points of the parent
// rect (0..1 per axis), the pivot is the point of this rect that sits at the
// anchored position, size_delta is what the rect adds to the anchor span. Scale
// comes from the object's local scale (x, y) and rotation from its local z angle
// (positive turns counter-clockwise on screen), both about the pivot.
//
// Units are canvas units (origin bottom-left, y up). The parent rect is that of
// the nearest parent with a RectTransform, or the canvas rect; objects without
// one in between pass their parent's space through unchanged. The object's
// local position is not used: anchored_position places a UI object.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/affine2.h"
#include "platform/ui/rect.h"

namespace eng {

class Object;

class RectTransform : public Component {
  public:
    Vec2 anchor_min{0.5f, 0.5f};  // lower-left anchor, fraction of the parent rect
    Vec2 anchor_max{0.5f, 0.5f};  // upper-right anchor, fraction of the parent rect
    Vec2 pivot{0.5f, 0.5f};       // fraction of this rect that sits at the anchored position
    Vec2 anchored_position;       // pivot relative to the anchors' reference point
    Vec2 size_delta{100, 100};    // size minus the anchors' span

    // Sets both anchors at once.
    void set_anchors(Vec2 min, Vec2 max);
    // Sets the distances of the rect's corners from their anchors (min: lower-left,
    // max: upper-right; positive is right/up), keeping anchors and pivot.
    void set_offsets(Vec2 offset_min, Vec2 offset_max);
    // Lower-left corner minus the lower-left anchor point.
    Vec2 offset_min() const;
    // Upper-right corner minus the upper-right anchor point.
    Vec2 offset_max() const;
    // Stretches over the whole parent rect, inset by `inset` on every side.
    void stretch(float inset = 0);

    // This rect in the parent rect's space (before this object's scale and rotation).
    Rect rect() const;
    // Axis-aligned bounds of this rect on the canvas, for hit tests.
    Rect world_rect() const;
    // The pivot in the parent rect's space.
    Vec2 pivot_point() const;
    // The pivot on the canvas.
    Vec2 world_pivot() const;
    // Moves the rect (through anchored_position) so its pivot lands on a canvas point.
    void set_world_pivot(Vec2 canvas_point);
    // From this rect's space (the space rect() and the children's rects are in) to
    // the parent rect's space: scale and rotation about the pivot.
    Affine2 local_matrix() const;
    // From this rect's space to the canvas.
    Affine2 world_matrix() const;
};

// Where a UI object is drawn: its rect, and the map from that rect's space to
// the canvas. An object without a RectTransform fills its parent rect.
struct UiFrame {
    Rect rect;
    Affine2 to_canvas;
    // Axis-aligned bounds on the canvas.
    Rect canvas_bounds() const;
};

// The frame of an object (a canvas: the reference rect itself).
UiFrame ui_frame(const Object& o);

}  // namespace eng
