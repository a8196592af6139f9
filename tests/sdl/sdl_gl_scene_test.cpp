// The 3D pass drawn through OpenGL with a depth buffer: what is nearer hides what is
// farther whatever order the list gives, see-through batches never show through an
// opaque one in front of them, and opaque batches are grouped by texture.
#include "platform/backend/sdl/sdl_gl_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/sdl/sdl_window.h"
#include "platform/render/texture.h"
#include "sdl_test_image.h"

using namespace eng;
using namespace eng::testing;

namespace {

constexpr int kW = 640, kH = 360;
const Color kSky{0.2f, 0.4f, 0.8f, 1};
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
using Pass = DrawCommand::Pass;

// A quad of the 3D pass whose left edge has depth `left` and right edge `right`.
void scene_quad(DrawList& list, Vec2 mn, Vec2 mx, Color c, float left, float right, Pass pass,
                const std::shared_ptr<const Texture>& tex = nullptr) {
    DrawVertex tl{{mn.x, mn.y}, c, {0, 0}, left}, tr{{mx.x, mn.y}, c, {1, 0}, right};
    DrawVertex bl{{mn.x, mx.y}, c, {0, 1}, left}, br{{mx.x, mx.y}, c, {1, 1}, right};
    list.triangle(tl, tr, br, tex, pass);
    list.triangle(tl, br, bl, tex, pass);
}

Pixel centre_of(const DrawList& list) {
    Image img = render(list, kW, kH);
    return img.w == kW ? img.at(kW / 2, kH / 2) : Pixel{-1, -1, -1};
}

const SdlGlScene* gl_scene() {
    std::string err;
    SdlRenderer* drawer = offscreen_renderer(&err);
    return drawer ? drawer->gl_scene() : nullptr;
}

class GlScene : public ::testing::Test {
  protected:
    void SetUp() override {
        // Off-screen rendering runs on Mesa's OpenGL here; without it the 3D pass falls
        // back to list order and these cases would not test the depth buffer.
        ASSERT_NE(gl_scene(), nullptr) << "the off-screen renderer has no OpenGL scene drawer";
    }
    DrawList list() const {
        DrawList l;
        l.clear_color = kSky;
        return l;
    }
};

struct OrderCase {
    const char* name;
    bool near_first;
};

class NearHidesFar : public GlScene, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(NearHidesFar, WhateverTheSubmitOrder) {
    DrawList l = list();
    auto near = [&] { scene_quad(l, {560, 340}, {1360, 740}, kRed, 0.2f, 0.2f, Pass::Opaque); };
    auto far = [&] { scene_quad(l, {460, 240}, {1460, 840}, kBlue, 0.8f, 0.8f, Pass::Opaque); };
    if (GetParam().near_first) {
        near();
        far();
    } else {
        far();
        near();
    }
    EXPECT_TRUE(centre_of(l).near(pixel_of(kRed)));
    EXPECT_TRUE(gl_scene()->last_stats().depth_tested);
}

INSTANTIATE_TEST_SUITE_P(Orders, NearHidesFar,
                         ::testing::Values(OrderCase{"NearFirst", true},
                                           OrderCase{"FarFirst", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(GlScene, DepthIsInterpolatedAcrossATriangleSoCrossingQuadsSwapSides) {
    // A leans from near (left) to far (right) through B's constant depth: A shows left
    // of the crossing, B right of it. One depth per triangle cannot draw this.
    DrawList l = list();
    scene_quad(l, {460, 240}, {1460, 840}, kRed, 0.1f, 0.9f, Pass::Opaque);
    scene_quad(l, {460, 240}, {1460, 840}, kGreen, 0.5f, 0.5f, Pass::Opaque);
    Image img = render(l, kW, kH);
    ASSERT_EQ(img.w, kW);
    CanvasMapping m = CanvasMapping::fit(kW, kH);
    Vec2 left = m.to_window({660, 540}), right = m.to_window({1260, 540});
    EXPECT_TRUE(img.at(int(left.x), int(left.y)).near(pixel_of(kRed)));
    EXPECT_TRUE(img.at(int(right.x), int(right.y)).near(pixel_of(kGreen)));
}

TEST_F(GlScene, ABlendedQuadBehindAnOpaqueOneIsHiddenAndInFrontItBlends) {
    const Color ghost{1, 1, 1, 0.5f};
    struct Case {
        const char* name;
        float ghost_depth;
        Pixel want;
    };
    const Pixel mixed{128, 255, 128};
    for (const Case& c : {Case{"behind", 0.8f, pixel_of(kGreen)}, Case{"in front", 0.1f, mixed}}) {
        DrawList l = list();
        scene_quad(l, {560, 340}, {1360, 740}, kGreen, 0.4f, 0.4f, Pass::Opaque);
        // Listed after the opaque quad either way: only the depth test can hide it.
        scene_quad(l, {460, 240}, {1460, 840}, ghost, c.ghost_depth, c.ghost_depth, Pass::Blended);
        Pixel got = centre_of(l);
        EXPECT_TRUE(got.near(c.want, 4)) << c.name << ": " << got.r << "," << got.g << "," << got.b;
    }
}

TEST_F(GlScene, ABlendedQuadDoesNotHideWhatIsBehindItDrawnLater) {
    // See-through batches write no depth: an opaque quad farther away still shows
    // through a translucent one listed (wrongly) before it.
    DrawList l = list();
    scene_quad(l, {460, 240}, {1460, 840}, Color{1, 1, 1, 0.5f}, 0.1f, 0.1f, Pass::Blended);
    scene_quad(l, {560, 340}, {1360, 740}, kRed, 0.6f, 0.6f, Pass::Opaque);
    Pixel got = centre_of(l);
    EXPECT_TRUE(got.near({255, 128, 128}, 4)) << got.r << "," << got.g << "," << got.b;
}

TEST_F(GlScene, OpaqueBatchesAreGroupedByTextureAndTheUiStaysOnTop) {
    auto a = Texture::make(4, 4, [](float, float) { return kRed; });
    auto b = Texture::make(4, 4, [](float, float) { return kBlue; });
    DrawList l = list();
    // Four opaque batches alternating two textures (so the list cannot join them): two
    // draws and two binds.
    for (int i = 0; i < 4; ++i) {
        float x = 200.0f + 300.0f * static_cast<float>(i);
        scene_quad(l, {x, 300}, {x + 250, 700}, {1, 1, 1, 1}, 0.9f - 0.2f * i, 0.9f - 0.2f * i,
                   Pass::Opaque, i % 2 ? b : a);
    }
    // The UI, drawn by SDL after the scene, covers it whatever the scene's depths.
    l.quad({900, 0}, {1020, 1080}, kGreen);
    Image img = render(l, kW, kH);
    ASSERT_EQ(img.w, kW);
    const SdlGlScene::Stats& s = gl_scene()->last_stats();
    EXPECT_EQ(s.draw_calls, 2);
    EXPECT_EQ(s.texture_binds, 2);
    EXPECT_EQ(s.opaque_triangles, 8);
    CanvasMapping m = CanvasMapping::fit(kW, kH);
    auto at = [&](float x, float y) {
        Vec2 p = m.to_window({x, y});
        return img.at(int(p.x), int(p.y));
    };
    EXPECT_TRUE(at(300, 500).near(pixel_of(kRed)));
    EXPECT_TRUE(at(620, 500).near(pixel_of(kBlue)));
    EXPECT_TRUE(at(960, 500).near(pixel_of(kGreen)));
    EXPECT_TRUE(at(1250, 500).near(pixel_of(kBlue)));
}

// Triangles reaching far past the canvas are cut to it before GL sees them; the
// picture must be what SDL's software path, which clips on its own, draws: colours and
// texture coordinates interpolated along the cut, nothing lost, nothing on the bars.
struct ReachCase {
    const char* name;
    int w, h;  // the target: 16:9, or wider than the canvas (bars at the sides)
    Pass pass;
    bool textured;
};

class ReachingPastTheCanvas : public GlScene, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachingPastTheCanvas, IsCutToItAndLooksAsTheSoftwarePathDrawsIt) {
    const ReachCase& c = GetParam();
    SoftwareDrawer software(c.w, c.h);
    ASSERT_TRUE(software.ok());
    // Smooth, so that GL's linear filtering and SDL's nearest texel agree to a step.
    auto ramp = Texture::make(64, 64, [](float u, float v) { return Color{u, v, 1 - u, 1}; });
    DrawList l = list();
    // A colour per corner, or white over the picture (which then shows as it is).
    const Color alpha{1, 1, 1, c.pass == Pass::Blended ? 0.6f : 1.0f};
    const Color white{1, 1, 1, 1};
    DrawVertex a{{-2400, -700}, (c.textured ? white : kRed) * alpha, {0, 0}, 0.3f};
    DrawVertex b{{5200, 250}, (c.textured ? white : kGreen) * alpha, {1, 0}, 0.5f};
    DrawVertex d{{700, 4100}, (c.textured ? white : kBlue) * alpha, {0.5f, 1}, 0.7f};
    l.triangle(a, b, d, c.textured ? ramp : nullptr, c.pass);
    Image gl = render(l, c.w, c.h);
    ASSERT_EQ(gl.w, c.w);
    EXPECT_GT(gl_scene()->last_stats().clipped_triangles, 0);
    // Two rasterisers may split an edge pixel differently; a wrong cut or a colour,
    // depth or texture coordinate interpolated wrongly along it shows over large areas.
    Image sw = software.draw(l);
    EXPECT_LE(differing(gl, sw, 6), (c.w + c.h) * 2) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReachingPastTheCanvas,
    ::testing::Values(ReachCase{"Opaque", kW, kH, Pass::Opaque, false},
                      ReachCase{"Blended", kW, kH, Pass::Blended, false},
                      ReachCase{"Textured", kW, kH, Pass::Opaque, true},
                      ReachCase{"WithBars", 800, kH, Pass::Opaque, true}),
    [](const auto& p) { return std::string(p.param.name); });

// At 640 x 360 a target pixel is three canvas units: a crumb of a triangle shows where
// it holds a pixel centre, and is left out where it lies between centres.
TEST_F(GlScene, ACrumbShowsOnAPixelCentreAndIsLeftOutBetweenThem) {
    struct Case {
        const char* name;
        Vec2 min, max;  // target pixels
        bool shows;
    };
    const Case cases[] = {
        {"AroundACentre", {100.35f, 50.35f}, {100.65f, 50.65f}, true},
        {"BetweenCentres", {100.6f, 50.6f}, {100.95f, 50.95f}, false},
        {"SliverAlongARowOfCentres", {100.0f, 50.45f}, {140.0f, 50.55f}, true},
        {"SliverBetweenRows", {100.0f, 50.6f}, {140.0f, 50.9f}, false},
    };
    const Pixel sky = pixel_of(kSky);
    for (const Case& c : cases) {
        DrawList l = list();
        auto v = [&](float x, float y) {
            return DrawVertex{{x * 3, y * 3}, kRed, {}, 0.5f};
        };
        l.triangle(v(c.min.x, c.min.y), v(c.max.x, c.min.y), v(c.max.x, c.max.y), nullptr,
                   Pass::Opaque);
        l.triangle(v(c.min.x, c.min.y), v(c.max.x, c.max.y), v(c.min.x, c.max.y), nullptr,
                   Pass::Opaque);
        Image img = render(l, kW, kH);
        ASSERT_EQ(img.w, kW);
        const int drawn = img.count_not(sky, 0, 0, kW, kH);
        const int culled = gl_scene()->last_stats().culled_triangles;
        if (c.shows) {
            EXPECT_GT(drawn, 0) << c.name;
            EXPECT_LT(culled, 2) << c.name;
        } else {
            EXPECT_EQ(drawn, 0) << c.name;
            EXPECT_EQ(culled, 2) << c.name;
        }
    }
}

// Behind an opaque UI rectangle declared after it, a triangle of the 3D pass wholly
// inside is left out, one reaching past its edge is drawn, and one declared after it
// (drawn over the rectangle) is drawn; the picture is the same as drawing everything.
TEST_F(GlScene, TrianglesWhollyBehindAnOccluderAreLeftOutAndNothingChanges) {
    DrawList l = list();
    for (int i = 0; i < 12; ++i) {
        float x = 300.0f + 110.0f * static_cast<float>(i);
        scene_quad(l, {x, 400}, {x + 100, 500}, i % 2 ? kRed : kBlue, 0.5f, 0.5f, Pass::Opaque);
    }
    // Over quads 2..9 (x 520 .. 1410) wholly and quad 10 in part.
    l.occlude({510, 380}, {1450, 520});
    l.quad({500, 370}, {1460, 530}, kGreen);
    scene_quad(l, {900, 420}, {1000, 480}, kBlue, 0.2f, 0.2f, Pass::Opaque);
    Image with = render(l, kW, kH);
    ASSERT_EQ(with.w, kW);
    EXPECT_EQ(gl_scene()->last_stats().hidden_triangles, 16);
    DrawList all = l;
    all.occluders.clear();
    Image without = render(all, kW, kH);
    EXPECT_EQ(gl_scene()->last_stats().hidden_triangles, 0);
    EXPECT_EQ(differing(with, without, 0), 0);
}

TEST(GlSceneInAWindow, DrawsUprightWithTheWindowsOwnDepthBuffer) {
    // Straight into a window's back buffer, not a render target: rows run the other way
    // and the depth buffer is the window's.
    SdlWindow window;
    SdlWindowOptions o;
    o.width = kW;
    o.height = kH;
    o.hidden = true;
    o.vsync = false;
    o.offscreen_if_headless = true;
    std::string err;
    ASSERT_TRUE(window.open(o, &err)) << err;
    SdlRenderer drawer(window.sdl_renderer());
    ASSERT_NE(drawer.gl_scene(), nullptr);
    DrawList l;
    l.clear_color = kSky;
    // Red over the top half, nearer than the blue listed after it over the whole canvas.
    scene_quad(l, {0, 0}, {1920, 540}, kRed, 0.2f, 0.2f, Pass::Opaque);
    scene_quad(l, {0, 0}, {1920, 1080}, kBlue, 0.7f, 0.7f, Pass::Opaque);
    drawer.draw(l, window.pixel_width(), window.pixel_height());
    EXPECT_TRUE(drawer.gl_scene()->last_stats().depth_tested);
    Image img = image_from([&] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
            0, window.pixel_width(), window.pixel_height(), 24, SDL_PIXELFORMAT_RGB24);
        SDL_RenderReadPixels(drawer.sdl(), nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch);
        return s;
    }());
    ASSERT_GT(img.w, 0);
    EXPECT_TRUE(img.at(img.w / 2, img.h / 4).near(pixel_of(kRed)));
    EXPECT_TRUE(img.at(img.w / 2, img.h * 3 / 4).near(pixel_of(kBlue)));
}

}  // namespace
