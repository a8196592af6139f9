#include "tools/icon/mesh_raster.h"

#include <gtest/gtest.h>

#include "tools/icon/kite_icon.h"

using icon::MeshRaster;

namespace {

eng::Mesh quad(float x0, float y0, float x1, float y1, float z, eng::Color c) {
    eng::Mesh m;
    m.add_vertex({x0, y0, z}, {}, c);
    m.add_vertex({x0, y1, z}, {}, c);
    m.add_vertex({x1, y1, z}, {}, c);
    m.add_vertex({x1, y0, z}, {}, c);
    m.add_triangle(0, 1, 2);
    m.add_triangle(0, 2, 3);
    return m;
}

struct Px {
    int r, g, b, a;
};

Px at(const std::vector<uint8_t>& px, int size, int x, int y) {
    const uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

// A red square on the left half, a blue one nearer the viewer across the middle, painted
// over [-1, 1]: y up in the scene is up in the picture, the nearer square covers the
// farther whatever order they came in, and outside them the picture is transparent.
TEST(MeshRaster, PaintsNearOverFarWithYUpOnATransparentGround) {
    MeshRaster r;
    r.add(quad(-0.5f, -0.5f, 0.5f, 0.5f, -0.1f, {0, 0, 1, 1}));  // near, added first
    r.add(quad(-1, -1, 0, 1, 0, {1, 0, 0, 1}));                  // far
    r.add(quad(-1, 0.75f, -0.75f, 1, -0.2f, {0, 1, 0, 1}));      // the top-left corner
    const int n = 16;
    auto px = r.paint(n, {0, 0}, 1);
    ASSERT_EQ(px.size(), static_cast<size_t>(n * n * 4));
    struct Probe {
        int x, y;
        Px expect;
        const char* where;
    };
    const Probe probes[] = {
        {1, 8, {255, 0, 0, 255}, "the far square's uncovered left edge"},
        {7, 7, {0, 0, 255, 255}, "the near square over the far one"},
        {10, 7, {0, 0, 255, 255}, "the near square alone"},
        {14, 8, {0, 0, 0, 0}, "nothing on the right: transparent"},
        {0, 0, {0, 255, 0, 255}, "scene top-left is picture top-left"},
        {0, 15, {255, 0, 0, 255}, "scene bottom-left is red"},
    };
    for (const Probe& p : probes) {
        Px got = at(px, n, p.x, p.y);
        EXPECT_EQ(got.r, p.expect.r) << p.where;
        EXPECT_EQ(got.g, p.expect.g) << p.where;
        EXPECT_EQ(got.b, p.expect.b) << p.where;
        EXPECT_EQ(got.a, p.expect.a) << p.where;
    }
    EXPECT_FLOAT_EQ(r.min().x, -1);
    EXPECT_FLOAT_EQ(r.max().y, 1);
}

TEST(MeshRaster, AnEdgeAcrossAPixelGivesItPartCoverage) {
    MeshRaster r;
    // The right edge at x = 0.125 cuts pixel 4 of 8 (covering [0, 0.25]) in half.
    r.add(quad(-1, -1, 0.125f, 1, 0, {1, 1, 1, 1}));
    auto px = r.paint(8, {0, 0}, 1, 4);
    EXPECT_EQ(at(px, 8, 3, 4).a, 255);
    EXPECT_NEAR(at(px, 8, 4, 4).a, 128, 2);
    EXPECT_EQ(at(px, 8, 5, 4).a, 0);
    EXPECT_EQ(at(px, 8, 4, 4).r, 255) << "colour stays straight where coverage is partial";
}

// The icon fills its square but for a margin: the corners stay clear and the middle is kite.
TEST(KiteIcon, TheKiteFillsTheSquareOnAClearGround) {
    for (int size : {16, 64, 256}) {
        auto px = icon::paint_kite_icon(size);
        ASSERT_EQ(px.size(), static_cast<size_t>(size * size * 4));
        EXPECT_EQ(at(px, size, 0, size - 1).a, 0) << size;
        EXPECT_EQ(at(px, size, size - 1, size - 1).a, 0) << size;
        EXPECT_EQ(at(px, size, size / 2, size / 3).a, 255) << size;
        int opaque_rows = 0;
        for (int y = 0; y < size; ++y) {
            bool any = false;
            for (int x = 0; x < size; ++x) any = any || at(px, size, x, y).a > 0;
            opaque_rows += any;
        }
        EXPECT_GE(opaque_rows, size * 9 / 10) << "the kite is as tall as the square";
    }
}
