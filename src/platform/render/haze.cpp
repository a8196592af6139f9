#include "platform/render/haze.h"

#include <algorithm>

namespace eng {

float Haze::amount(float depth) const {
    if (strength <= 0 || depth <= near_depth) return 0;
    const float span = std::max(far_depth - near_depth, 1e-3f);
    const float t = std::min((depth - near_depth) / span, 1.0f);
    // Smooth at both ends: no visible edge where the fade begins or where it is full.
    return strength * t * t * (3 - 2 * t);
}

Color Haze::fade(Color c, float a) const {
    return {c.r + (color.r - c.r) * a, c.g + (color.g - c.g) * a, c.b + (color.b - c.b) * a, c.a};
}

float Haze::width_factor(float a) const {
    // Thinning is measured against the full fade, so a weaker haze thins less too.
    const float full = std::max(strength, 1e-6f);
    return 1 - thinning * std::clamp(a / full, 0.0f, 1.0f);
}

}  // namespace eng
