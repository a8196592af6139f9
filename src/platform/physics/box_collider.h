// An oriented box collider. Centre and size are given in the owner's own axes, so
// the box scales with the owner's lossy scale and turns with its world rotation.
#pragma once

#include "platform/core/math.h"
#include "platform/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
  public:
    // A box in world space: centre, unit axes (own x, y, z) and half extents along them.
    struct Obb {
        Vec3 center;
        Vec3 axis[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
        Vec3 half;
    };

    // Centre in the owner's local space (before its scale is applied).
    Vec3 center() const { return center_; }
    // Moves the box centre, in the owner's local space.
    void set_center(Vec3 c) { center_ = c; }
    // Full edge lengths in the owner's local space; any zero makes the box untouchable.
    Vec3 size() const { return size_; }
    // Resizes the box; shrinking an axis to 0 takes it out of every overlap.
    void set_size(Vec3 s) { size_ = s; }
    // The box on the owner's current pose; half extents are never negative.
    Obb world_box() const;

  private:
    Vec3 center_{};
    Vec3 size_{1, 1, 1};
};

}  // namespace eng
