#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

using namespace eng;

namespace {

class LineScene : public ::testing::Test {
  protected:
    LineScene() : render(engine.add_system<RenderSystem>()) {
        camera = &engine.create("Main Camera").add<Camera>();
        line = &engine.create("string").add<LineRenderer>();
    }

    std::vector<DrawVertex> vertices() const {
        std::vector<DrawVertex> out;
        for (auto& c : render.draw_list().commands)
            out.insert(out.end(), c.vertices.begin(), c.vertices.end());
        return out;
    }

    // Vertical extent on the canvas of everything drawn: the width of a horizontal line.
    float drawn_height() const {
        float lo = 1e9f, hi = -1e9f;
        for (const DrawVertex& v : vertices()) {
            lo = std::min(lo, v.pos.y);
            hi = std::max(hi, v.pos.y);
        }
        return hi - lo;
    }

    Engine engine;
    RenderSystem& render;
    Camera* camera = nullptr;
    LineRenderer* line = nullptr;
};

struct WidthCase {
    const char* name;
    float width;     // world units
    float distance;  // along the view
};

class LineWidth : public LineScene, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(LineWidth, IsTheProjectedWidthButNeverBelowTheFloor) {
    const WidthCase& c = GetParam();
    line->start_width = line->end_width = c.width;
    float half = c.distance * 0.2f;
    line->set_position(0, {-half, 0, c.distance});
    line->set_position(1, {half, 0, c.distance});
    engine.frames(1);
    ASSERT_EQ(render.draw_list().triangle_count(), 2u);
    float projected = c.width * camera->pixels_per_unit() / c.distance;
    EXPECT_GE(drawn_height(), line->min_pixel_width - 1e-3f);
    EXPECT_NEAR(drawn_height(), std::max(projected, line->min_pixel_width), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Table, LineWidth,
                         ::testing::Values(WidthCase{"KiteStringNear", 0.015f, 3},
                                           WidthCase{"KiteStringFar", 0.015f, 120},
                                           WidthCase{"KiteStringAtTheHorizon", 0.015f, 1500},
                                           WidthCase{"RopeNear", 0.5f, 4},
                                           WidthCase{"RopeFar", 0.5f, 400}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LineScene, WidthAndColourRunFromStartToEndByLength) {
    line->start_width = 0.4f;
    line->end_width = 0.0f;
    line->start_color = Color{1, 0, 0, 1};
    line->end_color = Color{0, 0, 1, 0.5f};
    // Unevenly spaced points: the middle point sits a quarter of the way along.
    line->positions = {{-4, 0, 10}, {-2, 0, 10}, {4, 0, 10}};
    engine.frames(1);
    auto v = vertices();
    ASSERT_EQ(v.size(), 12u);  // two segments, two triangles each
    auto near_x = [&](float x) {
        std::vector<DrawVertex> out;
        float cx = camera->world_to_canvas({x, 0, 10})->x;
        for (const DrawVertex& d : v)
            if (std::fabs(d.pos.x - cx) < 0.5f) out.push_back(d);
        return out;
    };
    for (const DrawVertex& d : near_x(-4)) {
        EXPECT_NEAR(d.color.r, 1, 1e-4f);
        EXPECT_NEAR(d.color.a, 1, 1e-4f);
    }
    for (const DrawVertex& d : near_x(4)) {
        EXPECT_NEAR(d.color.b, 1, 1e-4f);
        EXPECT_NEAR(d.color.a, 0.5f, 1e-4f);
    }
    auto mid = near_x(-2);
    ASSERT_FALSE(mid.empty());
    float lo = 1e9f, hi = -1e9f;
    for (const DrawVertex& d : mid) {
        EXPECT_NEAR(d.color.r, 0.75f, 1e-4f);
        lo = std::min(lo, d.pos.y);
        hi = std::max(hi, d.pos.y);
    }
    EXPECT_NEAR(hi - lo, 0.3f * camera->pixels_per_unit() / 10, 1e-2f);
}

TEST_F(LineScene, ALineFromBehindTheCameraIsClippedAtTheNearPlane) {
    line->positions = {{0, -1, -5}, {0, -1, 5}, {0, -1, 50}};
    engine.frames(1);
    auto v = vertices();
    ASSERT_GE(v.size(), 12u);
    float max_y = 0;
    for (const DrawVertex& d : v) {
        ASSERT_TRUE(std::isfinite(d.pos.x) && std::isfinite(d.pos.y));
        max_y = std::max(max_y, d.pos.y);
    }
    EXPECT_GE(max_y, Camera::kCanvasHeight);  // runs off the bottom, under the camera
    EXPECT_LE(max_y, Camera::kCanvasHeight + ViewFrustum::kGuardPixels + 5);
}

TEST_F(LineScene, ALineThatLeavesAndReentersTheViewBreaksIntoTwoRibbons) {
    // Behind the camera in the middle: the outer segments are seen, the middle one not.
    line->positions = {{-2, 0, 10}, {-2, 0, -10}, {2, 0, -10}, {2, 0, 10}};
    engine.frames(1);
    // First and last segments each clipped to their visible part, the middle dropped:
    // no triangle bridges the two sides of the view.
    auto v = vertices();
    ASSERT_GE(v.size(), 6u);
    int left = 0, right = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        bool l = v[i].pos.x < 960 && v[i + 1].pos.x < 960 && v[i + 2].pos.x < 960;
        bool r = v[i].pos.x > 960 && v[i + 1].pos.x > 960 && v[i + 2].pos.x > 960;
        EXPECT_TRUE(l || r) << "triangle " << i / 3 << " bridges the gap";
        left += l;
        right += r;
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

TEST_F(LineScene, ALongStringSortsPieceByPieceAroundWhatItPasses) {
    // From the hand just in front of the camera, past a roof, to a kite far away: the
    // near part must be drawn after the roof, the far part before it.
    Object& roof = engine.create("roof");
    roof.set_position({0, 0, 12});
    Material m;
    m.color = Color{0, 1, 0, 1};
    m.lit = false;
    roof.add<MeshRenderer>(make_box({4, 4, 4}), m);
    line->start_color = line->end_color = Color{1, 0, 0, 1};
    line->positions = {{0, -0.5f, 2}, {0, 20, 150}};
    engine.frames(1);
    std::vector<bool> is_line;
    for (auto& c : render.draw_list().commands)
        for (size_t i = 0; i + 2 < c.vertices.size(); i += 3)
            is_line.push_back(c.vertices[i].color.r == 1);
    size_t first_roof = std::find(is_line.begin(), is_line.end(), false) - is_line.begin();
    size_t last_roof = is_line.size() - 1 -
                       (std::find(is_line.rbegin(), is_line.rend(), false) - is_line.rbegin());
    ASSERT_LT(first_roof, is_line.size());
    EXPECT_GT(first_roof, 0u);                 // far pieces of the string before the roof
    EXPECT_LT(last_roof, is_line.size() - 1);  // near pieces after it
}

TEST_F(LineScene, LocalSpaceLinesFollowTheirObject) {
    line->use_world_space = false;
    line->positions = {{-1, 0, 0}, {1, 0, 0}};
    line->object().set_position({0, 3, 10});
    engine.frames(1);
    auto v = vertices();
    ASSERT_FALSE(v.empty());
    float cy = 0, cx = 0;
    for (const DrawVertex& d : v) cy += d.pos.y / v.size(), cx += d.pos.x / v.size();
    auto expect = camera->world_to_canvas({0, 3, 10});
    EXPECT_NEAR(cx, expect->x, 0.5f);
    EXPECT_NEAR(cy, expect->y, 0.5f);
}

TEST_F(LineScene, SetPositionGrowsAndCountTrims) {
    line->set_position(3, {1, 2, 3});
    EXPECT_EQ(line->position_count(), 4u);
    EXPECT_EQ(line->positions[3], (Vec3{1, 2, 3}));
    line->set_position_count(2);
    EXPECT_EQ(line->position_count(), 2u);
    line->set_position_count(1);
    engine.frames(1);
    EXPECT_EQ(render.draw_list().triangle_count(), 0u);  // one point is no line
}

TEST_F(LineScene, JointsKeepTheRibbonWidth) {
    // A right angle: the joint's corner offsets are stretched so that both legs keep
    // their full width up to the corner.
    line->start_width = line->end_width = 1;
    line->positions = {{-3, 0, 10}, {0, 0, 10}, {0, 3, 10}};
    engine.frames(1);
    float px = camera->pixels_per_unit() / 10;
    Vec2 corner{camera->world_to_canvas({0, 0, 10})->x, camera->world_to_canvas({0, 0, 10})->y};
    float farthest = 0;
    for (const DrawVertex& d : vertices()) farthest = std::max(farthest, (d.pos - corner).length());
    // The outer corner of a miter sits half a width out along both legs: sqrt(2) / 2.
    float corner_dist = 0;
    for (const DrawVertex& d : vertices()) {
        float l = (d.pos - corner).length();
        if (l < px) corner_dist = std::max(corner_dist, l);
    }
    EXPECT_NEAR(corner_dist, px * std::sqrt(2.0f) / 2, 0.05f);
    EXPECT_GT(farthest, 2.9f * px);
}

}  // namespace
