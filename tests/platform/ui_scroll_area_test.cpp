/*
 * Drives a ScrollArea through simulated touches and wheel turns and checks where its strip ends
 * up. Each scene builds a canvas, a viewport and a wider strip with a button. Tests queue input on
 * Input and then run a frame so the UI can act on it, and read the outcome from content_x(), the
 * strip's offsets and the click count. The order matters: input queued without a following frame
 * has no effect to check yet.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_area.h"
#include "platform/ui/ui_system.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

// A 1000-wide viewport at (100,100) whose 3000-wide strip holds a level button
// at its left; the strip may scroll from 0 to -2000.
struct StripScene {
    // Declared first because members are initialised in this order, and the systems and objects
    // below are references obtained from the engine.
    Engine engine;
    Input& in = engine.add_system<Input>();
    UiSystem& ui = engine.add_system<UiSystem>();
    Object& canvas = engine.create("Canvas");
    Object& viewport = test::ui_box(engine, canvas, "Viewport", {{100, 100}, {1100, 400}});
    Object& strip = engine.create("Level_Panel", &viewport);
    RectTransform& strip_rt = strip.add<RectTransform>();
    ScrollArea& scroll = viewport.add<ScrollArea>();
    Button* level = nullptr;
    int clicks = 0;

    StripScene() {
        canvas.add<Canvas>();
        strip_rt.set_anchors({0, 0}, {1, 1});
        // The anchors stretch the strip over the 1000-wide viewport and the right offset adds
        // 2000, which makes 3000. Showing its far end therefore means moving it by 1000 - 3000 =
        // -2000, the lower limit set below.
        strip_rt.set_offsets({0, 0}, {2000, 0});
        Object& b = test::ui_box(engine, strip, "BT_LEVEL_1", {{50, 50}, {250, 250}});
        b.add<Image>();
        level = &b.add<Button>();
        // The callback holds this scene's address, so a scene must stay where it was built; the
        // tests create each one as a local.
        level->add_on_click([this] { ++clicks; });
        scroll.content = &strip_rt;
        scroll.min_x = -2000;
        scroll.max_x = 0;
        engine.frames(1);
    }
    // A finger from `from` moving by dx in `steps` frames, then lifting.
    void drag(Vec2 from, float dx, int steps = 4) {
        in.touch_begin(3, from);
        engine.frames(1);
        // The travel is split evenly, one move per frame: dx = -400 in 4 steps puts the finger at
        // -100, -200, -300 and -400 from its start. Touching down and lifting get frames of their
        // own, so the area sees the whole gesture in order.
        for (int i = 1; i <= steps; ++i) {
            in.touch_move(3, {from.x + dx * i / steps, from.y});
            engine.frames(1);
        }
        in.touch_end(3, {from.x + dx, from.y});
        engine.frames(1);
    }
};

const Vec2 kOnButton{250, 250}, kOnBackground{900, 250};

}  // namespace

TEST(ScrollArea, SmallMovesStayTapsAndLongOnesDragTheStripClamped) {
    struct Case {
        const char* name;
        Vec2 from;
        float dx;
        int clicks;
        float content_x;
    };
    // A move of -15 stays within the threshold, so it still clicks and leaves the strip at 0. A
    // move of -400 passes it, which cancels the click and moves the strip by the full -400, with
    // no threshold taken off. Travel beyond the range is clamped: -2600 stops at -2000, and +500
    // stops at 0.
    const std::vector<Case> cases = {
        {"a tap on a level button", kOnButton, 0, 1, 0},
        {"a wobbly tap within the threshold", kOnButton, -15, 1, 0},
        {"a swipe that starts on the button", kOnButton, -400, 0, -400},
        {"a swipe on the background", kOnBackground, -300, 0, -300},
        {"past the left end", kOnBackground, -2600, 0, -2000},
        {"past the right end", kOnBackground, 500, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene per case, so that no scroll position or click count carries over.
        StripScene s;
        s.drag(c.from, c.dx);
        EXPECT_EQ(s.clicks, c.clicks);
        EXPECT_FLOAT_EQ(s.scroll.content_x(), c.content_x);
        // The strip keeps its width: its right offset moved with its left one.
        EXPECT_FLOAT_EQ(s.strip_rt.offset_max().x - s.strip_rt.offset_min().x, 2000);
        EXPECT_FALSE(s.scroll.dragging());
        EXPECT_FALSE(s.level->pressed());
    }
}

TEST(ScrollArea, TheStripFollowsTheFingerWhileItDrags) {
    StripScene s;
    s.scroll.set_content_x(-500);
    s.in.touch_begin(3, kOnBackground);
    s.engine.frames(1);
    s.in.touch_move(3, {kOnBackground.x - 100, 250});
    s.engine.frames(1);
    EXPECT_TRUE(s.scroll.dragging());
    // The strip sits at its position when the touch began plus the finger's travel since then:
    // -500 - 100 = -600 here, and -500 + 50 = -450 after the finger turns back.
    EXPECT_FLOAT_EQ(s.scroll.content_x(), -600);
    s.in.touch_move(3, {kOnBackground.x + 50, 250});
    s.engine.frames(1);
    EXPECT_FLOAT_EQ(s.scroll.content_x(), -450);
    s.in.touch_end(3, {kOnBackground.x + 50, 250});
    s.engine.frames(1);
    EXPECT_FLOAT_EQ(s.scroll.content_x(), -450);

    // A touch that begins outside the viewport does nothing to it.
    s.in.touch_begin(4, {1500, 900});
    s.engine.frames(1);
    s.in.touch_move(4, {1200, 900});
    s.engine.frames(1);
    s.in.touch_end(4, {1200, 900});
    s.engine.frames(1);
    EXPECT_FLOAT_EQ(s.scroll.content_x(), -450);
}

TEST(ScrollArea, TheMouseWheelOverTheStripOrItsButtonsScrollsItByItsStepClamped) {
    struct Case {
        const char* name;
        Vec2 at;
        float content_x_before;
        Vec2 notches;
        float content_x;
    };
    // With a step of 300, vertical notches add to the position and sideways ones subtract: -600 +
    // (-2 * 300) = -1200, and -900 - 0.5 * 300 = -1050. The sum is then clamped, so -1900 - 900
    // stops at -2000 and -100 + 1200 stops at 0.
    const std::vector<Case> cases = {
        {"one notch down over the background brings later items in",
         kOnBackground,
         0,
         {0, -1},
         -300},
        {"over a level button the strip scrolls, the button stays",
         kOnButton,
         -600,
         {0, -2},
         -1200},
        {"up goes back towards the first item", kOnBackground, -900, {0, 1}, -600},
        {"a touchpad's sideways part-notch", kOnBackground, -900, {0.5f, 0}, -1050},
        {"no further than the last item", kOnBackground, -1900, {0, -3}, -2000},
        {"no further back than the first", kOnBackground, -100, {0, 4}, 0},
        {"outside the viewport nothing moves", {1500, 900}, -500, {0, -1}, -500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StripScene s;
        s.scroll.wheel_step = 300;
        s.scroll.set_content_x(c.content_x_before);
        s.in.wheel_turn(c.at, c.notches);
        s.engine.frames(1);
        EXPECT_FLOAT_EQ(s.scroll.content_x(), c.content_x);
        EXPECT_FLOAT_EQ(s.strip_rt.offset_max().x - s.strip_rt.offset_min().x, 2000);
        EXPECT_EQ(s.clicks, 0);
        // The turn was this frame's only.
        s.engine.frames(1);
        EXPECT_FLOAT_EQ(s.scroll.content_x(), c.content_x);
    }
}

TEST(ScrollArea, TheWheelLeavesAStripAloneWhileAFingerDragsIt) {
    StripScene s;
    s.scroll.wheel_step = 300;
    s.in.touch_begin(3, kOnBackground);
    s.engine.frames(1);
    s.in.touch_move(3, {kOnBackground.x - 100, 250});
    s.engine.frames(1);
    // The rest of the test means something only if the drag has really started, since without one
    // the wheel would be free to move the strip.
    ASSERT_TRUE(s.scroll.dragging());
    s.in.wheel_turn(kOnBackground, {0, -1});
    s.engine.frames(1);
    // Only the finger's -100 counts; had the notch been applied too, the strip would be at -400.
    // The check after lifting shows that the notch is not saved up and applied later.
    EXPECT_FLOAT_EQ(s.scroll.content_x(), -100);
    s.in.touch_end(3, {kOnBackground.x - 100, 250});
    s.engine.frames(1);
    EXPECT_FLOAT_EQ(s.scroll.content_x(), -100);
}
