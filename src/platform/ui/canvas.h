// The root of a UI tree. Everything under a canvas is laid out in the reference
// rect of 1920 x 1080 canvas units (origin bottom-left, y up); the backend scales
// that to the window. Canvases are drawn in sort_order, later ones on top.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace eng {

// Size of the reference canvas that UI positions and touches are measured in.
inline constexpr float kCanvasWidth = 1920;
inline constexpr float kCanvasHeight = 1080;

// The reference rect (0, 0) to (1920, 1080).
inline constexpr Rect kCanvasRect{{0, 0}, {kCanvasWidth, kCanvasHeight}};

// Height of the strip along the bottom (or top) edge that a banner ad covers while it
// shows: controls and lines a player must reach or read stay out of it.
inline constexpr float kBannerStripHeight = 100;

// A canvas point (y up) in the draw list's pixels (origin top-left, y down).
inline constexpr Vec2 to_draw_space(Vec2 canvas_point) {
    return {canvas_point.x, kCanvasHeight - canvas_point.y};
}

class Canvas : public Component {
  public:
    Canvas() = default;
    // A canvas drawn at `order` among the others.
    explicit Canvas(int order) : sort_order(order) {}

    // Drawing order among canvases: higher is drawn later, on top (ties keep hierarchy order).
    int sort_order = 0;
};

}  // namespace eng
