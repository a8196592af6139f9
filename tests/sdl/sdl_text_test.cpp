/*
 * Checks text at two levels: the layout computed for a block, in window pixels, and the pixels
 * that come out when it is drawn. Layout tests question the off-screen renderer's text renderer
 * directly, while drawing tests render a one-block list and measure the picture read back.
 * Rectangles are given in reference pixels of a 1920 x 1080 canvas, so the usual 960 x 540 picture
 * halves them. The renderer and its caches persist between calls, so render counts are compared
 * with an earlier reading.
 */
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/backend/sdl/sdl_gl_scene.h"
#include "sdl_test_image.h"

using namespace eng;
using namespace eng::testing;

namespace {

const Color kBg{0.1f, 0.1f, 0.1f, 1};
const Color kWhite{1, 1, 1, 1};

Image draw_one(const TextItem& t, int w = 960, int h = 540) {
    DrawList list;
    list.clear_color = kBg;
    list.text(t);
    return render(list, w, h);
}

SdlTextRenderer& text_renderer() {
    std::string err;
    SdlRenderer* d = offscreen_renderer(&err);
    EXPECT_NE(d, nullptr) << err;
    return d->text();
}

// `col` and `row` name the ninth of the rectangle where the text's centre must fall for `align`.
struct AlignCase {
    TextAlign align;
    int col, row;  // 0, 1, 2: left/centre/right and upper/middle/lower
};

// Gives names such as "UpperLeft". GoogleTest requires parameter names to be unique and free of
// spaces and punctuation.
std::string align_name(const ::testing::TestParamInfo<AlignCase>& info) {
    const char* rows[] = {"Upper", "Middle", "Lower"};
    const char* cols[] = {"Left", "Center", "Right"};
    return std::string(rows[info.param.row]) + cols[info.param.col];
}

class Alignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Alignment, PutsTheTextInTheMatchingPartOfTheRectangle) {
    const AlignCase& c = GetParam();
    Image img = draw_one(text_block({{"Dhil", 60, kWhite}}, c.align));
    ASSERT_GT(img.w, 0);
    SDL_Rect b = img.bounds_not(pixel_of(kBg));
    // If no pixel differs from the background, bounds_not returns a width of -1 - 960 + 1 = -960,
    // which this catches as well as zero.
    ASSERT_GT(b.w, 0) << "nothing drawn";
    // Rectangle 400..1520 x 200..880 at scale 0.5: 200..760 x 100..440, thirds of it.
    float cx = b.x + b.w / 2.0f, cy = b.y + b.h / 2.0f;
    // For LowerRight the centre must lie in x 573.3 to 760 and y 326.7 to 440.
    float third_w = 560 / 3.0f, third_h = 340 / 3.0f;
    EXPECT_GE(cx, 200 + c.col * third_w);
    EXPECT_LE(cx, 200 + (c.col + 1) * third_w);
    EXPECT_GE(cy, 100 + c.row * third_h);
    EXPECT_LE(cy, 100 + (c.row + 1) * third_h);
    // Flush edges touch the rectangle within a few pixels of side bearing and leading.
    if (c.col == 0) {
        EXPECT_NEAR(b.x, 200, 6);
    }
    if (c.col == 2) {
        EXPECT_NEAR(b.x + b.w, 760, 6);
    }
    if (c.row == 0) {
        EXPECT_NEAR(b.y, 100, 10);
    }
    // No letter of "Dhil" reaches below the baseline, so the font's descent stays empty under the
    // ink. The vertical tolerance of 10 has to cover that gap at a text size of 30 pixels.
    if (c.row == 2) {
        EXPECT_NEAR(b.y + b.h, 440, 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Nine, Alignment,
                         ::testing::Values(AlignCase{TextAlign::UpperLeft, 0, 0},
                                           AlignCase{TextAlign::UpperCenter, 1, 0},
                                           AlignCase{TextAlign::UpperRight, 2, 0},
                                           AlignCase{TextAlign::MiddleLeft, 0, 1},
                                           AlignCase{TextAlign::MiddleCenter, 1, 1},
                                           AlignCase{TextAlign::MiddleRight, 2, 1},
                                           AlignCase{TextAlign::LowerLeft, 0, 2},
                                           AlignCase{TextAlign::LowerCenter, 1, 2},
                                           AlignCase{TextAlign::LowerRight, 2, 2}),
                         align_name);

TEST(TextLayout, RunsOfSeveralSizesShareOneBaseline) {
    TextItem t = text_block(
        {{"Level ", 40, kWhite}, {"7", 90, Color{1, 0.8f, 0, 1}, true}, {" of 10", 40, kWhite}},
        TextAlign::MiddleCenter);
    // At 1920 x 1080 the scale is 1, so the runs keep their sizes of 40 and 90 pixels.
    TextLayout lay = text_renderer().layout(t, CanvasMapping::fit(1920, 1080));
    ASSERT_EQ(lay.lines.size(), 1u);
    const auto& segs = lay.lines[0].segments;
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[1].text, "7");
    EXPECT_GT(segs[1].pixels, segs[0].pixels);
    // Tops differ by the difference in ascent, so the baselines meet.
    auto& fonts = text_renderer().fonts();
    for (const auto& s : segs) {
        // The ascent is the distance from a font's top to its baseline, so adding it to the
        // segment's top recovers the baseline even though the tops differ.
        float baseline = s.top + TTF_FontAscent(fonts.get(s.pixels, s.bold));
        EXPECT_NEAR(baseline, lay.lines[0].baseline, 0.01f);
    }
    // Left to right without overlap.
    EXPECT_LE(segs[0].x + segs[0].width, segs[1].x + 1);
    EXPECT_LE(segs[1].x + segs[1].width, segs[2].x + 1);
}

TEST(TextLayout, WrapsAtWordsInsideTheRectangleAndNotWhenWrapIsOff) {
    std::string s = "The wind is rising over the rooftops so fly your kite high";
    TextItem t = text_block({{s, 40, kWhite}}, TextAlign::UpperLeft, {100, 100}, {500, 900});
    CanvasMapping m = CanvasMapping::fit(1280, 720);
    TextLayout lay = text_renderer().layout(t, m);
    ASSERT_GT(lay.lines.size(), 2u);
    std::string joined;
    for (const auto& line : lay.lines) {
        // The rectangle is 500 - 100 = 400 reference pixels wide, and at 1280 x 720 the scale is
        // 2/3, so a line may take about 266.7 pixels. The half pixel allows for rounding.
        EXPECT_LE(line.width, 400 * m.scale + 0.5f);
        ASSERT_FALSE(line.segments.empty());
        // No line starts or ends with a space.
        EXPECT_NE(line.segments.front().text.front(), ' ');
        EXPECT_NE(line.segments.back().text.back(), ' ');
        // The space at each break belongs to neither line, so one is put back here. Reading
        // segments[0] alone is enough because the block has a single run.
        joined += (joined.empty() ? "" : " ") + line.segments[0].text;
    }
    EXPECT_EQ(joined, s);  // every word kept, in order
    for (size_t i = 1; i < lay.lines.size(); ++i) EXPECT_GT(lay.lines[i].top, lay.lines[i - 1].top);

    // The narrow rectangle stays as it was, so the single line now has to run past its edge
    // instead of breaking.
    t.wrap = false;
    EXPECT_EQ(text_renderer().layout(t, m).lines.size(), 1u);
}

TEST(TextLayout, LineBreaksInTheStringStartNewLines) {
    TextItem t = text_block({{"TOTAL\nCOIN\n\n100", 40, kWhite}}, TextAlign::MiddleCenter);
    TextLayout lay = text_renderer().layout(t, CanvasMapping::fit(1920, 1080));
    ASSERT_EQ(lay.lines.size(), 4u);
    // The two breaks in a row leave a line with no segments, which still takes up height so that
    // the gap shows.
    EXPECT_TRUE(lay.lines[2].segments.empty());
    EXPECT_GT(lay.lines[2].height, 0);
    EXPECT_EQ(lay.lines[3].segments[0].text, "100");
}

struct ScaleCase {
    int w, h;
};

class Crisp : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Crisp, GlyphsAreRasterisedAtTheWindowsPixelSize) {
    auto [w, h] = GetParam();
    CanvasMapping m = CanvasMapping::fit(w, h);
    TextItem t = text_block({{"Kite", 48, kWhite}}, TextAlign::MiddleCenter);
    TextLayout lay = text_renderer().layout(t, m);
    ASSERT_EQ(lay.lines.size(), 1u);
    // 1280 x 720 asks for 48 * 2/3 = 32 pixels and 2560 x 1440 for 48 * 4/3 = 64. Glyphs made at
    // one fixed size and then stretched would fail here.
    EXPECT_EQ(lay.lines[0].segments[0].pixels, static_cast<int>(std::lround(48 * m.scale)));
    // The drawn glyph texture is exactly the rendered size (no scaling on screen).
    SdlTextCache::Glyphs g =
        text_renderer().cache().get("Kite", lay.lines[0].segments[0].pixels, false);
    ASSERT_NE(g.texture, nullptr);
    EXPECT_NEAR(g.w, lay.lines[0].segments[0].width, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Windows, Crisp,
                         ::testing::Values(ScaleCase{1280, 720}, ScaleCase{1920, 1080},
                                           ScaleCase{2560, 1440}, ScaleCase{800, 1200}),
                         [](const auto& p) {
                             // Joined by a letter, as in "1280x720", because test names may hold
                             // only letters, digits and underscores.
                             return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
                         });

TEST(TextDrawing, RotationTurnsTheBlockAboutTheRectangleCentre) {
    std::string word = "ROOFTOPS";
    TextItem flat = text_block({{word, 80, kWhite}}, TextAlign::MiddleCenter);
    TextItem turned = flat;
    turned.rotation_deg = 90;
    SDL_Rect a = draw_one(flat).bounds_not(pixel_of(kBg));
    SDL_Rect b = draw_one(turned).bounds_not(pixel_of(kBg));
    ASSERT_GT(a.w, 0);
    ASSERT_GT(b.w, 0);
    // The word is long enough to be more than twice as wide as high, so a quarter turn shows
    // clearly as the two sides changing places.
    EXPECT_GT(a.w, 2 * a.h);
    EXPECT_GT(b.h, 2 * b.w);
    EXPECT_NEAR(b.h, a.w, 6);
    // Both centred on the rectangle centre (reference 960, 540 -> 480, 270).
    EXPECT_NEAR(b.x + b.w / 2.0f, 480, 6);
    EXPECT_NEAR(b.y + b.h / 2.0f, 270, 6);
}

TEST(TextDrawing, RunsKeepTheirColours) {
    TextItem t = text_block({{"RED ", 80, Color{1, 0, 0, 1}}, {"BLUE", 80, Color{0, 0, 1, 1}}},
                            TextAlign::MiddleCenter);
    Image img = draw_one(t);
    int reds = 0, blues = 0, left_blue = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            Pixel p = img.at(x, y);
            // The background is about 26 in each channel and fails both tests, as do faint edge
            // pixels, so what is counted is strongly red or strongly blue.
            if (p.r > 200 && p.b < 60) ++reds;
            if (p.b > 200 && p.r < 60) {
                ++blues;
                // The two words differ in width, so the seam between them need not sit at the
                // picture's centre, x = 480. The 40 pixels allow for that.
                if (x < 480 - 40) ++left_blue;
            }
        }
    EXPECT_GT(reds, 100);
    EXPECT_GT(blues, 100);
    EXPECT_EQ(left_blue, 0);  // the blue run is the right-hand one
}

