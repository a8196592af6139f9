/*
 * Converts points between a window and the centred reference canvas, using the scale and offset
 * that fit() works out.
 */
#include "platform/backend/sdl/canvas_mapping.h"

#include <algorithm>

namespace eng {

CanvasMapping CanvasMapping::fit(int width, int height) {
    CanvasMapping m;
    // At least 1, so scale stays above 0 and to_canvas can divide by it.
    m.width = std::max(width, 1);
    m.height = std::max(height, 1);
    // The smaller ratio lets both sides fit: 1920 x 1200 gives min(1, 1.11) = 1, with bars 60 high
    // above and below.
    m.scale = std::min(m.width / kReferenceWidth, m.height / kReferenceHeight);
    Vec2 size = m.canvas_size();
    m.offset = {(m.width - size.x) * 0.5f, (m.height - size.y) * 0.5f};
    return m;
}

Vec2 CanvasMapping::to_canvas(Vec2 window) const {
    return (window - offset) / scale;
}

Vec2 CanvasMapping::to_touch(Vec2 window) const {
    Vec2 c = to_canvas(window);
    return {c.x, kReferenceHeight - c.y};
}

bool CanvasMapping::on_bar(Vec2 window) const {
    Vec2 c = to_canvas(window);
    return c.x < 0 || c.y < 0 || c.x >= kReferenceWidth || c.y >= kReferenceHeight;
}

}  // namespace eng
