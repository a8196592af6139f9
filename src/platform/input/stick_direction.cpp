/*
 * Turns a drag or a set of held direction keys into an angle, and the angle into a button name.
 */
#include "platform/input/stick_direction.h"

#include <cmath>

namespace eng {

float stick_angle(Vec2 drag) {
    // Negating x makes angles grow counter-clockwise: a drag of (-1, 0) gives atan2(1, 0), 90
    // degrees.
    return wrap_degrees(std::atan2(-drag.x, drag.y) * kRadToDeg);
}

std::string_view stick_button_for_angle(float angle) {
    // Sector i covers [45 i - 22.5, 45 i + 22.5).
    int sector = static_cast<int>(std::floor(wrap_degrees(angle + 22.5f) / 45.0f)) % 8;
    // 350 + 22.5 wraps to 12.5, so sector 0.
    return kStickButtons[static_cast<size_t>(sector)];
}

std::optional<StickDirection> stick_direction_from_keys(bool up, bool down, bool left, bool right) {
    Vec2 v{static_cast<float>(right) - static_cast<float>(left),
           static_cast<float>(up) - static_cast<float>(down)};
    if (v.x == 0 && v.y == 0) return std::nullopt;
    float a = stick_angle(v);
    return StickDirection{stick_button_for_angle(a), a};
}

}  // namespace eng
