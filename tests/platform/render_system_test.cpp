#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

using namespace eng;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

// A camera at the origin looking along +z and the 3D pass, run through real frames.
class RenderScene : public ::testing::Test {
  protected:
    RenderScene() : render(engine.add_system<RenderSystem>()) {
        camera = &engine.create("Main Camera").add<Camera>();
    }

    MeshRenderer& add_mesh(const char* name, std::shared_ptr<Mesh> mesh, Vec3 pos, Color color,
                           bool lit = false) {
        Object& o = engine.create(name);
        o.set_position(pos);
        Material mat;
        mat.color = color;
        mat.lit = lit;
        return o.add<MeshRenderer>(std::move(mesh), mat);
    }

    // One colour per drawn triangle, in drawing order.
    std::vector<Color> triangle_colors() const {
        std::vector<Color> out;
        for (auto& c : render.draw_list().commands)
            for (size_t i = 0; i + 2 < c.vertices.size(); i += 3)
                out.push_back(c.vertices[i].color);
        return out;
    }

    std::vector<DrawVertex> vertices() const {
        std::vector<DrawVertex> out;
        for (auto& c : render.draw_list().commands)
            out.insert(out.end(), c.vertices.begin(), c.vertices.end());
        return out;
    }

    Engine engine;
    RenderSystem& render;
    Camera* camera = nullptr;
};

TEST_F(RenderScene, FartherTrianglesAreDrawnFirst) {
    // Built near first, so scene order alone would draw them the wrong way round.
    add_mesh("near", make_quad(2, 2), {0, 0, 5}, kRed);
    add_mesh("far", make_quad(2, 2), {0.5f, 0, 10}, kBlue);
    add_mesh("middle", make_box({1, 1, 1}), {-0.5f, 0, 7}, Color{0, 1, 0, 1});
    engine.frames(1);

    auto colors = triangle_colors();
    ASSERT_EQ(colors.size(), 2u + 2u + 12u);  // two-sided: all of the box's faces are drawn
    auto last_of = [&](Color c) {
        size_t last = 0;
        for (size_t i = 0; i < colors.size(); ++i)
            if (colors[i].r == c.r && colors[i].b == c.b && colors[i].g == c.g) last = i;
        return last;
    };
    auto first_of = [&](auto pred) {
        for (size_t i = 0; i < colors.size(); ++i)
            if (pred(colors[i])) return i;
        return colors.size();
    };
    size_t first_red = first_of([](Color c) { return c.r == 1 && c.g == 0; });
    size_t first_green = first_of([](Color c) { return c.g > 0 && c.r == 0; });
    EXPECT_LT(last_of(kBlue), first_green);
    EXPECT_LT(first_green, first_red);
    EXPECT_EQ(first_red, colors.size() - 2);
}

TEST_F(RenderScene, SortOrderOutranksDepth) {
    MeshRenderer& ground = add_mesh("ground", make_quad(2, 2), {0, 0, 3}, kRed);
    add_mesh("kite", make_quad(2, 2), {0, 0, 20}, kBlue);
    ground.sort_order = -1;
    engine.frames(1);
    auto colors = triangle_colors();
    ASSERT_EQ(colors.size(), 4u);
    EXPECT_EQ(colors.front(), kRed);
    EXPECT_EQ(colors.back(), kBlue);
}

TEST_F(RenderScene, DepthIsPerTriangleSoALongWallPassesBehindAndInFrontOfAPost) {
    // A long wall seen at an angle: its near end must cover an object that stands
    // between its two ends. Per-triangle depth makes the near half come last.
    auto wall = std::make_shared<Mesh>();
    for (int i = 0; i < 2; ++i) {
        float z0 = 4 + i * 8, z1 = z0 + 8;
        uint32_t a = wall->add_vertex({-1, -1, z0}), b = wall->add_vertex({-1, 1, z0});
        uint32_t c = wall->add_vertex({-1, 1, z1}), d = wall->add_vertex({-1, -1, z1});
        wall->add_triangle(a, b, c);
        wall->add_triangle(a, c, d);
    }
    add_mesh("wall", wall, {}, kRed);
    add_mesh("post", make_quad(0.5f, 0.5f), {-1.5f, 0, 10}, kBlue);
    engine.frames(1);
    auto colors = triangle_colors();
    ASSERT_EQ(colors.size(), 6u);
    EXPECT_EQ(colors[0], kRed);
    EXPECT_EQ(colors[1], kRed);
    EXPECT_EQ(colors[2], kBlue);
    EXPECT_EQ(colors[5], kRed);
}

