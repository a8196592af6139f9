// Signed distances of simple shapes in texture units (negative inside) and colour
// layering, for pictures painted pixel by pixel (avatars, dialog icons).
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace art::shape {

inline float circle(float u, float v, float cx, float cy, float r) {
    return std::hypot(u - cx, v - cy) - r;
}

// Scaled to the smaller radius so that edge softness stays about even.
inline float ellipse(float u, float v, float cx, float cy, float rx, float ry) {
    float k = std::hypot((u - cx) / rx, (v - cy) / ry);
    return (k - 1) * std::min(rx, ry);
}

// The segment a-b, `w` wide on each side.
inline float stroke(float u, float v, float ax, float ay, float bx, float by, float w) {
    float px = u - ax, py = v - ay, dx = bx - ax, dy = by - ay;
    float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - w;
}

// A box of half sizes hx, hy with corners rounded by r.
inline float box(float u, float v, float cx, float cy, float hx, float hy, float r = 0) {
    float dx = std::fabs(u - cx) - hx + r, dy = std::fabs(v - cy) - hy + r;
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) -
           r;
}

// Paints `c` over `dst` with coverage `a`.
inline void over(eng::Color& dst, eng::Color c, float a) {
    a *= c.a;
    if (a <= 0) return;
    float out_a = a + dst.a * (1 - a);
    if (out_a <= 0) return;
    auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / out_a; };
    dst = {mix(c.r, dst.r), mix(c.g, dst.g), mix(c.b, dst.b), out_a};
}

}  // namespace art::shape
