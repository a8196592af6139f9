// How the 1920 x 1080 reference canvas sits in a window or image of any size:
// scaled uniformly to fit, centred, with bars on the two spare sides.
#pragma once

#include "platform/core/math.h"

namespace eng {

struct CanvasMapping {
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;

    // Size of the window or image, in its own units (pixels or window points).
    int width = 1920;
    int height = 1080;
    // Window units per canvas pixel.
    float scale = 1;
    // Where the canvas's top-left corner lands in the window.
    Vec2 offset;

    // The mapping that fits the canvas into a width x height window.
    static CanvasMapping fit(int width, int height);

    // Draw-list canvas point (top-left origin, y down) -> window units.
    Vec2 to_window(Vec2 canvas) const { return offset + canvas * scale; }
    // Window units -> draw-list canvas point (top-left origin, y down).
    Vec2 to_canvas(Vec2 window) const;
    // Window units -> touch position as Input takes it (bottom-left origin, y up).
    Vec2 to_touch(Vec2 window) const;
    // Width and height of the canvas in window units.
    Vec2 canvas_size() const { return {kReferenceWidth * scale, kReferenceHeight * scale}; }
    // Whether the window point lies on a letterbox bar rather than on the canvas.
    bool on_bar(Vec2 window) const;
};

}  // namespace eng