TEST_F(RenderScene, ATriangleCrossingTheNearPlaneIsClippedNotDropped) {
    // Ground under the camera reaching from in front of it to behind it.
    auto tri = std::make_shared<Mesh>();
    uint32_t a = tri->add_vertex({-1, -1, 2}), b = tri->add_vertex({0, -1, -2});
    uint32_t c = tri->add_vertex({1, -1, 2});
    tri->add_triangle(a, b, c);
    add_mesh("ground", tri, {}, kRed);
    engine.frames(1);

    auto v = vertices();
    ASSERT_GE(v.size(), 3u);
    float far_edge_y = camera->world_to_canvas({-1, -1, 2})->y;
    float min_y = 1e9f, max_y = -1e9f;
    for (const DrawVertex& d : v) {
        ASSERT_TRUE(std::isfinite(d.pos.x) && std::isfinite(d.pos.y));
        min_y = std::min(min_y, d.pos.y);
        max_y = std::max(max_y, d.pos.y);
    }
    // Its far edge stays where it projects, and the clipped part runs down past the
    // bottom of the canvas (the ground reaches the camera's feet) without flipping up.
    EXPECT_NEAR(min_y, far_edge_y, 0.01f);
    EXPECT_GE(max_y, Camera::kCanvasHeight);
    EXPECT_LE(max_y, Camera::kCanvasHeight + ViewFrustum::kGuardPixels + 0.5f);
}

TEST_F(RenderScene, TheNearClipDistanceCutsAwayWhatIsCloser) {
    camera->near_clip = 5;
    add_mesh("close", make_quad(1, 1), {0, 0, 3}, kRed);
    // A wall to the right, spanning depths 4.5 to 5.5.
    MeshRenderer& across = add_mesh("across", make_quad(1, 1), {1, 0, 5}, kBlue);
    across.object().set_euler({0, 90, 0});
    add_mesh("beyond", make_quad(1, 1), {0, 0, 7}, kRed);
    engine.frames(1);
    float max_x = 0;
    int red = 0;
    for (auto& c : render.draw_list().commands)
        for (const DrawVertex& v : c.vertices) {
            if (v.color == kRed) ++red;
            if (v.color == kBlue) max_x = std::max(max_x, v.pos.x);
        }
    EXPECT_EQ(red, 6);  // only the far quad's two triangles
    // The wall is cut at depth 5: its nearest drawn edge projects from there.
    EXPECT_NEAR(max_x, 960 + camera->pixels_per_unit() / 5, 0.05f);
}

TEST_F(RenderScene, TrianglesWhollyBehindTheCameraOrPastTheFarPlaneVanish) {
    add_mesh("behind", make_quad(2, 2), {0, 0, -3}, kRed);
    add_mesh("beyond", make_quad(2, 2), {0, 0, camera->far_clip + 10}, kRed);
    engine.frames(1);
    EXPECT_EQ(render.draw_list().triangle_count(), 0u);
}

TEST_F(RenderScene, OneSidedFacesSeenFromBehindAreCulled) {
    MeshRenderer& back = add_mesh("turned", make_quad(2, 2), {0, 0, 5}, kRed);
    back.object().set_euler({0, 180, 0});
    engine.frames(1);
    EXPECT_EQ(render.draw_list().triangle_count(), 2u);
    back.material.double_sided = false;
    engine.frames(1);
    EXPECT_EQ(render.draw_list().triangle_count(), 0u);
    back.object().set_euler({0, 0, 0});
    engine.frames(1);
    EXPECT_EQ(render.draw_list().triangle_count(), 2u);
}

TEST_F(RenderScene, MirroredObjectsStillShowTheirFront) {
    MeshRenderer& m = add_mesh("mirrored", make_quad(2, 2), {0, 0, 5}, kRed);
    m.material.double_sided = false;
    m.object().set_local_scale({-1, 1, 1});
    engine.frames(1);
    EXPECT_EQ(render.draw_list().triangle_count(), 2u);
}

TEST_F(RenderScene, InactiveObjectsAndDisabledRenderersDrawNothing) {
    MeshRenderer& a = add_mesh("a", make_quad(1, 1), {0, 0, 5}, kRed);
    Object& parent = engine.create("menu");
    MeshRenderer& b = add_mesh("b", make_quad(1, 1), {0, 0, 6}, kBlue);
    b.object().set_parent(&parent);
    engine.frames(1);
    EXPECT_EQ(render.draw_list().triangle_count(), 4u);
    a.set_enabled(false);
    parent.set_active(false);
    engine.frames(1);
    EXPECT_EQ(render.draw_list().triangle_count(), 0u);
}

TEST_F(RenderScene, MeshesFollowTheirParents) {
    Object& parent = engine.create("rig");
    parent.set_position({0, 0, 10});
    parent.set_euler({0, 0, 90});
    MeshRenderer& m = add_mesh("blade", make_quad(4, 0.2f), {}, kRed);
    m.object().set_parent(&parent, false);
    engine.frames(1);
    // Rolled 90 degrees, the wide quad stands upright around the canvas centre.
    float min_x = 1e9f, max_x = -1e9f, min_y = 1e9f, max_y = -1e9f;
    for (const DrawVertex& d : vertices()) {
        min_x = std::min(min_x, d.pos.x), max_x = std::max(max_x, d.pos.x);
        min_y = std::min(min_y, d.pos.y), max_y = std::max(max_y, d.pos.y);
    }
    EXPECT_NEAR((min_x + max_x) / 2, 960, 0.1f);
    EXPECT_NEAR((min_y + max_y) / 2, 540, 0.1f);
    EXPECT_GT(max_y - min_y, 10 * (max_x - min_x));
}

