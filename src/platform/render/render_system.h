// The 3D pass. Once a frame, after the late-frame hooks (so cameras and followers
// have this frame's final poses), it projects every active mesh and line through
// the drawing camera into the frame's draw list, back to front. The UI pass adds
// its images and texts to the same list afterwards, so add this system before the
// UI system.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/view_frustum.h"

namespace eng {

class LineRenderer;
class MeshRenderer;

class RenderSystem : public System {
  public:
    RenderSystem();

    // Direction toward the sun, world space (unit length): lit faces that look at it
    // keep their full colour, faces turned away drop to 60 %.
    Vec3 sun_direction;

    // The frame being drawn: the 3D pass, then whatever later passes append.
    DrawList& draw_list() { return list_; }
    const DrawList& draw_list() const { return list_; }
    // Triangles the 3D pass produced in the last frame.
    size_t scene_triangle_count() const { return scene_triangles_; }

    // Clears the list and draws the live scenes through the drawing camera.
    void layout_and_draw(Engine& engine) override;
    // Clears the list and draws the live scenes through `camera` (any camera).
    void draw_scene(Engine& engine, const Camera& camera);

    // Light factor of a face with world normal `n`: 0.6 + 0.4 * max(0, n . sun).
    float light_factor(Vec3 n) const { return shade(dot(n, sun_direction)); }
    // The same from the cosine between a unit normal and the sun.
    static float shade(float cosine) { return 0.6f + 0.4f * (cosine > 0 ? cosine : 0); }

  private:
    // The camera's pose and projection for one pass.
    struct View {
        Quat to_view;   // world -> camera rotation
        Vec3 eye;       // camera position
        float ppu = 1;  // canvas pixels per unit at depth 1
        float frustum_near = 0.1f, frustum_far = 1;
        ViewFrustum frustum{1, 0.1f, 1};
        const Haze* haze = nullptr;  // the drawing camera's
        Vec3 to_camera(Vec3 world) const { return to_view * (world - eye); }
        // Inline: asked once per drawn mesh vertex.
        Vec2 to_canvas(Vec3 v) const {
            float s = ppu / v.z;
            return {Camera::kCanvasWidth * 0.5f + v.x * s, Camera::kCanvasHeight * 0.5f - v.y * s};
        }
        // Whether a camera-space sphere lies wholly before the near plane, past the far
        // plane or beside the canvas, so none of what it holds can be drawn.
        bool sphere_hidden(Vec3 centre, float radius) const;
    };
    // A finished screen-space triangle waiting for the sort. Until the list is written,
    // each corner's `depth` holds its camera depth.
    struct Pending {
        int order;
        float depth;
        uint32_t seq;
        bool opaque;
        const std::shared_ptr<const Texture>* texture;
        DrawVertex v[3];
    };

    // One mesh vertex after the object's pose and the camera, shared by its triangles.
    struct MeshVertex {
        Vec3 view;
        unsigned outcode;
        unsigned beside;  // inside the frustum: one bit per canvas edge it lies beyond
        bool projected;   // whether `canvas` holds this frame's projection
        Vec2 canvas;
    };

    void collect(const Object& o);
    void draw_mesh(const View& view, const MeshRenderer& r);
    void draw_line(const View& view, const LineRenderer& r);
    // Clips a camera-space polygon and queues its triangles.
    void emit_polygon(const View& view, std::vector<ClipVertex>& poly, int order,
                      const std::shared_ptr<const Texture>* texture);
    // Puts the pending triangles' indices into drawing order in `order_`.
    void sort_pending();
    // Queues a triangle whose corners carry their camera depth in `depth`; drops it
    // when it lies wholly beside the canvas, unless the caller knows it does not.
    void emit(int order, float depth, const std::shared_ptr<const Texture>* texture,
              const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
              bool on_canvas = false);
    // Writes the sorted triangles into the list with their depth-buffer values.
    void write_list();

    DrawList list_;
    size_t scene_triangles_ = 0;
    // Scratch kept between frames so a steady scene allocates nothing.
    std::vector<const MeshRenderer*> meshes_;
    std::vector<const LineRenderer*> lines_;
    std::vector<Pending> pending_;
    std::vector<uint32_t> order_, order_scratch_;
    std::vector<uint64_t> keys_;
    std::vector<MeshVertex> mesh_vertices_;
    struct Layer {
        int order;
        float nearest;
    };
    std::vector<Layer> layers_;
    std::vector<ClipVertex> poly_, scratch_;
};

}  // namespace eng
