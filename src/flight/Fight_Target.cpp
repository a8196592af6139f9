/*
 * Picks the kite to fight by the distance from the player's kite to each line, not to each
 * computer kite; Nearest scans the live kites and measures through Nearest_Point.
 */
#include "flight/Fight_Target.h"

#include <algorithm>
#include <limits>

#include "flight/AI_FlyingKite.h"
#include "platform/core/object.h"

namespace Fight_Target {

eng::Vec3 Nearest_Point(const AI_FlyingKite& target, eng::Vec3 kite) {
    const eng::Vec3 a = target.LinePoint1->position(), b = target.LinePoint2->position();
    const eng::Vec3 d = b - a;
    const float dd = eng::dot(d, d);
    // The clamp keeps the point between the line's ends. For a line from (0,0,0) to (0,0,10) and a
    // kite at (3,0,4), s is 40/100 = 0.4 and the point (0,0,4). A line of no length gives its
    // start.
    const float s = dd > 1e-6f ? std::clamp(eng::dot(kite - a, d) / dd, 0.0f, 1.0f) : 0;
    return a + d * s;
}

AI_FlyingKite* Nearest(eng::Vec3 kite) {
    AI_FlyingKite* best = nullptr;
    float best_d = std::numeric_limits<float>::max();
    for (AI_FlyingKite* k : AI_FlyingKite::Live()) {
        // A cut kite's line is gone; a kite without its line points cannot be fought.
        if (k->KiteCut || !k->LinePoint1 || !k->LinePoint2) continue;
        if (!k->object().active_in_hierarchy()) continue;
        const float d = eng::distance(Nearest_Point(*k, kite), kite);
        if (d < best_d) {
            best_d = d;
            best = k;
        }
    }
    return best;
}

}  // namespace Fight_Target
