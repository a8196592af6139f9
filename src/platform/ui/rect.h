// An axis-aligned rectangle in UI units (canvas units: origin bottom-left, y up).
#pragma once

#include "platform/core/math.h"

namespace eng {

struct Rect {
    Vec2 min, max;  // lower-left and upper-right corners
    // Whether the point lies inside or on the border.
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    // The middle point.
    Vec2 center() const { return (min + max) * 0.5f; }
    // Width and height.
    Vec2 size() const { return max - min; }
    bool operator==(const Rect&) const = default;
};

}  // namespace eng
