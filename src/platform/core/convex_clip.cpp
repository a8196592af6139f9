/*
 * Walks the edges in order, keeping corners on the wanted side and adding a point at each
 * crossing.
 */
#include "platform/core/convex_clip.h"

namespace eng {

std::vector<Vec2> clip_side(const std::vector<Vec2>& poly, int axis, float at, bool above) {
    auto inside = [&](Vec2 p) {
        return above ? (axis ? p.y : p.x) >= at : (axis ? p.y : p.x) <= at;
    };
    std::vector<Vec2> out;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        if (inside(p)) out.push_back(p);
        if (inside(p) != inside(q)) {
            float pa = axis ? p.y : p.x, qa = axis ? q.y : q.x;
            // The ends lie on different sides, so the divisor is not zero: from 2 to 6 cut at 3, t
            // is 0.25.
            float t = (at - pa) / (qa - pa);
            out.push_back(p + (q - p) * t);
        }
    }
    return out;
}

}  // namespace eng
