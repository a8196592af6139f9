/*
 * Checks how a Camera maps world points to a 1920 by 1080 canvas and back, and which camera an
 * engine draws with. A table of poses and points covers the centre, the edges, the near plane and
 * turned cameras, with expected positions worked out from the field of view. Separate tests cover
 * the directions of the axes, the round trip, zoom, and the choice between cameras as they are
 * disabled, hidden or moved in the tree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"

using namespace eng;

namespace {

// The tangent of half the field of view is the visible half height at distance 1, so at distance
// 10 the top edge is at y = 10 * kTan30.
constexpr float kTan30 = 0.57735027f;  // half of the default 60 degree field of view

struct ProjectionCase {
    const char* name;
    Vec3 camera_pos;
    Vec3 camera_euler;
    Vec3 world;
    bool visible;
    float x, y;  // expected canvas position when visible
};

class CameraProjection : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(CameraProjection, LandsWhereThePinholeModelSays) {
    // In the RightEdge case the point lies at x = 10 * kTan30 * 16 / 9, about 10.26, which is the
    // whole half width at depth 10, so it lands at 960 + 960 = 1920.
    const ProjectionCase& c = GetParam();
    Engine engine;
    Object& o = engine.create("cam");
    o.set_position(c.camera_pos);
    o.set_euler(c.camera_euler);
    Camera& cam = o.add<Camera>();
    auto p = cam.world_to_canvas(c.world);
    // Must be an ASSERT: going on after a mismatch would dereference an empty result.
    ASSERT_EQ(p.has_value(), c.visible);
    if (!c.visible) return;
    EXPECT_NEAR(p->x, c.x, 0.05f);
    EXPECT_NEAR(p->y, c.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraProjection,
    ::testing::Values(
        ProjectionCase{"StraightAheadIsTheCentre", {}, {}, {0, 0, 10}, true, 960, 540},
        ProjectionCase{"TopEdgeAtHalfTheFieldOfView", {}, {}, {0, 10 * kTan30, 10}, true, 960, 0},
        ProjectionCase{"BottomEdge", {}, {}, {0, -5 * kTan30, 5}, true, 960, 1080},
        // The reference canvas is 16:9, so the right edge is 16/9 of the half height out.
        ProjectionCase{"RightEdge", {}, {}, {10 * kTan30 * 16 / 9, 0, 10}, true, 1920, 540},
        ProjectionCase{"BehindIsNotProjected", {}, {}, {0, 0, -5}, false, 0, 0},
        ProjectionCase{"BeforeTheNearPlaneIsNotProjected", {}, {}, {0, 0, 0.05f}, false, 0, 0},
        ProjectionCase{"CameraPositionIsSubtracted", {3, 2, -4}, {}, {3, 2, 6}, true, 960, 540},
        // Yaw 90 turns +z to +x, and the camera's right to -z.
        ProjectionCase{"YawedCameraLooksAlongX", {}, {0, 90, 0}, {10, 0, 0}, true, 960, 540},
        ProjectionCase{"YawedCameraRightIsMinusZ",
                       {},
                       {0, 90, 0},
                       {10, 0, -10 * kTan30 * 16 / 9},
                       true,
                       1920,
                       540},
        // Pitch 90 (about +x) turns +z to -y: looking straight down.
        ProjectionCase{
            "PitchedCameraLooksDown", {0, 10, 0}, {90, 0, 0}, {0, 0, 0}, true, 960, 540}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Camera, PointsRightAndAboveLandRightAndAboveTheCentre) {
    Engine engine;
    Camera& cam = engine.create("cam").add<Camera>();
    auto right = cam.world_to_canvas({1, 0, 10});
    auto up = cam.world_to_canvas({0, 1, 10});
    ASSERT_TRUE(right && up);
    // One unit sideways at depth 10 moves the point about 93.5 pixels, to x of about 1053.5; one
    // unit up gives y of about 446.5.
    EXPECT_GT(right->x, 960);
    EXPECT_NEAR(right->y, 540, 1e-3f);
    EXPECT_LT(up->y, 540);  // canvas y grows downward
    EXPECT_NEAR(up->x, 960, 1e-3f);
    EXPECT_NEAR(right->z, 10, 1e-4f);
}

TEST(Camera, CanvasToWorldUndoesWorldToCanvas) {
    Engine engine;
    Object& o = engine.create("cam");
    o.set_position({1, 5, -3});
    o.set_euler({20, 35, 10});
    Camera& cam = o.add<Camera>();
    cam.fov = 45;
    for (Vec3 w : {Vec3{2, 3, 10}, Vec3{-4, 6, 12}, Vec3{8, 1, 2}}) {
        auto c = cam.world_to_canvas(w);
        ASSERT_TRUE(c);
        // The projected z is the depth in front of the camera. It has to be passed back, since a
        // canvas position alone only fixes a ray.
        Vec3 back = cam.canvas_to_world({c->x, c->y}, c->z);
        EXPECT_NEAR(distance(back, w), 0, 1e-3f);
    }
}

TEST(Camera, NarrowerFieldOfViewMagnifies) {
    Engine engine;
    Camera& cam = engine.create("cam").add<Camera>();
    float wide = cam.world_to_canvas({1, 0, 10})->x - 960;
    cam.fov = 30;
    float narrow = cam.world_to_canvas({1, 0, 10})->x - 960;
    // Halving the angle from 60 to 30 degrees magnifies by tan 30 / tan 15, about 2.15, not by 2.
    EXPECT_NEAR(narrow / wide, kTan30 / std::tan(15 * kDegToRad), 1e-3f);
}

TEST(Camera, DrawingCameraIsTheActiveOneWithTheHighestDepth) {
    Engine engine;
    Camera& low = engine.create("low").add<Camera>();
    Object& high_obj = engine.create("high");
    Camera& high = high_obj.add<Camera>();
    high.depth = 5;
    Object& off_parent = engine.create("off");
    Camera& hidden = engine.create("hidden", &off_parent).add<Camera>();
    hidden.depth = 9;
    off_parent.set_active(false);
    low.depth = -1;

    // The deepest camera, at 9, is passed over because its parent is inactive, which leaves the
    // one at 5.
    EXPECT_EQ(Camera::drawing(engine), &high);
    high.set_enabled(false);
    EXPECT_EQ(Camera::drawing(engine), &low);
    off_parent.set_active(true);
    EXPECT_EQ(Camera::drawing(engine), &hidden);
    hidden.object().set_active(false);
    high_obj.set_active(false);
    high.set_enabled(true);
    // Both higher cameras are out through their own inactive objects; enabling the component again
    // does not bring high back.
    EXPECT_EQ(Camera::drawing(engine), &low);
    // At equal depths the one met first in the trees draws.
    Camera& twin = engine.create("twin").add<Camera>();
    twin.depth = low.depth;
    EXPECT_EQ(Camera::drawing(engine), &low);
    low.object().set_parent(&twin.object(), false);
    // A parent is met before its children, so once low hangs under twin the tie goes the other
    // way.
    EXPECT_EQ(Camera::drawing(engine), &twin);
}

}  // namespace
