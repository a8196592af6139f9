// The box-against-box test of the physics world, apart from the stepping.
#include <cmath>

#include "platform/core/object.h"
#include "platform/physics/physics_world.h"

namespace eng {

namespace {

using Obb = BoxCollider::Obb;

// Edge-edge axes are only taken as the push direction when clearly better than a face
// axis: on a box resting flat, near-parallel edges give noisy axes of the same depth.
constexpr float kEdgeAxisBias = 1e-4f;
// Cross products shorter than this come from (nearly) parallel edges; the face axes
// already cover those directions.
constexpr float kParallelEdges = 1e-5f;

float component(Vec3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

// Half length of the box's shadow on a unit axis.
float radius_on(const Obb& b, Vec3 axis) {
    float r = 0;
    for (int i = 0; i < 3; ++i) r += component(b.half, i) * std::fabs(dot(b.axis[i], axis));
    return r;
}

bool has_zero_extent(const Obb& b) {
    return b.half.x <= 0 || b.half.y <= 0 || b.half.z <= 0;
}

}  // namespace

bool PhysicsWorld::within(const Obb& a, const Obb& b, float gap, Vec3* normal, float* depth) {
    // The game shrinks a box to nothing to make it untouchable.
    if (has_zero_extent(a) || has_zero_extent(b)) return false;

    Vec3 d = a.center - b.center;  // from b toward a
    float best_sep = -INFINITY;
    Vec3 best_axis = Vec3::up();

    auto try_axis = [&](Vec3 axis, bool edge) {
        float sep = std::fabs(dot(d, axis)) - radius_on(a, axis) - radius_on(b, axis);
        if (sep >= gap) return false;  // separating axis found
        if (sep > best_sep + (edge ? kEdgeAxisBias : 0.0f)) {
            best_sep = sep;
            best_axis = dot(d, axis) < 0 ? -axis : axis;
        }
        return true;
    };

    for (int i = 0; i < 3; ++i)
        if (!try_axis(a.axis[i], false) || !try_axis(b.axis[i], false)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Vec3 c = cross(a.axis[i], b.axis[j]);
            float len = c.length();
            if (len < kParallelEdges) continue;
            if (!try_axis(c / len, true)) return false;
        }

    if (normal) *normal = best_axis;
    if (depth) *depth = -best_sep;
    return true;
}

bool PhysicsWorld::overlap(const Obb& a, const Obb& b, Vec3* mtv) {
    Vec3 n;
    float depth = 0;
    if (!within(a, b, 0.0f, &n, &depth)) return false;
    if (mtv) *mtv = n * depth;
    return true;
}

bool PhysicsWorld::overlap(const BoxCollider& a, const BoxCollider& b) {
    return overlap(a.world_box(), b.world_box());
}

}  // namespace eng
