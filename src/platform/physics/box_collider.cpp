#include "platform/physics/box_collider.h"

#include <cmath>

#include "platform/core/object.h"

namespace eng {

BoxCollider::Obb BoxCollider::world_box() const {
    const Object& o = object();
    Quat r = o.rotation();
    Vec3 s = o.lossy_scale();
    Obb b;
    b.center = o.transform_point(center_);
    b.axis[0] = r * Vec3::right();
    b.axis[1] = r * Vec3::up();
    b.axis[2] = r * Vec3::forward();
    // A mirrored owner (negative scale) flips the box, not its extent.
    Vec3 full = size_.scaled(s);
    b.half = {std::fabs(full.x) * 0.5f, std::fabs(full.y) * 0.5f, std::fabs(full.z) * 0.5f};
    return b;
}

}  // namespace eng
