// The part of camera space that is drawn: in front of the near plane, before the
// far plane, and within a guard band around the canvas. Clipping to the side
// planes too keeps projected coordinates small, so the backend never rasterises a
// triangle whose corner projects millions of pixels away.
#pragma once

#include <array>
#include <vector>

#include "platform/core/math.h"

namespace eng {

// A vertex being clipped: camera-space position and what is interpolated with it.
struct ClipVertex {
    Vec3 view;
    Color color;
    Vec2 uv;
};

class ViewFrustum {
  public:
    // Canvas pixels beyond each edge of the reference canvas that are still kept.
    static constexpr float kGuardPixels = 1920;

    // `pixels_per_unit` as given by Camera::pixels_per_unit().
    ViewFrustum(float pixels_per_unit, float near_clip, float far_clip);

    // One bit per plane that the camera-space point lies outside of (0: inside).
    // Inline: the 3D pass asks once per mesh vertex.
    unsigned outcode(Vec3 view) const {
        unsigned code = 0;
        for (size_t i = 0; i < planes_.size(); ++i)
            if (planes_[i].eval(view) < 0) code |= 1u << i;
        return code;
    }
    // Clips a convex polygon in place (Sutherland-Hodgman); false when nothing is left.
    bool clip_polygon(std::vector<ClipVertex>& poly, std::vector<ClipVertex>& scratch) const;
    // Narrows the parameter range [t0, t1] of segment a->b to its visible part; false
    // when no part is visible.
    bool clip_segment(Vec3 a, Vec3 b, float& t0, float& t1) const;

  private:
    // Plane (a, b, c, d): a*x + b*y + c*z + d >= 0 inside.
    struct Plane {
        Vec3 n;
        float d;
        float eval(Vec3 p) const { return dot(n, p) + d; }
    };
    std::array<Plane, 6> planes_;
};

}  // namespace eng