TEST_F(RenderScene, ClearColourComesFromTheDrawingCamera) {
    camera->clear_color = kRed;
    Camera& top = engine.create("overlay").add<Camera>();
    top.clear_color = kBlue;
    top.depth = 3;
    engine.frames(1);
    EXPECT_EQ(render.draw_list().clear_color, kBlue);
    top.object().set_active(false);
    engine.frames(1);
    EXPECT_EQ(render.draw_list().clear_color, kRed);
}

TEST_F(RenderScene, EachFrameStartsFromAnEmptyList) {
    add_mesh("a", make_quad(1, 1), {0, 0, 5}, kRed);
    engine.frames(1);
    // What the UI pass appended last frame must not linger.
    render.draw_list().text(TextItem{});
    engine.frames(1);
    for (auto& c : render.draw_list().commands) EXPECT_EQ(c.kind, DrawCommand::Kind::Triangles);
    EXPECT_EQ(render.draw_list().triangle_count(), 2u);
}

TEST_F(RenderScene, TexturedMaterialsPassTheTextureAndUvsThrough) {
    auto tex = Texture::make(4, 4, [](float u, float v) { return Color{u, v, 0, 1}; });
    MeshRenderer& m = add_mesh("picture", make_quad(2, 2), {0, 0, 5}, Color{});
    m.material.texture = tex;
    engine.frames(1);
    ASSERT_EQ(render.draw_list().commands.size(), 1u);
    const DrawCommand& c = render.draw_list().commands[0];
    EXPECT_EQ(c.texture, tex);
    for (const DrawVertex& v : c.vertices) {
        // Left of centre maps to u = 0, above the centre (smaller canvas y) to v = 0.
        EXPECT_FLOAT_EQ(v.uv.x, v.pos.x < 960 ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(v.uv.y, v.pos.y < 540 ? 0.0f : 1.0f);
    }
}

struct LightCase {
    const char* name;
    Vec3 euler;  // turns the quad's front (-z) to face somewhere
};

class Lighting : public RenderScene, public ::testing::WithParamInterface<LightCase> {};

TEST_P(Lighting, ShadeIsSixtyPercentPlusFortyTimesTheSunCosine) {
    // Camera above, looking down at a quad whose front is turned by the case.
    camera->object().set_position({0, 20, 0});
    camera->object().set_euler({90, 0, 0});
    MeshRenderer& m = add_mesh("q", make_quad(2, 2), {}, Color{1, 1, 1, 1}, true);
    m.object().set_euler(GetParam().euler);
    engine.frames(1);
    auto v = vertices();
    ASSERT_FALSE(v.empty());
    Vec3 front = m.object().rotation() * Vec3{0, 0, -1};
    // Seen from its back, a two-sided face is shaded like its front turned around.
    Vec3 toward_camera =
        dot(front, camera->object().position() - m.object().position()) > 0 ? front : -front;
    float expect = 0.6f + 0.4f * std::max(0.0f, dot(toward_camera, render.sun_direction));
    for (const DrawVertex& d : v) {
        EXPECT_NEAR(d.color.r, expect, 1e-4f);
        EXPECT_NEAR(d.color.b, expect, 1e-4f);
        EXPECT_FLOAT_EQ(d.color.a, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Lighting,
                         ::testing::Values(LightCase{"FacingUp", {90, 0, 0}},
                                           LightCase{"FacingDownSeenFromAbove", {-90, 0, 0}},
                                           LightCase{"Tilted", {60, 30, 0}},
                                           LightCase{"TiltedAway", {60, 200, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RenderScene, LitFacesTowardTheSunAreBrighterThanFacesAway) {
    auto box = make_box({1, 1, 1});
    for (auto& c : box->colors) c = Color{1, 1, 1, 1};  // only the sun shades it
    camera->object().set_position({0, 5, -5});
    camera->object().look_at({0, 0, 0});
    render.sun_direction = Vec3{0, 1, 0};
    add_mesh("box", box, {}, Color{1, 1, 1, 1}, true).material.double_sided = false;
    engine.frames(1);
    EXPECT_EQ(render.draw_list().triangle_count(), 4u);  // the top and the front
    float brightest = 0, darkest = 1;
    for (const DrawVertex& d : vertices()) {
        brightest = std::max(brightest, d.color.r);
        darkest = std::min(darkest, d.color.r);
    }
    EXPECT_NEAR(brightest, 1.0f, 1e-4f);  // the top, straight at the sun
    EXPECT_NEAR(darkest, 0.6f, 1e-4f);    // the front, edge-on to the sun
}

}  // namespace
