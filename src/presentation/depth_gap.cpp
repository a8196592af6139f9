#include "presentation/depth_gap.h"

#include <algorithm>
#include <cmath>

DepthGap depth_gap(eng::Vec3 eye, eng::Vec3 kite, eng::Vec3 a, eng::Vec3 b) {
    const eng::Vec3 to_kite = kite - eye;
    const float kite_depth = to_kite.length();
    const eng::Vec3 u = kite_depth > 1e-6f ? to_kite * (1 / kite_depth) : eng::Vec3{0, 0, 1};
    const eng::Vec3 d = b - a;
    // Closest points of the ray eye + t u and the segment a + s d: solve the two
    // perpendicularity conditions, then keep s on the segment and t ahead of the eye.
    const eng::Vec3 w = a - eye;
    const float dd = eng::dot(d, d), ud = eng::dot(u, d), uw = eng::dot(u, w), dw = eng::dot(d, w);
    const float denom = dd - ud * ud;
    float s = denom > 1e-6f ? (ud * uw - dw) / denom : 0;
    s = std::clamp(s, 0.0f, 1.0f);
    const eng::Vec3 p = a + d * s;
    const float t = std::max(0.0f, eng::dot(p - eye, u));
    DepthGap g;
    g.point = p;
    g.beside = (p - (eye + u * t)).length();
    g.gap = t - kite_depth;
    return g;
}
