#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace eng {

float Camera::pixels_per_unit() const {
    // Vertical fov spans the canvas height; pixels are square on the reference canvas.
    float half = std::clamp(fov, 1.0f, 179.0f) * 0.5f * kDegToRad;
    return kCanvasHeight * 0.5f / std::tan(half);
}

Vec3 Camera::world_to_view(Vec3 world) const {
    const Object& o = object();
    return o.rotation().inverse() * (world - o.position());
}

Vec2 Camera::view_to_canvas(Vec3 view) const {
    float s = pixels_per_unit() / view.z;
    return {kCanvasWidth * 0.5f + view.x * s, kCanvasHeight * 0.5f - view.y * s};
}

std::optional<Vec3> Camera::world_to_canvas(Vec3 world) const {
    Vec3 v = world_to_view(world);
    if (v.z < near_clip || v.z <= 0) return std::nullopt;
    Vec2 c = view_to_canvas(v);
    return Vec3{c.x, c.y, v.z};
}

Vec3 Camera::canvas_to_world(Vec2 canvas, float view_depth) const {
    float s = view_depth / pixels_per_unit();
    Vec3 view{(canvas.x - kCanvasWidth * 0.5f) * s, (kCanvasHeight * 0.5f - canvas.y) * s,
              view_depth};
    const Object& o = object();
    return o.rotation() * view + o.position();
}

Camera* Camera::drawing(Engine& engine) {
    // Asked many times a frame (name tags, markers, hints): the engine's index holds the
    // active, enabled cameras in the order a walk of the trees meets them, so this is a
    // scan of a list of one or two instead of a walk of every object; the first of the
    // greatest depth draws.
    Camera* best = nullptr;
    for (Camera* cam : engine.index().of_type<Camera>())
        if (!best || cam->depth > best->depth) best = cam;
    return best;
}

}  // namespace eng
