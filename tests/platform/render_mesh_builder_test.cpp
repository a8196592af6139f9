/*
 * Checks the geometry that the mesh builders produce: valid indices, facing, surface area, texture
 * coordinates and face shades. One parameterised test runs every shape in a table through the same
 * checks, using the small area and centroid helpers, and compares the summed triangle area with a
 * value worked out by hand. The separate tests after it cover what is particular to one builder,
 * and input too small to form a shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "platform/render/mesh_builder.h"

using namespace eng;

namespace {

// Half the length of the cross product of two edges. It indexes without checks, so t must be below
// triangle_count() and the indices must be valid.
float triangle_area(const Mesh& m, size_t t) {
    const Vec3& a = m.positions[m.indices[t * 3]];
    const Vec3& b = m.positions[m.indices[t * 3 + 1]];
    const Vec3& c = m.positions[m.indices[t * 3 + 2]];
    return cross(b - a, c - a).length() * 0.5f;
}

// Overlapping triangles count twice and gaps not at all, so comparing this sum with the true area
// exposes both mistakes in a flat shape.
float total_area(const Mesh& m) {
    float a = 0;
    for (size_t t = 0; t < m.triangle_count(); ++t) a += triangle_area(m, t);
    return a;
}

Vec3 centroid(const Mesh& m, size_t t) {
    return (m.positions[m.indices[t * 3]] + m.positions[m.indices[t * 3 + 1]] +
            m.positions[m.indices[t * 3 + 2]]) /
           3.0f;
}

// Has to return void, because the ASSERT macros leave the function with a plain return. The index
// checks come first since triangle_area would otherwise read outside positions.
void expect_well_formed(const Mesh& m) {
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_GT(m.triangle_count(), 0u);
    for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
    EXPECT_EQ(m.uvs.size(), m.positions.size());
    EXPECT_EQ(m.colors.size(), m.positions.size());
    // The small minimum rejects triangles that have collapsed to a line or a point.
    for (size_t t = 0; t < m.triangle_count(); ++t) EXPECT_GT(triangle_area(m, t), 1e-7f);
}

// One table row. The mesh is built inside the test body through build, and name becomes part of
// the test's name, so it may hold only letters and digits.
struct ShapeCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> build;
    bool closed;  // solid: every face looks away from the centre
    float area;   // expected surface area
    float area_tolerance;
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, AreWellFormedFaceTheRightWayAndCoverTheirArea) {
    const ShapeCase& c = GetParam();
    auto m = c.build();
    expect_well_formed(*m);
    for (size_t t = 0; t < m->triangle_count(); ++t) {
        // For a solid around the origin, the centroid serves as the outward direction, so a
        // positive dot product means the face looks out. Flat shapes must all face -z.
        Vec3 n = m->face_normal(t);
        if (c.closed)
            EXPECT_GT(dot(n, centroid(*m, t)), 0) << "triangle " << t << " faces inward";
        else
            EXPECT_NEAR(distance(n, {0, 0, -1}), 0, 1e-5f) << "triangle " << t;
    }
    EXPECT_NEAR(total_area(*m), c.area, c.area_tolerance);
}

// A kite-like outline with a notch, so ear clipping has a reflex corner to respect.
std::vector<Vec2> notched() {
    return {{0, 2}, {1, 0}, {0, 0.5f}, {-1, 0}};
}
float notched_area() {
    // Shoelace formula. The four terms are -2, 0.5, 0.5 and -2, which sum to -3 and give an area
    // of 1.5; fabs drops the sign, which depends only on the winding.
    auto o = notched();
    float a = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        Vec2 p = o[i], q = o[(i + 1) % o.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) * 0.5f;
}
std::vector<Vec2> l_shape() {
    // A 3 x 1 foot plus a 1 x 2 upright, area 5, with its reflex corner at {1, 1}.
    return {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
}

// Round shapes are measured as the polygons they are made of. The 16-sided disc of radius 2 covers
// about 12.25, not the circle's 12.57, and the tolerance is tight enough to tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Table, Shapes,
    ::testing::Values(
        ShapeCase{"Quad", [] { return make_quad(2, 3); }, false, 6, 1e-4f},
        ShapeCase{"Box",
                  [] {
                      return make_box({1, 2, 3});
                  },
                  true, 2 * (2 + 6 + 3), 1e-4f},
        ShapeCase{"PolygonNotched", [] { return make_polygon(notched()); }, false, notched_area(),
                  1e-4f},
        ShapeCase{"PolygonNotchedClockwise",
                  [] {
                      auto o = notched();
                      // The same outline in the opposite order must give the same facing and area,
                      // so callers need not care about winding.
                      std::reverse(o.begin(), o.end());
                      return make_polygon(o);
                  },
                  false, notched_area(), 1e-4f},
        ShapeCase{"PolygonL", [] { return make_polygon(l_shape()); }, false, 5, 1e-4f},
        // A regular n-gon inscribed in the circle: n/2 r^2 sin(2 pi / n).
        ShapeCase{"Disc", [] { return make_disc(2, 16); }, false, 8 * 4 * std::sin(2 * kPi / 16),
                  1e-3f},
        ShapeCase{"Cylinder", [] { return make_cylinder(1, 3, 24); }, true,
                  // side: n chords x height; caps: two inscribed n-gons
                  24 * 2 * std::sin(kPi / 24) * 3 + 2 * 12 * std::sin(2 * kPi / 24), 1e-3f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MeshBuilder, QuadUvsPutTheTextureTopLeftAtTheTopLeftCorner) {
    auto m = make_quad(4, 2);
    for (size_t i = 0; i < m->positions.size(); ++i) {
        Vec3 p = m->positions[i];
        Vec2 uv = m->uvs[i];
        // v runs down while y runs up: corner {-2, 1} gets uv {0, 0} and {2, -1} gets {1, 1}.
        EXPECT_FLOAT_EQ(uv.x, p.x < 0 ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(uv.y, p.y > 0 ? 0.0f : 1.0f);
    }
}

TEST(MeshBuilder, BoxFacesCarryDistinctShadesTopBrightestBottomDarkest) {
    auto m = make_box({1, 1, 1});
    std::set<float> shades;
    // Both start outside the range of shades, so a box lacking a top or bottom face fails the
    // comparisons below.
    float top = -1, bottom = 2;
    for (size_t t = 0; t < m->triangle_count(); ++t) {
        Vec3 n = m->face_normal(t);
        float s = m->colors[m->indices[t * 3]].r;
        // Every vertex of a face has the face's shade.
        EXPECT_FLOAT_EQ(m->colors[m->indices[t * 3 + 1]].r, s);
        EXPECT_FLOAT_EQ(m->colors[m->indices[t * 3 + 2]].r, s);
        shades.insert(s);
        if (n.y > 0.9f) top = s;
        if (n.y < -0.9f) bottom = s;
    }
    // Six shades mean that faces cannot share vertices, as a vertex holds only one colour.
    EXPECT_EQ(shades.size(), 6u);
    EXPECT_EQ(top, *shades.rbegin());
    EXPECT_EQ(bottom, *shades.begin());
}

TEST(MeshBuilder, PolygonKeepsItsOutlineAsVerticesAndUvsSpanTheBounds) {
    auto m = make_polygon(l_shape());
    ASSERT_EQ(m->positions.size(), 6u);
    // Cutting a simple polygon of n corners into triangles without adding points gives n - 2, here
    // 6 - 2 = 4.
    EXPECT_EQ(m->triangle_count(), 4u);
    float umin = 1, umax = 0, vmin = 1, vmax = 0;
    for (Vec2 uv : m->uvs) {
        umin = std::min(umin, uv.x), umax = std::max(umax, uv.x);
        vmin = std::min(vmin, uv.y), vmax = std::max(vmax, uv.y);
    }
    EXPECT_FLOAT_EQ(umin, 0);
    EXPECT_FLOAT_EQ(umax, 1);
    EXPECT_FLOAT_EQ(vmin, 0);
    EXPECT_FLOAT_EQ(vmax, 1);
}

TEST(MeshBuilder, DegenerateInputGivesAnEmptyMeshNotACrash) {
    // Two points enclose nothing, yet the result is still a mesh that can be dereferenced, not
    // null.
    EXPECT_EQ(make_polygon({{0, 0}, {1, 1}})->triangle_count(), 0u);
    EXPECT_EQ(make_disc(1, 1)->triangle_count(), 3u);  // clamped to a triangle
}

}  // namespace
