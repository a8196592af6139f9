#include "platform/backend/sdl/canvas_mapping.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

struct MappingCase {
    const char* name;
    int w, h;
    float scale;
    Vec2 offset;  // top-left of the canvas in the window
};

class Mapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(Mapping, FitsCentresAndMapsBothWays) {
    const MappingCase& c = GetParam();
    CanvasMapping m = CanvasMapping::fit(c.w, c.h);
    EXPECT_FLOAT_EQ(m.scale, c.scale);
    EXPECT_NEAR(m.offset.x, c.offset.x, 1e-3f);
    EXPECT_NEAR(m.offset.y, c.offset.y, 1e-3f);

    // The window centre is the canvas centre, whatever the bars.
    Vec2 centre{c.w / 2.0f, c.h / 2.0f};
    EXPECT_NEAR(m.to_touch(centre).x, 960, 1e-2f);
    EXPECT_NEAR(m.to_touch(centre).y, 540, 1e-2f);
    // The canvas's top-left corner: draw space (0, 0), touch space (0, 1080) as y is up.
    Vec2 tl = m.to_window({0, 0});
    EXPECT_NEAR(tl.x, c.offset.x, 1e-3f);
    EXPECT_NEAR(tl.y, c.offset.y, 1e-3f);
    EXPECT_NEAR(m.to_touch(tl).x, 0, 1e-2f);
    EXPECT_NEAR(m.to_touch(tl).y, 1080, 1e-2f);
    // The bottom-right corner.
    Vec2 br = m.to_window({1920, 1080});
    EXPECT_NEAR(br.x, c.w - c.offset.x, 1e-2f);
    EXPECT_NEAR(br.y, c.h - c.offset.y, 1e-2f);
    EXPECT_NEAR(m.to_touch(br).y, 0, 1e-2f);
    // Round trip of an arbitrary point.
    Vec2 p{333, 777};
    Vec2 back = m.to_canvas(m.to_window(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
    // Bars exist exactly where there is spare room.
    EXPECT_EQ(m.on_bar({1, 1}), c.offset.x >= 2 || c.offset.y >= 2);
    EXPECT_FALSE(m.on_bar(centre));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Mapping,
    ::testing::Values(
        MappingCase{"Window1280x720", 1280, 720, 2.0f / 3.0f, {0, 0}},
        MappingCase{"Reference1920x1080", 1920, 1080, 1, {0, 0}},
        // A phone held upright: full width, bars above and below.
        MappingCase{"Tall720x1280", 720, 1280, 0.375f, {0, (1280 - 405) / 2.0f}},
        // An ultra-wide monitor: full height, bars left and right.
        MappingCase{"Wide2560x1080", 2560, 1080, 1, {320, 0}},
        MappingCase{
            "Square1000", 1000, 1000, 1000 / 1920.0f, {0, (1000 - 1080 * 1000 / 1920.0f) / 2}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Mapping, TouchesOnTheBarsFallOutsideTheCanvas) {
    CanvasMapping m = CanvasMapping::fit(720, 1280);
    Vec2 top_bar = m.to_touch({360, 10});
    Vec2 bottom_bar = m.to_touch({360, 1270});
    EXPECT_GT(top_bar.y, 1080);
    EXPECT_LT(bottom_bar.y, 0);
    EXPECT_TRUE(m.on_bar({360, 10}));
    EXPECT_TRUE(m.on_bar({360, 1270}));
}

}  // namespace
