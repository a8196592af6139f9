// The mesh half of the 3D pass: transform, cull, light and clip each triangle.
#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

namespace eng {

namespace {
// A rotation and scale folded into one 3 x 3 matrix, so that moving a vertex is nine
// multiplications instead of a quaternion product per corner.
struct Linear {
    Vec3 col[3];
    Vec3 operator*(Vec3 p) const { return col[0] * p.x + col[1] * p.y + col[2] * p.z; }
};

// The rotation `q` applies, followed by nothing: v (1 - 2|u|^2) + 2 u (u . v) + 2 w (u x v),
// which is what the quaternion product expands to, per basis vector.
Linear rotation_matrix(Quat q, Vec3 scale = {1, 1, 1}) {
    Vec3 u{q.x, q.y, q.z};
    float k = 1 - 2 * dot(u, u);
    Linear m;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float s[3] = {scale.x, scale.y, scale.z};
    for (int i = 0; i < 3; ++i) {
        Vec3 e = axes[i];
        m.col[i] = (e * k + u * (2 * dot(u, e)) + cross(u, e) * (2 * q.w)) * s[i];
    }
    return m;
}
}  // namespace

void RenderSystem::draw_mesh(const View& view, const MeshRenderer& r) {
    const Mesh& mesh = *r.mesh;
    const Material& mat = r.material;
    const Object& o = r.object();
    if (mat.color.a <= 0) return;

    // One pose for the whole mesh instead of walking the parents per vertex.
    Quat rot = o.rotation();
    Vec3 pos = o.position();
    Vec3 scale = o.lossy_scale();
    // A mirrored object turns its triangles inside out; flip the faces back.
    bool mirrored = scale.x * scale.y * scale.z < 0;

    // An object wholly behind the camera or beside the canvas would only be transformed
    // to have every triangle dropped: skip it on its bounding sphere about its origin.
    size_t nv = mesh.positions.size();
    float r2 = 0;
    for (const Vec3& p : mesh.positions) r2 = std::max(r2, dot(p, p));
    float max_scale = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    if (view.sphere_hidden(view.to_camera(pos), std::sqrt(r2) * max_scale)) return;

    // Every vertex is shared by several triangles: move each one into camera space once,
    // through the object's pose and the camera folded into one matrix, and project it
    // when it lies inside the frustum (its triangles need no clipping there and share the
    // projection). Normals, facing and light are found in camera space, where the
    // rotation keeps every angle the world had.
    mesh_vertices_.resize(nv);
    const Linear to_view = rotation_matrix(view.to_view);
    const Linear to_world = rotation_matrix(rot, scale);
    const Linear folded{
        {to_view * to_world.col[0], to_view * to_world.col[1], to_view * to_world.col[2]}};
    const Vec3 origin = to_view * (pos - view.eye);
    const Vec3 sun = to_view * sun_direction;
    for (size_t i = 0; i < nv; ++i) {
        MeshVertex& mv = mesh_vertices_[i];
        mv.view = folded * mesh.positions[i] + origin;
        mv.outcode = view.frustum.outcode(mv.view);
        mv.beside = 0;
        if (mv.outcode == 0) {
            Vec2 c = mv.canvas = view.to_canvas(mv.view);
            mv.beside = (c.x < 0 ? 1u : 0u) | (c.x > Camera::kCanvasWidth ? 2u : 0u) |
                        (c.y < 0 ? 4u : 0u) | (c.y > Camera::kCanvasHeight ? 8u : 0u);
        }
    }

    const auto* texture = mat.texture ? &mat.texture : nullptr;
    const Haze* haze = r.hazed ? view.haze : nullptr;
    const bool vertex_colors = !mesh.colors.empty(), vertex_uvs = !mesh.uvs.empty();
    for (size_t t = 0; t < mesh.triangle_count(); ++t) {
        uint32_t idx[3] = {mesh.indices[t * 3], mesh.indices[t * 3 + 1], mesh.indices[t * 3 + 2]};
        if (idx[0] >= nv || idx[1] >= nv || idx[2] >= nv) continue;
        MeshVertex* mv[3] = {&mesh_vertices_[idx[0]], &mesh_vertices_[idx[1]],
                             &mesh_vertices_[idx[2]]};
        // Wholly outside one frustum plane, or (unclipped) wholly beside the canvas: the
        // clipper or the canvas test would drop it, so skip its lighting too.
        if (mv[0]->outcode & mv[1]->outcode & mv[2]->outcode) continue;
        bool inside = (mv[0]->outcode | mv[1]->outcode | mv[2]->outcode) == 0;
        if (inside && (mv[0]->beside & mv[1]->beside & mv[2]->beside)) continue;
        const Vec3& v0 = mv[0]->view;

        // The eye is the origin of camera space.
        Vec3 n = cross(mv[1]->view - v0, mv[2]->view - v0);
        if (mirrored) n = -n;
        if (dot(n, v0) >= 0) {
            if (!mat.double_sided) continue;
            n = -n;  // the back of a two-sided face is lit as if it were the front
        }
        float light = 1;
        if (mat.lit) {
            float len = std::sqrt(dot(n, n));
            light = shade(len > 1e-12f ? dot(n, sun) / len : 0);
        }

        Color c[3];
        Vec2 uv[3];
        for (int k = 0; k < 3; ++k) {
            Color ck = mat.color;
            if (vertex_colors && idx[k] < mesh.colors.size()) ck = ck * mesh.colors[idx[k]];
            c[k] = {ck.r * light, ck.g * light, ck.b * light, ck.a};
            // After the light: a far sail pales toward the sky whatever side faces the sun.
            if (haze) c[k] = haze->fade(c[k], haze->amount(mv[k]->view.z));
            uv[k] = vertex_uvs && idx[k] < mesh.uvs.size() ? mesh.uvs[idx[k]] : Vec2{};
        }

        if (inside) {
            // Wholly inside the frustum: the shared projections are the triangle.
            float depth = (mv[0]->view.z + mv[1]->view.z + mv[2]->view.z) / 3.0f;
            emit(r.sort_order, depth, texture,
                 DrawVertex{mv[0]->canvas, c[0], uv[0], mv[0]->view.z},
                 DrawVertex{mv[1]->canvas, c[1], uv[1], mv[1]->view.z},
                 DrawVertex{mv[2]->canvas, c[2], uv[2], mv[2]->view.z}, true);
            continue;
        }
        poly_.clear();
        for (int k = 0; k < 3; ++k) poly_.push_back({mv[k]->view, c[k], uv[k]});
        emit_polygon(view, poly_, r.sort_order, texture);
    }
}

}  // namespace eng
