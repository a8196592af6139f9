/*
 * Builds coloured meshes out of simpler ones. flat and strip both end in append, which bakes
 * offset, turn and tint into the vertices, so merged parts need no transforms of their own;
 * hemisphere writes its vertices directly.
 */
#include "scenes/art/mesh_tools.h"

#include <cmath>

#include "platform/render/mesh_builder.h"

namespace art {

void append(eng::Mesh& dst, const eng::Mesh& src, eng::Color tint, eng::Vec3 offset,
            eng::Quat rotation) {
    // Must be read before vertices are added: it shifts the source's indices past those already in
    // dst. With 4 vertices there, source index 2 becomes 6. src must be a different mesh, since
    // dst grows while src is being read.
    const uint32_t base = static_cast<uint32_t>(dst.positions.size());
    for (size_t i = 0; i < src.positions.size(); ++i) {
        eng::Color c = i < src.colors.size() ? src.colors[i] * tint : tint;
        eng::Vec2 uv = i < src.uvs.size() ? src.uvs[i] : eng::Vec2{};
        dst.add_vertex(rotation * src.positions[i] + offset, uv, c);
    }
    // Adding 2 on the left keeps an empty index list from wrapping below zero and skips an
    // incomplete last triangle.
    for (size_t t = 0; t + 2 < src.indices.size(); t += 3)
        dst.add_triangle(base + src.indices[t], base + src.indices[t + 1],
                         base + src.indices[t + 2]);
}

std::shared_ptr<eng::Mesh> flat(const std::vector<eng::Vec2>& outline, eng::Color c, float z) {
    auto poly = eng::make_polygon(outline);
    auto out = std::make_shared<eng::Mesh>();
    append(*out, *poly, c, {0, 0, z});
    return out;
}

std::shared_ptr<eng::Mesh> strip(eng::Vec2 a, eng::Vec2 b, float width, eng::Color c, float z) {
    eng::Vec2 d = b - a;
    float len = d.length();
    // Points that coincide give an empty mesh, as the next step divides by the length.
    if (len < 1e-6f) return std::make_shared<eng::Mesh>();
    // Half the width, at right angles to the strip: from (0, 0) to (2, 0) with width 0.1 it is (0,
    // 0.05).
    eng::Vec2 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
    return flat({a + n, b + n, b - n, a - n}, c, z);
}

std::vector<eng::Vec2> ellipse(eng::Vec2 centre, float rx, float ry, int n) {
    std::vector<eng::Vec2> pts;
    for (int i = 0; i < n; ++i) {
        float a = 2 * eng::kPi * i / n;
        pts.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return pts;
}

std::shared_ptr<eng::Mesh> hemisphere(float radius, int segments, int rings) {
    auto m = std::make_shared<eng::Mesh>();
    // Rings of vertices from the rim up, then the top; each ring a little darker below
    // so the round reads under flat colour.
    for (int r = 0; r < rings; ++r) {
        // Stops short of 90 degrees, which is left to the single top vertex: 4 rings stand at 0,
        // 22.5, 45 and 67.5.
        float elev = 0.5f * eng::kPi * r / rings;
        float shade = 0.75f + 0.25f * r / rings;
        for (int s = 0; s < segments; ++s) {
            float az = 2 * eng::kPi * s / segments;
            m->add_vertex({radius * std::cos(elev) * std::sin(az), radius * std::sin(elev),
                           radius * std::cos(elev) * std::cos(az)},
                          {}, {shade, shade, shade, 1});
        }
    }
    uint32_t top = m->add_vertex({0, radius, 0}, {}, {1, 1, 1, 1});
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // The remainder joins the last segment to the first: with 8 segments in ring 1, a = 15
            // is paired with b = 8.
            uint32_t a = r * segments + s, b = r * segments + (s + 1) % segments;
            if (r + 1 < rings) {
                uint32_t c = a + segments, d = b + segments;
                m->add_triangle(a, b, c);
                m->add_triangle(b, d, c);
            } else {
                m->add_triangle(a, b, top);
            }
        }
    return m;
}

}  // namespace art
