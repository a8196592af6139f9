/*
 * Builds six inward-facing planes in camera space and cuts polygons and segments against them in
 * turn. Both clippers count zero or more as inside and split a crossing edge at the same fraction
 * t.
 */
#include "platform/render/view_frustum.h"

namespace eng {

namespace {
constexpr float kHalfW = 960, kHalfH = 540;
}

ViewFrustum::ViewFrustum(float ppu, float near_clip, float far_clip) {
    float gx = kHalfW + kGuardPixels, gy = kHalfH + kGuardPixels;
    // The side planes are the projection test multiplied through by a positive z, which avoids a
    // division: ppu * x / z >= -gx becomes ppu * x + gx * z >= 0.
    planes_ = {{
        {{0, 0, 1}, -near_clip},
        {{0, 0, -1}, far_clip},
        {{ppu, 0, gx}, 0},   // canvas x >= -guard
        {{-ppu, 0, gx}, 0},  // canvas x <= 1920 + guard
        {{0, -ppu, gy}, 0},  // canvas y >= -guard (view y up is canvas y down)
        {{0, ppu, gy}, 0},   // canvas y <= 1080 + guard
    }};
}

bool ViewFrustum::clip_polygon(std::vector<ClipVertex>& poly,
                               std::vector<ClipVertex>& scratch) const {
    for (const Plane& pl : planes_) {
        if (poly.empty()) return false;
        scratch.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const ClipVertex& a = poly[i];
            const ClipVertex& b = poly[(i + 1) % poly.size()];
            float da = pl.eval(a.view), db = pl.eval(b.view);
            if (da >= 0) scratch.push_back(a);
            if ((da >= 0) != (db >= 0)) {
                // The ends lie on opposite sides, so the divisor is not zero: da = 1 and db = -3
                // give t = 0.25.
                float t = da / (da - db);
                scratch.push_back(
                    {lerp(a.view, b.view, t), lerp(a.color, b.color, t), a.uv + (b.uv - a.uv) * t});
            }
        }
        poly.swap(scratch);
    }
    return poly.size() >= 3;
}

bool ViewFrustum::clip_segment(Vec3 a, Vec3 b, float& t0, float& t1) const {
    for (const Plane& pl : planes_) {
        float da = pl.eval(a), db = pl.eval(b);
        if (da < 0 && db < 0) return false;
        if (da >= 0 && db >= 0) continue;
        float t = da / (da - db);
        // Entering raises t0 and leaving lowers t1; the caller sets the starting range.
        if (da < 0) {
            if (t > t0) t0 = t;
        } else if (t < t1) {
            t1 = t;
        }
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace eng