// Strings rendered so far by the store the drawing uses: the OpenGL drawer's atlas, or
// SDL's own string cache without one.
long string_renders() {
    std::string err;
    SdlRenderer* d = offscreen_renderer(&err);
    if (!d) return -1;
    return d->gl_scene() ? d->gl_scene()->ui_atlas().renders() : d->text().cache().renders();
}

TEST(TextDrawing, TheCacheServesRepeatedStringsAndStaysBounded) {
    SdlTextRenderer& tr = text_renderer();
    TextItem t = text_block({{"Score 100", 40, kWhite}}, TextAlign::MiddleCenter);
    draw_one(t);
    // Read after the first draw, which may have had to render the string. From here, repeats must
    // add nothing.
    long renders = string_renders();
    draw_one(t);
    t.runs[0].color = Color{1, 0, 0, 1};  // another colour reuses the white glyphs
    draw_one(t);
    EXPECT_EQ(string_renders(), renders);
    t.runs[0].text = "Score 101";  // a new string is rendered once
    draw_one(t);
    draw_one(t);
    EXPECT_EQ(string_renders(), renders + 1);

    // More different strings in one frame than the string cache may keep, so the bound is really
    // put to the test.
    DrawList many;
    for (int i = 0; i < static_cast<int>(SdlTextCache::kMaxEntries) + 200; ++i) {
        TextItem n = text_block({{"n" + std::to_string(i), 20, kWhite}}, TextAlign::UpperLeft);
        many.text(n);
    }
    render(many, 320, 180);
    render(DrawList{}, 32, 18);  // bounds are applied as the next frame starts
    EXPECT_LE(tr.cache().size(), SdlTextCache::kMaxEntries);
    // Each of those blocks has its own text and so its own layout, which makes the same frame
    // press on the layout cache too.
    EXPECT_LE(tr.layouts().size(), SdlTextLayoutCache::kMaxEntries);
}

}  // namespace
