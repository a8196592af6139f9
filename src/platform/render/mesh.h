// Triangle geometry in an object's local space, shared between renderers.
// Front faces wind clockwise when seen from the front (left-handed space), so
// cross(b - a, c - a) points out of the front.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace eng {

struct Mesh {
    // Vertex positions in local units.
    std::vector<Vec3> positions;
    // Texture coordinates 0..1, (0, 0) at the top-left of the texture; may be empty.
    std::vector<Vec2> uvs;
    // Per-vertex colours multiplied with the material; may be empty (white).
    std::vector<Color> colors;
    // Three indices per triangle.
    std::vector<uint32_t> indices;

    // Number of whole triangles.
    size_t triangle_count() const { return indices.size() / 3; }
    // Unit normal of the front of triangle `t` (zero when degenerate).
    Vec3 face_normal(size_t t) const;
    // Adds a vertex and returns its index.
    uint32_t add_vertex(Vec3 p, Vec2 uv = {}, Color c = {});
    // Adds a triangle of existing vertices.
    void add_triangle(uint32_t a, uint32_t b, uint32_t c);
};

}  // namespace eng
