// The UI's flat shapes and pictures drawn from the one atlas texture: a picture there
// must land exactly as from a texture of its own (its edges clamped, filtered alike),
// a frame of panels, pictures and text must be one draw, and pictures must stay right
// when the atlas fills up within a frame.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/backend/sdl/sdl_gl_scene.h"
#include "platform/render/texture.h"
#include "sdl_test_image.h"

using namespace eng;
using namespace eng::testing;

namespace {

constexpr int kW = 960, kH = 540;
const Color kBg{0.1f, 0.12f, 0.2f, 1};

int ui_draws() {
    return gl_drawer()->gl_scene()->last_stats().overlay_draw_calls;
}

// Hard-edged cells of colour and alpha, so any texel read from the wrong place or
// any difference in filtering shows.
std::shared_ptr<Texture> checker() {
    auto t = std::make_shared<Texture>(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            t->set(x, y,
                   Color{(x * 37 % 7) / 6.0f, (y * 3 % 5) / 4.0f, ((x + y) % 2) * 1.0f,
                         0.4f + 0.6f * static_cast<float>((x + 2 * y) % 3) / 2.0f});
    return t;
}

struct PictureCase {
    const char* name;
    Vec2 uv_max;  // a partial fill crops the picture
    float turn_deg;
};

// The picture as one quad of 430 x 310 reference pixels about (960, 540), between two
// flat panels, so that from the atlas the three are a single draw.
DrawList picture_list(const std::shared_ptr<const Texture>& tex, const PictureCase& pc) {
    DrawList l;
    l.clear_color = kBg;
    l.quad({100, 100}, {700, 500}, Color{0.9f, 0.5f, 0.2f, 0.7f});
    const Vec2 c{960, 540}, half{215, 155};
    const float a = pc.turn_deg * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
    auto corner = [&](float sx, float sy, Vec2 uv) {
        Vec2 d{sx * half.x, sy * half.y};
        return DrawVertex{
            {c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs}, Color{1, 1, 1, 0.9f}, uv};
    };
    const DrawVertex tl = corner(-1, -1, {0, 0}), tr = corner(1, -1, {pc.uv_max.x, 0});
    const DrawVertex br = corner(1, 1, pc.uv_max), bl = corner(-1, 1, {0, pc.uv_max.y});
    l.triangle(tl, tr, br, tex);
    l.triangle(tl, br, bl, tex);
    l.quad({1300, 600}, {1800, 1000}, Color{0.2f, 0.7f, 0.9f, 0.5f});
    return l;
}
class AtlasPicture : public ::testing::TestWithParam<PictureCase> {};

std::string picture_name(const ::testing::TestParamInfo<PictureCase>& p) {
    return p.param.name;
}

TEST_P(AtlasPicture, LandsAsFromATextureOfItsOwn) {
    ASSERT_NE(gl_drawer(), nullptr) << "the off-screen renderer has no OpenGL scene drawer";
    auto tex = checker();
    Image from_atlas = render(picture_list(tex, GetParam()), kW, kH);
    ASSERT_EQ(ui_draws(), 1);
    // Repainted on every frame, the picture leaves the atlas for a texture of its own.
    for (int i = 0; i <= SdlGlUiAtlas::kMaxRepacks; ++i) {
        tex->touch();
        render(picture_list(tex, GetParam()), kW, kH);
    }
    Image own = render(picture_list(tex, GetParam()), kW, kH);
    ASSERT_EQ(ui_draws(), 3);
    // Texture coordinates into the atlas round differently in the last bits, which on
    // a hard edge between two cells can move a pixel's blend of them by a level or two.
    EXPECT_EQ(differing(from_atlas, own, 3), 0);
    EXPECT_LE(differing(from_atlas, own, 1), 8);
}

INSTANTIATE_TEST_SUITE_P(Quads, AtlasPicture,
                         ::testing::Values(PictureCase{"Magnified", {1, 1}, 0},
                                           PictureCase{"PartlyFilled", {0.6f, 1}, 0},
                                           PictureCase{"Turned", {1, 1}, 23}),
                         picture_name);

TEST(AtlasUi, PanelsPicturesAndTextAreOneDrawAndALargePictureKeepsItsOwn) {
    ASSERT_NE(gl_drawer(), nullptr);
    auto small = checker();
    DrawList l;
    l.clear_color = kBg;
    for (int i = 0; i < 12; ++i) {
        const float x = 60.0f + 150 * static_cast<float>(i);
        l.quad({x, 100}, {x + 120, 220}, Color{0.3f, 0.6f, 0.4f, 0.8f});
        l.quad({x, 260}, {x + 120, 380}, Color{1, 1, 1, 1}, small);
        l.text(text_block({{std::to_string(i), 48, {1, 1, 1, 1}, true}}, TextAlign::MiddleCenter,
                          {x, 420}, {x + 120, 520}));
    }
    render(l, kW, kH);
    EXPECT_EQ(ui_draws(), 1);
    // Too large for the atlas: the run splits round it, and only there.
    auto big = std::make_shared<Texture>(SdlGlUiAtlas::kMaxPictureSide + 1, 8);
    l.quad({100, 700}, {900, 900}, Color{1, 1, 1, 1}, big);
    l.quad({1000, 700}, {1800, 900}, Color{0.8f, 0.2f, 0.2f, 1});
    render(l, kW, kH);
    EXPECT_EQ(ui_draws(), 3);
}

TEST(AtlasUi, PicturesAndStringsStayRightWhenTheAtlasFillsWithinAFrame) {
    ASSERT_NE(gl_drawer(), nullptr);
    // More large pictures than the atlas holds at once, each one colour, and then a
    // string, which has no other way to the screen than the atlas.
    constexpr int kCount = 24, kSide = 500;
    std::vector<std::shared_ptr<Texture>> pics;
    DrawList l;
    l.clear_color = kBg;
    auto colour = [](int i) {
        return Color{static_cast<float>(i % 4) / 3.0f, static_cast<float>(i / 4 % 3) / 2.0f,
                     static_cast<float>(i / 12), 1};
    };
    for (int i = 0; i < kCount; ++i) {
        pics.push_back(std::make_shared<Texture>(kSide, kSide));
        pics.back()->fill(colour(i));
        const float x = 40.0f + 230 * static_cast<float>(i % 8),
                    y = 60.0f + 330 * static_cast<float>(i / 8);
        l.quad({x, y}, {x + 200, y + 280}, Color{1, 1, 1, 1}, pics.back());
    }
    const Color ink{1, 0.9f, 0.1f, 1};
    l.text(text_block({{"STILL HERE", 90, ink, true}}, TextAlign::MiddleCenter, {0, 990},
                      {1920, 1080}));
    Image img = render(l, kW, kH);
    ASSERT_EQ(img.w, kW);
    EXPECT_GT(kW * 45 - img.count_not(pixel_of(ink), 0, kH - 45, kW, kH, 40), 300);
    for (int i = 0; i < kCount; ++i) {
        const int x = (40 + 230 * (i % 8) + 100) / 2, y = (60 + 330 * (i / 8) + 140) / 2;
        EXPECT_TRUE(img.at(x, y).near(pixel_of(colour(i)), 2)) << "picture " << i;
    }
}

}  // namespace
