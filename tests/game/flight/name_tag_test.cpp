// The name tag over another player keeps off the HUD's controls: it moves the shortest
// straight way that clears every control and stays on the screen, and stays put when it
// covers none or when no such way exists.
#include <gtest/gtest.h>

#include <vector>

#include "flight/bl_DrawName.h"

namespace {

// A tag 200 x 60 with its top-left corner at (x, y).
eng::Rect tag_at(float x, float y) {
    return {{x, y - 60}, {x + 200, y}};
}
eng::Rect box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y1}};
}

TEST(NameTag, MovesTheShortestWayOffTheControlsItWouldCover) {
    struct Case {
        const char* what;
        eng::Rect tag;
        std::vector<eng::Rect> controls;
        eng::Vec2 shift;
    };
    // A turn button low on the screen, and two buttons stacked on the right.
    const eng::Rect turn = box(1200, 150, 1360, 310);
    const eng::Rect upper = box(1700, 400, 1900, 600), lower = box(1700, 200, 1900, 400);
    const Case cases[] = {
        {"clear of every control", tag_at(600, 700), {turn, upper}, {0, 0}},
        {"its top edge on a low button: up over it", tag_at(1100, 320), {turn}, {0, 50}},
        {"its left end on the button's right edge: right past it",
         tag_at(1340, 290),
         {turn},
         {20, 0}},
        {"on the lower of two stacked buttons: left of both, not up into the other",
         tag_at(1650, 380),
         {upper, lower},
         {-150, 0}},
        {"on a button at the top: down, as up leaves the screen",
         tag_at(800, 1075),
         {box(700, 1000, 1100, 1080)},
         {0, -75}},
        {"no straight way is clear: it stays",
         tag_at(100, 100),
         {box(0, 0, 1920, 150), box(0, 0, 400, 1080)},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const eng::Vec2 got = bl_DrawName::Clear_Shift(c.tag, c.controls);
        EXPECT_FLOAT_EQ(got.x, c.shift.x);
        EXPECT_FLOAT_EQ(got.y, c.shift.y);
    }
}

}  // namespace
