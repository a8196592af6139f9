#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace eng {

namespace {

Color shade(float s) {
    return {s, s, s, 1};
}

// Adds a quad from four corners given clockwise as seen from its front.
void add_face(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color col) {
    uint32_t i0 = m.add_vertex(a, {0, 1}, col);
    uint32_t i1 = m.add_vertex(b, {0, 0}, col);
    uint32_t i2 = m.add_vertex(c, {1, 0}, col);
    uint32_t i3 = m.add_vertex(d, {1, 1}, col);
    m.add_triangle(i0, i1, i2);
    m.add_triangle(i0, i2, i3);
}

float cross2(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise (in x-y, y up) triangle; points on an edge count as inside so a
    // vertex touching a candidate ear blocks it.
    return cross2(a, b, p) >= 0 && cross2(b, c, p) >= 0 && cross2(c, a, p) >= 0;
}

}  // namespace

std::shared_ptr<Mesh> make_quad(float w, float h) {
    auto m = std::make_shared<Mesh>();
    float x = w * 0.5f, y = h * 0.5f;
    add_face(*m, {-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}, Color{});
    return m;
}

std::shared_ptr<Mesh> make_box(Vec3 size) {
    auto m = std::make_shared<Mesh>();
    float x = size.x * 0.5f, y = size.y * 0.5f, z = size.z * 0.5f;
    // Each face: bottom-left, top-left, top-right, bottom-right as seen from outside.
    add_face(*m, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z}, shade(kBoxShadeFront));
    add_face(*m, {x, -y, z}, {x, y, z}, {-x, y, z}, {-x, -y, z}, shade(kBoxShadeBack));
    add_face(*m, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-x, -y, -z}, shade(kBoxShadeLeft));
    add_face(*m, {x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}, shade(kBoxShadeRight));
    add_face(*m, {-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}, shade(kBoxShadeTop));
    add_face(*m, {-x, -y, z}, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, shade(kBoxShadeBottom));
    return m;
}

std::shared_ptr<Mesh> make_polygon(std::vector<Vec2> outline) {
    auto m = std::make_shared<Mesh>();
    size_t n = outline.size();
    if (n < 3) return m;

    float area2 = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % n];
        area2 += a.x * b.y - b.x * a.y;
    }
    // Work counter-clockwise (y up); the emitted triangles are flipped to face -z.
    if (area2 < 0) std::reverse(outline.begin(), outline.end());

    Vec2 mn = outline[0], mx = outline[0];
    for (Vec2 p : outline) {
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    float w = std::max(mx.x - mn.x, 1e-6f), h = std::max(mx.y - mn.y, 1e-6f);
    for (Vec2 p : outline)
        m->add_vertex({p.x, p.y, 0}, {(p.x - mn.x) / w, (mx.y - p.y) / h}, Color{});

    std::vector<uint32_t> ring(n);
    std::iota(ring.begin(), ring.end(), 0u);
    auto emit = [&](uint32_t a, uint32_t b, uint32_t c) {
        // Counter-clockwise seen from -z is clockwise seen from the front: swap two.
        m->add_triangle(a, c, b);
    };
    size_t guard = 0;
    while (ring.size() > 3 && guard < n * n) {
        ++guard;
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            size_t ip = (i + ring.size() - 1) % ring.size(), in = (i + 1) % ring.size();
            Vec2 a = outline[ring[ip]], b = outline[ring[i]], c = outline[ring[in]];
            float turn = cross2(a, b, c);
            if (turn <= 1e-9f) continue;  // reflex or collinear corner: not an ear
            bool blocked = false;
            for (uint32_t k : ring) {
                if (k == ring[ip] || k == ring[i] || k == ring[in]) continue;
                if (inside_triangle(outline[k], a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            emit(ring[ip], ring[i], ring[in]);
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // A self-touching outline can leave no clean ear: drop a collinear corner,
        // or fall back to a fan so something is still drawn.
        if (!clipped) {
            for (size_t i = 1; i + 1 < ring.size(); ++i) emit(ring[0], ring[i], ring[i + 1]);
            ring.clear();
        }
    }
    if (ring.size() == 3 && cross2(outline[ring[0]], outline[ring[1]], outline[ring[2]]) > 0)
        emit(ring[0], ring[1], ring[2]);
    return m;
}

std::shared_ptr<Mesh> make_disc(float radius, int segments) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    uint32_t centre = m->add_vertex({0, 0, 0}, {0.5f, 0.5f}, Color{});
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * i / segments;
        float c = std::cos(a), s = std::sin(a);
        m->add_vertex({c * radius, s * radius, 0}, {0.5f + 0.5f * c, 0.5f - 0.5f * s}, Color{});
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t a = 1 + i, b = 1 + (i + 1) % segments;
        // Seen from -z the angle grows counter-clockwise, so (centre, b, a) runs
        // clockwise there: the front faces -z like a quad's.
        m->add_triangle(centre, b, a);
    }
    return m;
}

std::shared_ptr<Mesh> make_cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    float y0 = -height * 0.5f, y1 = height * 0.5f;
    auto ring = [&](int i) {
        float a = 2 * kPi * i / segments;
        return Vec2{std::cos(a) * radius, std::sin(a) * radius};
    };
    // Side: one quad per slice, its own vertices so the flat shading stays per face.
    for (int i = 0; i < segments; ++i) {
        Vec2 p = ring(i), q = ring(i + 1);
        float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        uint32_t a = m->add_vertex({p.x, y0, p.y}, {u0, 1}, Color{});
        uint32_t b = m->add_vertex({p.x, y1, p.y}, {u0, 0}, Color{});
        uint32_t c = m->add_vertex({q.x, y1, q.y}, {u1, 0}, Color{});
        uint32_t d = m->add_vertex({q.x, y0, q.y}, {u1, 1}, Color{});
        // The angle grows from +x toward +z, so seen from outside the slice's corners
        // a (bottom), b (top), c, d already run clockwise.
        m->add_triangle(a, b, c);
        m->add_triangle(a, c, d);
    }
    // Caps.
    uint32_t top = m->add_vertex({0, y1, 0}, {0.5f, 0.5f}, Color{});
    uint32_t bottom = m->add_vertex({0, y0, 0}, {0.5f, 0.5f}, Color{});
    uint32_t top_ring = static_cast<uint32_t>(m->positions.size());
    for (int i = 0; i < segments; ++i) {
        Vec2 p = ring(i);
        m->add_vertex({p.x, y1, p.y}, {0.5f + p.x / (2 * radius), 0.5f - p.y / (2 * radius)},
                      Color{});
    }
    uint32_t bottom_ring = static_cast<uint32_t>(m->positions.size());
    for (int i = 0; i < segments; ++i) {
        Vec2 p = ring(i);
        m->add_vertex({p.x, y0, p.y}, {0.5f + p.x / (2 * radius), 0.5f + p.y / (2 * radius)},
                      Color{});
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t a = static_cast<uint32_t>(i), b = static_cast<uint32_t>((i + 1) % segments);
        m->add_triangle(top, top_ring + b, top_ring + a);
        m->add_triangle(bottom, bottom_ring + a, bottom_ring + b);
    }
    return m;
}

}  // namespace eng
