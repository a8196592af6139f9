// The mesh half of the 3D pass: transform, cull, light and clip each triangle.
#include "platform/core/object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

namespace eng {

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

    size_t nv = mesh.positions.size();
    const auto* texture = mat.texture ? &mat.texture : nullptr;
    for (size_t t = 0; t < mesh.triangle_count(); ++t) {
        uint32_t idx[3] = {mesh.indices[t * 3], mesh.indices[t * 3 + 1], mesh.indices[t * 3 + 2]};
        if (idx[0] >= nv || idx[1] >= nv || idx[2] >= nv) continue;
        Vec3 w[3];
        for (int k = 0; k < 3; ++k) w[k] = rot * mesh.positions[idx[k]].scaled(scale) + pos;

        Vec3 n = cross(w[1] - w[0], w[2] - w[0]).normalized();
        if (mirrored) n = -n;
        bool facing = dot(n, w[0] - view.eye) < 0;
        if (!facing) {
            if (!mat.double_sided) continue;
            n = -n;  // the back of a two-sided face is lit as if it were the front
        }
        float light = mat.lit ? light_factor(n) : 1.0f;

        poly_.clear();
        for (int k = 0; k < 3; ++k) {
            Color c = mat.color;
            if (idx[k] < mesh.colors.size()) c = c * mesh.colors[idx[k]];
            c = {c.r * light, c.g * light, c.b * light, c.a};
            Vec2 uv = idx[k] < mesh.uvs.size() ? mesh.uvs[idx[k]] : Vec2{};
            poly_.push_back({view.to_camera(w[k]), c, uv});
        }
        emit_polygon(view, poly_, r.sort_order, texture);
    }
}

}  // namespace eng
