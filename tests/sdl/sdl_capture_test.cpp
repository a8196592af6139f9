/*
 * Checks rendered pixels of small draw lists, both in a PNG written by save_png and loaded back
 * and in an image returned directly by render. Positions are given in 1920 x 1080 canvas units
 * with y down, and CanvasMapping::fit turns them into pixels of the target. The sizes include a
 * tall one, so the checks also cover targets where the canvas leaves bars. Failure cases check the
 * return value of save_png and that the message names the path.
 */
#include <gtest/gtest.h>

#include "sdl_test_image.h"

using namespace eng;
using namespace eng::testing;

namespace {

const Color kSky{0.2f, 0.4f, 0.8f, 1};
const Color kRed{1, 0, 0, 1};

DrawList red_quad_and_caption() {
    DrawList list;
    list.clear_color = kSky;
    list.quad({760, 340}, {1160, 740}, kRed);
    TextItem t;
    t.runs = {{"Kite Fight", 64, Color{1, 1, 1, 1}, true}};
    t.min = {0, 880};
    t.max = {1920, 1040};
    list.text(t);
    return list;
}

struct SizeCase {
    int w, h;
};

class SavePng : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SavePng, WritesAnImageOfTheRequestedSizeWithTheQuadAndTheText) {
    auto [w, h] = GetParam();
    std::string path =
        out_dir() + "/capture_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    // A picture left by an earlier run would otherwise let load_png succeed on stale pixels.
    std::remove(path.c_str());
    std::string err;
    ASSERT_TRUE(save_png(red_quad_and_caption(), w, h, path, &err)) << err;

    Image img = load_png(path);
    ASSERT_EQ(img.w, w);
    ASSERT_EQ(img.h, h);
    // The quad is centred on (960, 540), the canvas centre, so this pixel is red at any size, bars
    // or not.
    EXPECT_TRUE(img.at(w / 2, h / 2).near(pixel_of(kRed))) << "centre is not red";

    // The caption's band (reference y 880..1040) has text pixels; the band above the
    // quad has none.
    CanvasMapping m = CanvasMapping::fit(w, h);
    Vec2 a = m.to_window({0, 880}), b = m.to_window({1920, 1040});
    int text_px = img.count_not(pixel_of(kSky), 0, int(a.y), w, int(b.y));
    Vec2 c = m.to_window({0, 100}), d = m.to_window({1920, 300});
    // The floor scales with the area: 460 pixels at 1280 x 720, 120 at 400 x 600.
    EXPECT_GT(text_px, w * h / 2000) << "no text drawn";
    EXPECT_EQ(img.count_not(pixel_of(kSky), 0, int(c.y), w, int(d.y)), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SavePng,
                         ::testing::Values(SizeCase{1280, 720}, SizeCase{640, 360},
                                           SizeCase{1920, 1080}, SizeCase{400, 600}),
                         [](const auto& p) {
                             return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
                         });

TEST(SavePng, ReportsAnUnwritablePath) {
    std::string err;
    EXPECT_FALSE(save_png(red_quad_and_caption(), 64, 36, "/nonexistent-dir/x.png", &err));
    EXPECT_NE(err.find("/nonexistent-dir/x.png"), std::string::npos) << err;
    // A zero width has to fail even though the directory is writable.
    EXPECT_FALSE(save_png(red_quad_and_caption(), 0, 36, out_dir() + "/zero.png", &err));
}

TEST(Letterbox, BarsAreTheClearColourDarkenedAndNothingSpillsOntoThem) {
    DrawList list;
    list.clear_color = kSky;
    // A quad much larger than the canvas: it must be clipped at the canvas edge.
    list.quad({-500, -500}, {2420, 300}, kRed);
    Image img = render(list, 540, 960);
    ASSERT_EQ(img.h, 960);
    CanvasMapping m = CanvasMapping::fit(540, 960);
    Color bar{kSky.r * SdlRenderer::kBarShade, kSky.g * SdlRenderer::kBarShade,
              kSky.b * SdlRenderer::kBarShade, 1};
    // Here the scale is 540 / 1920 = 0.28125, so the canvas is about 304 pixels high and top is
    // 328. Red then runs to about row 412, which leaves row 480 as sky.
    int top = static_cast<int>(m.offset.y);
    EXPECT_TRUE(img.at(270, top / 2).near(pixel_of(bar)));
    EXPECT_TRUE(img.at(270, 960 - top / 2).near(pixel_of(bar)));
    EXPECT_TRUE(img.at(270, top + 2).near(pixel_of(kRed)));
    EXPECT_TRUE(img.at(270, 480).near(pixel_of(kSky)));
}

TEST(DrawList, TrianglesTakeTheirVertexColoursAndAlphaBlends) {
    DrawList list;
    list.clear_color = Color{0, 0, 0, 1};
    list.quad({0, 0}, {960, 1080}, Color{0, 1, 0, 1});
    // Half-transparent white over the right half of the green.
    list.quad({480, 0}, {1440, 1080}, Color{1, 1, 1, 0.5f});
    // One pixel is ten canvas units: green covers columns 0 to 95, white 48 to 143. The four
    // samples hit green alone, both, white over black, and bare background.
    Image img = render(list, 192, 108);
    EXPECT_TRUE(img.at(20, 54).near({0, 255, 0}));
    EXPECT_TRUE(img.at(72, 54).near({128, 255, 128}, 4));
    EXPECT_TRUE(img.at(120, 54).near({128, 128, 128}, 4));
    EXPECT_TRUE(img.at(180, 54).near({0, 0, 0}));
}

}  // namespace
