// Text drawn through OpenGL from the string atlas, inside the UI's own run: it must
// land where SDL's own path puts it, in the colours it gives, in list order with the
// UI around it, and stay right after the atlas fills up and starts afresh.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend/sdl/sdl_gl_scene.h"
#include "sdl_test_image.h"

using namespace eng;
using namespace eng::testing;

namespace {

constexpr int kW = 960, kH = 540;
const Color kBg{0.1f, 0.12f, 0.2f, 1};

class GlText : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(gl_drawer(), nullptr) << "the off-screen renderer has no OpenGL scene drawer";
        ASSERT_TRUE(software.ok());
    }
    static DrawList list() {
        DrawList l;
        l.clear_color = kBg;
        return l;
    }
    SoftwareDrawer software{kW, kH};
};

struct LooksCase {
    const char* name;
    std::vector<TextRun> runs;
    TextAlign align;
    bool quad_under;  // a UI panel beneath the text
};

class AtlasText : public GlText, public ::testing::WithParamInterface<LooksCase> {};

TEST_P(AtlasText, LandsAsTheSdlPathDrawsIt) {
    const LooksCase& c = GetParam();
    DrawList l = list();
    if (c.quad_under) l.quad({200, 200}, {1720, 880}, Color{0.9f, 0.5f, 0.2f, 0.7f});
    l.text(text_block(c.runs, c.align));
    Image gl = render(l, kW, kH);
    Image sw = software.draw(l);
    ASSERT_EQ(gl.w, kW);
    const int ink = sw.count_not(pixel_of(kBg), 0, 0, kW, kH, 24);
    ASSERT_GT(ink, 200);
    // Blending rounds a little differently in the two rasterisers; a misplaced,
    // mis-tinted or flipped string differs by far more, over most of its pixels.
    EXPECT_EQ(differing(gl, sw, 6), 0);
}

std::string looks_name(const ::testing::TestParamInfo<LooksCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, AtlasText,
    ::testing::Values(
        LooksCase{"White",
                  {{"Tap DHIL to let line out", 48, {1, 1, 1, 1}}},
                  TextAlign::MiddleCenter,
                  false},
        LooksCase{"ColouredRunsOnAPanel",
                  {{"KITES ", 60, {1, 0.85f, 0.2f, 1}, true}, {"CUT 3", 36, {0.2f, 0.9f, 1, 1}}},
                  TextAlign::UpperLeft,
                  true},
        LooksCase{
            "HalfFaded", {{"GOT IT", 72, {1, 1, 1, 0.5f}, true}}, TextAlign::LowerRight, true},
        LooksCase{"WrappedLines",
                  {{"Cross a kite's line, then tap fast to cut it before it cuts yours",
                    56,
                    {0.95f, 0.95f, 0.9f, 1}}},
                  TextAlign::MiddleLeft,
                  false}),
    looks_name);

TEST_F(GlText, RotatedTextTurnsAboutTheRectangleCentreAsTheSdlPathDoes) {
    DrawList l = list();
    TextItem t = text_block({{"ROOFTOPS", 80, {1, 1, 1, 1}, true}});
    t.rotation_deg = 30;
    l.text(t);
    SDL_Rect a = render(l, kW, kH).bounds_not(pixel_of(kBg));
    SDL_Rect b = software.draw(l).bounds_not(pixel_of(kBg));
    ASSERT_GT(b.w, 0);
    EXPECT_NEAR(a.x, b.x, 2);
    EXPECT_NEAR(a.y, b.y, 2);
    EXPECT_NEAR(a.w, b.w, 3);
    EXPECT_NEAR(a.h, b.h, 3);
}

