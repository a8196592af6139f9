/*
 * Appends vertices and index triples, and derives face normals from the winding order.
 */
#include "platform/render/mesh.h"

namespace eng {

Vec3 Mesh::face_normal(size_t t) const {
    // Needs `t` below triangle_count().
    const Vec3& a = positions[indices[t * 3]];
    const Vec3& b = positions[indices[t * 3 + 1]];
    const Vec3& c = positions[indices[t * 3 + 2]];
    return cross(b - a, c - a).normalized();
}

uint32_t Mesh::add_vertex(Vec3 p, Vec2 uv, Color c) {
    // Growing all three arrays together lets one index serve them.
    positions.push_back(p);
    uvs.push_back(uv);
    colors.push_back(c);
    return static_cast<uint32_t>(positions.size() - 1);
}

void Mesh::add_triangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

}  // namespace eng
