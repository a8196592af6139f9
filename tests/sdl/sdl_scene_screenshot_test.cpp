/*
 * Builds a small outdoor scene of meshes and one thin line in the fixture, runs the engine for one
 * frame, saves the render system's draw list as a PNG and reads the file back. The test then
 * projects points of the line through the same camera and looks for dark pixels there, so the
 * camera's projection and the drawn picture have to agree.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "sdl_test_image.h"

using namespace eng;
using namespace eng::testing;

namespace {

const Color kSky{0.55f, 0.75f, 0.95f, 1};

// Rooftops, a kite far up and its thin string: the 3D pass through the real rasteriser.
class RooftopScene : public ::testing::Test {
  protected:
    RooftopScene() : render(engine.add_system<RenderSystem>()) {
        Object& cam = engine.create("Main Camera");
        cam.set_position({0, 3, -8});
        cam.set_euler({-12, 0, 0});
        camera = &cam.add<Camera>();
        camera->clear_color = kSky;

        Material ground{Color{0.45f, 0.4f, 0.35f, 1}, nullptr, true, true};
        Object& g = engine.create("Ground");
        g.set_euler({90, 0, 0});
        g.add<MeshRenderer>(make_quad(200, 200), ground).sort_order = -1;
        for (int i = 0; i < 6; ++i) {
            Object& house = engine.create("House");
            house.set_position({-12.0f + i * 5, 1.5f, 6.0f + (i % 3) * 4});
            house.set_euler({0, i * 17.0f, 0});
            Material m{Color{0.9f, 0.6f - i * 0.05f, 0.4f, 1}, nullptr, false, true};
            house.add<MeshRenderer>(make_box({3, 3, 3}), m);
        }
        auto kite_tex = Texture::make(32, 32, [](float u, float v) {
            return (u < 0.5f) == (v < 0.5f) ? Color{0.9f, 0.1f, 0.2f, 1} : Color{1, 0.85f, 0.1f, 1};
        });
        Object& kite = engine.create("Kite");
        kite.set_position(kite_pos);
        kite.set_euler({-20, 0, 10});
        kite.add<MeshRenderer>(make_polygon({{0, 1}, {0.7f, 0}, {0, -1}, {-0.7f, 0}}),
                               Material{Color{}, kite_tex, true, false});
        line = &engine.create("Line").add<LineRenderer>();
        line->start_width = line->end_width = 0.015f;
        line->start_color = line->end_color = Color{0.1f, 0.1f, 0.1f, 1};
        line->positions = {hand, kite_pos};
    }

    // Declared before `render`, whose initialiser calls add_system on it: members are built in
    // declaration order.
    Engine engine;
    RenderSystem& render;
    Camera* camera = nullptr;
    LineRenderer* line = nullptr;
    Vec3 hand{0.5f, 1.5f, -4};
    Vec3 kite_pos{6, 22, 70};
};

TEST_F(RooftopScene, TheThinKiteStringIsVisibleAllTheWayToTheKite) {
    engine.frames(1);
    std::string path = out_dir() + "/rooftops.png";
    std::string err;
    ASSERT_TRUE(save_png(render.draw_list(), 1280, 720, path, &err)) << err;
    Image img = load_png(path);
    // A file that fails to load gives an image of width 0, and stopping here keeps at() from
    // reading an empty pixel array.
    ASSERT_EQ(img.w, 1280);

    // Sample the string between its ends where it crosses the sky: each sample must
    // find a string pixel within a pixel or so of where the string projects.
    CanvasMapping m = CanvasMapping::fit(1280, 720);
    int found = 0, samples = 0;
    // About 13 points. Repeated addition rounds, so 0.95 itself may or may not be reached, and
    // nothing below depends on it.
    for (float t = 0.35f; t <= 0.95f; t += 0.05f) {
        auto c = camera->world_to_canvas(lerp(hand, kite_pos, t));
        ASSERT_TRUE(c);
        Vec2 w = m.to_window({c->x, c->y});
        // Image::at checks no bounds, so the points must land at least 6 pixels inside the left
        // and right edges.
        int x = static_cast<int>(w.x), y = static_cast<int>(w.y);
        // Only samples with sky on both sides count (a rooftop behind proves nothing).
        if (!img.at(x + 6, y).near(pixel_of(kSky), 4) || !img.at(x - 6, y).near(pixel_of(kSky), 4))
            continue;
        ++samples;
        // The sky's red is 0.55, about 140 of 255, and the string's 0.1, about 26. A red below 120
        // therefore needs real cover by the string.
        bool dark = false;
        for (int dx = -2; dx <= 2; ++dx)
            if (img.at(x + dx, y).r < 120) dark = true;
        found += dark;
    }
    // Without this, a run in which each sample was skipped would pass as 0 == 0.
    ASSERT_GE(samples, 5);
    EXPECT_EQ(found, samples);
}

}  // namespace
