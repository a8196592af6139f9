// A camera on an object: looks along the object's +z with its +y up and projects
// the world onto the 1920 x 1080 reference canvas. The active camera with the
// highest depth draws the 3D scene.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/haze.h"

namespace eng {

class Engine;

class Camera : public Component {
  public:
    // Reference canvas the projection is made for (pixels, origin top-left, y down).
    static constexpr float kCanvasWidth = 1920;
    static constexpr float kCanvasHeight = 1080;

    // Vertical field of view in degrees.
    float fov = 60;
    // Distances of the near and far planes along the view direction.
    float near_clip = 0.1f;
    float far_clip = 2000;
    // Colour the frame is cleared to when this camera draws.
    Color clear_color{0.5f, 0.7f, 0.9f, 1};
    // Among active cameras, the highest depth draws the scene.
    int depth = 0;
    // How renderers that opt in fade with their depth from this camera.
    Haze haze;

    // World point -> (canvas x, canvas y, view depth); nullopt unless it lies in front
    // of the near plane.
    std::optional<Vec3> world_to_canvas(Vec3 world) const;
    // Canvas point (top-left, y down) at `view_depth` in front of the camera -> world.
    Vec3 canvas_to_world(Vec2 canvas, float view_depth) const;
    // World point -> camera space (+x right, +y up, +z along the view direction).
    Vec3 world_to_view(Vec3 world) const;
    // Camera-space point with z > 0 -> canvas x, y.
    Vec2 view_to_canvas(Vec3 view) const;
    // Canvas pixels covered by one world unit at view depth 1 (divide by depth).
    float pixels_per_unit() const;

    // The active, enabled camera with the highest depth in the live scenes; the first
    // found wins a tie. nullptr when there is none.
    static Camera* drawing(Engine& engine);
};

}  // namespace eng
