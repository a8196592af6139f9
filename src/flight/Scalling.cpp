/*
 * Eases the scale toward one of two targets, turning back at a limit short of each, since easing
 * by a fraction only nears its target.
 */
#include "flight/Scalling.h"

#include <algorithm>

#include "platform/core/object.h"

void Scalling::on_frame() {
    const float f = std::clamp(Speed, 0.0f, 1.0f);
    eng::Object& o = object();
    const eng::Vec3 s = o.local_scale();
    if (Scaling) {
        o.set_local_scale(eng::lerp(s, {1.3f, 1.3f, 1.3f}, f));
        if (o.local_scale().x >= 1.2f) Scaling = false;
    } else {
        o.set_local_scale(eng::lerp(s, {1, 1, 1}, f));
        if (o.local_scale().x <= 1.05f) Scaling = true;
    }
}
