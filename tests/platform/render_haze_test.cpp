/*
 * Tests how haze changes colour and line width with camera depth, first on a bare Haze value and
 * then on what an engine really draws. The fixture puts one string or quad at a chosen depth, runs
 * a frame, and reads colours and heights back from the render system's draw list. Its helpers
 * remove what they made before they return, so a test can call them in a loop and compare one
 * depth with the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/haze.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

using namespace eng;

namespace {

// Distance of a colour from the haze colour: 0 when fully hazed.
float off_haze(const Haze& h, Color c) {
    // Alpha is left out, since fading keeps it. The red used below, {0.8, 0.1, 0.1}, is 0.2 + 0.9
    // + 0.9 = 2.0 away from a white haze.
    return std::abs(c.r - h.color.r) + std::abs(c.g - h.color.g) + std::abs(c.b - h.color.b);
}

}  // namespace

TEST(Haze, GrowsWithDepthFromNothingNearToItsStrengthFar) {
    Haze h;
    EXPECT_EQ(h.amount(0), 0);
    EXPECT_EQ(h.amount(h.near_depth), 0);
    EXPECT_FLOAT_EQ(h.amount(h.far_depth), h.strength);
    EXPECT_FLOAT_EQ(h.amount(h.far_depth * 3), h.strength);
    float last = 0;
    // Runs 50 units past far_depth so that the level stretch at full strength is covered as well
    // as the climb.
    for (float d = 0; d <= h.far_depth + 50; d += 2.5f) {
        const float a = h.amount(d);
        EXPECT_GE(a, last) << "at depth " << d;
        EXPECT_LE(a, h.strength) << "at depth " << d;
        last = a;
    }
    // Strength scales the whole curve, so zero turns the haze off even at far_depth.
    Haze off;
    off.strength = 0;
    EXPECT_EQ(off.amount(off.far_depth), 0);
}

TEST(Haze, FadesTheColourTowardTheHazeAndKeepsAlpha) {
    Haze h;
    h.color = {1, 1, 1, 1};
    const Color red{1, 0, 0, 0.4f};
    EXPECT_EQ(h.fade(red, 0).g, 0);
    // Halfway from red to white: green goes from 0 to 0.5, red is 1 at both ends, and alpha stays
    // 0.4 although the haze colour's own alpha is 1.
    const Color half = h.fade(red, 0.5f);
    EXPECT_FLOAT_EQ(half.r, 1);
    EXPECT_FLOAT_EQ(half.g, 0.5f);
    EXPECT_FLOAT_EQ(half.a, 0.4f);
    EXPECT_FLOAT_EQ(h.width_factor(0), 1);
    EXPECT_FLOAT_EQ(h.width_factor(h.strength), 1 - h.thinning);
    EXPECT_GT(h.width_factor(h.strength / 2), h.width_factor(h.strength));
}

namespace {

class HazeScene : public ::testing::Test {
  protected:
    HazeScene() : render(engine.add_system<RenderSystem>()) {
        camera = &engine.create("Main Camera").add<Camera>();
        camera->haze.color = {1, 1, 1, 1};
    }

    // The colour and drawn height of a flat, wide horizontal string `depth` ahead.
    struct Drawn {
        Color colour;
        float height = 0;
    };
    Drawn string_at(float depth, bool hazed) {
        auto& o = engine.create("string");
        auto& l = o.add<LineRenderer>();
        l.start_color = l.end_color = {0.8f, 0.1f, 0.1f, 1};
        l.start_width = l.end_width = 0.4f;
        l.hazed = hazed;
        // The half length grows with depth, so the string spans the same part of the view at 10 as
        // at 400 and its ends stay in sight.
        l.set_position(0, {-depth * 0.2f, 0, depth});
        l.set_position(1, {depth * 0.2f, 0, depth});
        engine.frame(1.0 / 60);
        Drawn out;
        // The bounds start crossed, so the first vertex sets both.
        float lo = 1e9f, hi = -1e9f;
        for (auto& c : render.draw_list().commands)
            for (const DrawVertex& v : c.vertices) {
                // Keeping the last vertex's colour is enough: both ends share one colour and one
                // depth, so they are hazed alike.
                out.colour = v.color;
                lo = std::min(lo, v.pos.y);
                hi = std::max(hi, v.pos.y);
            }
        out.height = hi - lo;
        engine.destroy(o);
        engine.frame(1.0 / 60);
        return out;
    }

    // The colour of the first corner of a hazed or plain quad `depth` ahead.
    Color quad_at(float depth, bool hazed) {
        auto& o = engine.create("sail");
        o.set_position({0, 0, depth});
        Material m;
        m.color = {0.8f, 0.1f, 0.1f, 1};
        // Unlit, so that a change of colour can only come from the haze.
        m.lit = false;
        // The size follows the depth (1 unit at 10, 30 units at 300), which keeps the projected
        // size constant.
        o.add<MeshRenderer>(make_quad(depth * 0.1f, depth * 0.1f), m).hazed = hazed;
        engine.frame(1.0 / 60);
        // at() throws when nothing was drawn, so a missing quad fails the test instead of reading
        // out of bounds.
        Color c = render.draw_list().commands.at(0).vertices.at(0).color;
        engine.destroy(o);
        engine.frame(1.0 / 60);
        return c;
    }

    // Must stay declared before render: members are initialised in this order, and render refers
    // to a system that engine creates.
    Engine engine;
    RenderSystem& render;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(HazeScene, AHazedStringPalesAndThinsWithDepthAndAPlainOneNever) {
    const Haze& h = camera->haze;
    const float depths[] = {10, 60, 120, 200, 400};
    float last_off = 1e9f, last_height = 1e9f, ratio_far = 1;
    for (float d : depths) {
        const Drawn hazed = string_at(d, true), plain = string_at(d, false);
        // The plain string keeps its colour exactly at every depth.
        EXPECT_FLOAT_EQ(plain.colour.g, 0.1f) << d;
        EXPECT_FLOAT_EQ(plain.colour.r, 0.8f) << d;
        // The hazed one is never farther from the haze than at a nearer depth ...
        const float off = off_haze(h, hazed.colour);
        EXPECT_LE(off, last_off + 1e-5f) << d;
        last_off = off;
        // ... never wider than at a nearer depth, and never wider than the plain one.
        EXPECT_LE(hazed.height, last_height + 1e-4f) << d;
        EXPECT_LE(hazed.height, plain.height + 1e-4f) << d;
        last_height = hazed.height;
        // Comparing floats exactly works here because d is copied from the table. Without a 200
        // entry ratio_far would stay 1 and fail the last check.
        if (d == 200) ratio_far = hazed.height / plain.height;
    }
    // Near the camera the haze changes nothing; far away it plainly does.
    const Drawn near = string_at(10, true);
    EXPECT_FLOAT_EQ(near.colour.g, 0.1f);
    // last_off still holds the value from depth 400. The unhazed distance is 2.0, so it has to
    // drop below 1.2.
    EXPECT_LT(last_off, off_haze(h, {0.8f, 0.1f, 0.1f, 1}) * 0.6f);
    EXPECT_LT(ratio_far, 0.8f);
}

// The string is so thin and far that only a pixel floor keeps it visible. Its height must end
// between one pixel and min_pixel_width: haze may thin a line past the ordinary floor, but not
// past one pixel.
TEST_F(HazeScene, AHazedStringNeverThinsBelowOnePixel) {
    auto& l = engine.create("far string").add<LineRenderer>();
    l.hazed = true;
    l.start_width = l.end_width = 0.01f;
    l.set_position(0, {-100, 0, 1000});
    l.set_position(1, {100, 0, 1000});
    engine.frame(1.0 / 60);
    float lo = 1e9f, hi = -1e9f;
    for (auto& c : render.draw_list().commands)
        for (const DrawVertex& v : c.vertices) {
            lo = std::min(lo, v.pos.y);
            hi = std::max(hi, v.pos.y);
        }
    EXPECT_GE(hi - lo, 1.0f - 1e-3f);
    EXPECT_LT(hi - lo, l.min_pixel_width);
}

TEST_F(HazeScene, AHazedMeshPalesWithDepthAndAPlainOneNever) {
    float last = 1e9f;
    for (float d : {10.0f, 80.0f, 160.0f, 300.0f}) {
        const Color plain = quad_at(d, false);
        EXPECT_FLOAT_EQ(plain.g, 0.1f) << d;
        const float off = off_haze(camera->haze, quad_at(d, true));
        EXPECT_LE(off, last + 1e-5f) << d;
        last = off;
    }
    // The farthest quad, at 300, must have lost over 40% of its distance from the haze.
    EXPECT_LT(last, off_haze(camera->haze, {0.8f, 0.1f, 0.1f, 1}) * 0.6f);
}
