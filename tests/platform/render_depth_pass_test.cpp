// What the 3D pass tells a depth-buffered backend: which batches hide what is behind
// them, and a depth value per corner that orders sort orders first and camera depth
// second, and that a backend may interpolate across the projected triangle.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"

using namespace eng;
using Pass = DrawCommand::Pass;

namespace {

class DepthPass : public ::testing::Test {
  protected:
    DepthPass() : render(engine.add_system<RenderSystem>()) {
        engine.create("Main Camera").add<Camera>();
    }

    MeshRenderer& add_quad(const char* name, Vec3 pos, Material mat) {
        Object& o = engine.create(name);
        o.set_position(pos);
        mat.lit = false;
        return o.add<MeshRenderer>(make_quad(2, 2), mat);
    }

    // Every drawn corner of the batches whose first corner has colour `c`.
    std::vector<DrawVertex> corners_of(Color c) const {
        std::vector<DrawVertex> out;
        for (auto& cmd : render.draw_list().commands)
            for (const DrawVertex& v : cmd.vertices)
                if (v.color.r == c.r && v.color.g == c.g && v.color.b == c.b) out.push_back(v);
        return out;
    }

    Engine engine;
    RenderSystem& render;
};

TEST_F(DepthPass, EachBatchSaysWhetherItHidesWhatIsBehindIt) {
    auto opaque_tex = Texture::make(4, 4, [](float, float) { return Color{1, 1, 0, 1}; });
    auto holed_tex = Texture::make(4, 4, [](float u, float) {
        return u < 0.5f ? Color{1, 1, 0, 1} : Color{1, 1, 0, 0};
    });
    struct Case {
        const char* name;
        std::function<void(Material&)> set_up;
        Pass want;
    };
    const std::vector<Case> cases = {
        {"flat colour", [](Material&) {}, Pass::Opaque},
        {"translucent tint", [](Material& m) { m.color.a = 0.5f; }, Pass::Blended},
        {"nearly full alpha rounds to full", [](Material& m) { m.color.a = 0.999f; }, Pass::Opaque},
        {"texture without holes", [&](Material& m) { m.texture = opaque_tex; }, Pass::Opaque},
        {"texture with see-through pixels", [&](Material& m) { m.texture = holed_tex; },
         Pass::Blended},
    };
    for (const Case& c : cases) {
        Engine engine;
        auto& rs = engine.add_system<RenderSystem>();
        engine.create("Main Camera").add<Camera>();
        Material mat;
        mat.lit = false;
        c.set_up(mat);
        Object& o = engine.create("quad");
        o.set_position({0, 0, 5});
        o.add<MeshRenderer>(make_quad(2, 2), mat);
        engine.frames(1);
        ASSERT_FALSE(rs.draw_list().commands.empty()) << c.name;
        for (auto& cmd : rs.draw_list().commands)
            EXPECT_EQ(static_cast<int>(cmd.pass), static_cast<int>(c.want)) << c.name;
    }
}

TEST_F(DepthPass, ATextureThatGainsAHoleTurnsItsBatchBlended) {
    auto tex = std::make_shared<Texture>(2, 2);
    Material mat;
    mat.texture = tex;
    add_quad("quad", {0, 0, 5}, mat);
    engine.frames(1);
    ASSERT_FALSE(render.draw_list().commands.empty());
    EXPECT_EQ(render.draw_list().commands[0].pass, Pass::Opaque);
    tex->set(1, 1, Color{1, 1, 1, 0});
    engine.frames(1);
    ASSERT_FALSE(render.draw_list().commands.empty());
    EXPECT_EQ(render.draw_list().commands[0].pass, Pass::Blended);
}

TEST_F(DepthPass, LinesAreOpaqueUnlessTheirColourIsSeeThrough) {
    Object& o = engine.create("string");
    auto& line = o.add<LineRenderer>();
    line.positions = {{-1, 0, 4}, {1, 0.5f, 9}};
    engine.frames(1);
    ASSERT_FALSE(render.draw_list().commands.empty());
    EXPECT_EQ(render.draw_list().commands.back().pass, Pass::Opaque);
    line.end_color.a = 0.3f;
    engine.frames(1);
    EXPECT_EQ(render.draw_list().commands.back().pass, Pass::Blended);
}

TEST_F(DepthPass, NearerCornersHaveSmallerDepthsAndALaterSortOrderIsAlwaysNearer) {
    const Color near{1, 0, 0, 1}, far{0, 0, 1, 1}, sky{0, 1, 0, 1};
    add_quad("near", {0, 0, 4}, Material{near});
    add_quad("far", {0.5f, 0, 30}, Material{far});
    // Nearest of all, but drawn behind everything: a lower sort order.
    add_quad("sky", {0, 0, 2}, Material{sky}).sort_order = -1;
    engine.frames(1);
    auto n = corners_of(near), f = corners_of(far), s = corners_of(sky);
    ASSERT_FALSE(n.empty());
    ASSERT_FALSE(f.empty());
    ASSERT_FALSE(s.empty());
    for (const DrawVertex& v : n)
        for (const DrawVertex& w : f) EXPECT_LT(v.depth, w.depth);
    for (const DrawVertex& v : f)
        for (const DrawVertex& w : s) EXPECT_LT(v.depth, w.depth);
    for (const auto* set : {&n, &f, &s})
        for (const DrawVertex& v : *set) {
            EXPECT_GE(v.depth, 0.0f);
            EXPECT_LE(v.depth, 1.0f);
        }
}

TEST_F(DepthPass, DepthIsLinearInOneOverCameraDepthSoItInterpolatesOnScreen) {
    // A quad turned about two axes: its corners lie at three or four depths. On
    // screen only 1 / depth varies linearly across a triangle, so the depth values
    // must be an affine function of it for a backend to interpolate them.
    const Color c{1, 0, 0, 1};
    Material mat{c};
    mat.double_sided = true;
    MeshRenderer& r = add_quad("tilted", {0, 0, 6}, mat);
    r.object().set_rotation(Quat::euler({40, 60, 0}));
    add_quad("nearest", {3, 2, 1}, Material{Color{0, 0, 1, 1}});
    engine.frames(1);
    auto corners = corners_of(c);
    ASSERT_GE(corners.size(), 3u);
    Camera* cam = Camera::drawing(engine);
    ASSERT_NE(cam, nullptr);
    // Each corner's camera depth, from its canvas position on the quad's plane.
    auto inv_z = [&](const DrawVertex& v) {
        Vec3 a = cam->canvas_to_world(v.pos, 1);
        // The ray from the eye through the corner meets the quad's plane.
        Vec3 normal = r.object().rotation() * Vec3{0, 0, 1};
        Vec3 origin = r.object().position();
        float t = dot(origin, normal) / dot(a, normal);
        return 1.0f / (cam->world_to_view(a * t).z);
    };
    float slope = 0;
    bool have_slope = false;
    for (size_t i = 1; i < corners.size(); ++i) {
        float dx = inv_z(corners[i]) - inv_z(corners[0]);
        if (std::abs(dx) < 1e-3f) continue;
        float s = (corners[i].depth - corners[0].depth) / dx;
        if (!have_slope) {
            slope = s;
            have_slope = true;
        }
        EXPECT_NEAR(s, slope, std::abs(slope) * 1e-3f) << "corner " << i;
    }
    EXPECT_TRUE(have_slope) << "the fixture gives corners at different depths";
    EXPECT_LT(slope, 0) << "nearer (larger 1 / depth) must mean a smaller depth value";
}

}  // namespace