TEST_F(GlText, TextAndTheUiAroundItKeepTheirListOrder) {
    // Text on a panel shows; a panel listed after the text hides the part it covers.
    const Color panel{0.2f, 0.6f, 0.3f, 1}, cover{0.8f, 0.1f, 0.1f, 1};
    DrawList l = list();
    l.quad({0, 0}, {1920, 1080}, panel);
    l.text(text_block({{"WWWWWWWWWWWW", 120, {1, 1, 1, 1}, true}}, TextAlign::MiddleCenter, {0, 0},
                      {1920, 1080}));
    l.quad({960, 0}, {1920, 1080}, cover);
    Image img = render(l, kW, kH);
    ASSERT_EQ(img.w, kW);
    EXPECT_GT(img.count_not(pixel_of(panel), 0, 0, kW / 2, kH), 500);    // text on the left
    EXPECT_EQ(img.count_not(pixel_of(cover), kW / 2, 0, kW, kH, 3), 0);  // hidden on the right
    // The two opaque panels go first, in one draw, the string after them.
    EXPECT_TRUE(gl_drawer()->gl_scene()->last_stats().overlay_depth_tested);
    EXPECT_EQ(gl_drawer()->gl_scene()->last_stats().overlay_draw_calls, 2);
}

// Opaque shapes are drawn before the rest of their run, with depth: what is listed
// before one must still be hidden by it and what is listed after must still show, as
// SDL's own path paints them one after another.
TEST_F(GlText, OpaqueShapesDrawnFirstStillHideOnlyWhatIsListedBeforeThem) {
    DrawList l = list();
    const Color opaque_a{0.2f, 0.6f, 0.3f, 1}, opaque_b{0.8f, 0.3f, 0.1f, 1};
    l.quad({100, 100}, {900, 700}, Color{0.9f, 0.9f, 0.2f, 0.6f});  // under A: hidden
    l.text(text_block({{"UNDER", 90, {1, 1, 1, 1}, true}}, TextAlign::MiddleCenter, {150, 150},
                      {850, 400}));  // under A: hidden
    l.quad({200, 200}, {1200, 800}, opaque_a);
    l.quad({500, 300}, {1500, 900}, Color{0.1f, 0.3f, 0.9f, 0.5f});  // over A, under B
    l.text(text_block({{"OVER A", 80, {1, 0.9f, 0.5f, 1}, true}}, TextAlign::MiddleCenter,
                      {300, 600}, {1100, 780}));
    l.quad({1000, 100}, {1800, 500}, opaque_b);
    l.quad({1100, 150}, {1700, 450}, Color{1, 1, 1, 0.3f});  // over B
    l.text(text_block({{"TOP", 70, {0, 0, 0, 1}, true}}, TextAlign::MiddleCenter, {1000, 100},
                      {1800, 500}));
    Image gl = render(l, kW, kH);
    EXPECT_TRUE(gl_drawer()->gl_scene()->last_stats().overlay_depth_tested);
    EXPECT_EQ(differing(gl, software.draw(l), 6), 0);
}

TEST_F(GlText, StringsStayRightWhenTheAtlasFillsAndStartsAfresh) {
    const SdlGlUiAtlas& atlas = gl_drawer()->gl_scene()->ui_atlas();
    // Big strings, a frame each, until the atlas has had to start afresh: it then
    // holds fewer strings than it rendered since.
    const long first = atlas.renders();
    auto started_afresh = [&] {
        return static_cast<size_t>(atlas.renders() - first) > atlas.size();
    };
    for (int i = 0; i < 400 && !started_afresh(); ++i) {
        DrawList big = list();
        big.text(
            text_block({{"Patch " + std::to_string(i) + " won by a long pull", 220, {1, 1, 1, 1}}},
                       TextAlign::MiddleCenter, {0, 0}, {1920, 1080}));
        render(big, 1920, 1080);
    }
    ASSERT_TRUE(started_afresh()) << "the atlas never filled up";
    // Two blocks drawn right after: each must show its own string.
    DrawList l = list();
    l.text(text_block({{"LEVEL 7", 64, {1, 1, 1, 1}, true}}, TextAlign::UpperLeft));
    l.text(text_block({{"Patch 3 won by a long pull", 40, {1, 0.8f, 0.2f, 1}}},
                      TextAlign::LowerRight));
    Image gl = render(l, kW, kH);
    EXPECT_EQ(differing(gl, software.draw(l), 6), 0);
}

}  // namespace
