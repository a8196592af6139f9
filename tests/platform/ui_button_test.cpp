/*
 * Feeds touches and direct presses to buttons and checks which listeners run, how often and when.
 * Touches go into Input and reach the button as engine.frames() runs, so the number of frames
 * between touch calls is part of each test. click() and press_button() act at once, without a
 * frame. Each test builds its own scene, whose listeners only count, so expected numbers start
 * from zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

using namespace eng;

namespace {

// The engine comes first because the references below it are initialised from it, in order of
// declaration.
struct UiScene {
    Engine engine;
    Input& in = engine.add_system<Input>();
    UiSystem& ui = engine.add_system<UiSystem>();
    Object& canvas = engine.create("Canvas");

    UiScene() { canvas.add<Canvas>(); }

    // A UI object covering `r` (canvas units) under `parent` (default: the canvas).
    Object& box(const std::string& name, Rect r, Object* parent = nullptr) {
        Object& o = engine.create(name, parent ? parent : &canvas);
        auto& rt = o.add<RectTransform>();
        // With anchors and pivot at the parent's lower-left corner, position is simply the offset
        // of the box's own lower-left corner. BT_Play, (100,100) to (300,200), gets position
        // (100,100) and size (200,100).
        rt.anchor_min = rt.anchor_max = rt.pivot = {0, 0};
        rt.anchored_position = r.min;
        rt.size_delta = r.size();
        return o;
    }
};

// A button at (100,100)-(300,200) counting its events.
struct ButtonScene : UiScene {
    Object& obj = box("BT_Play", {{100, 100}, {300, 200}});
    Image& image = obj.add<Image>();
    Button& button = obj.add<Button>();
    int clicks = 0, downs = 0, ups = 0;

    // The listeners capture this, so the scene has to stay where it was built and must not be
    // copied.
    ButtonScene() {
        button.add_on_click([this] { ++clicks; });
        button.add_on_down([this] { ++downs; });
        button.add_on_up([this] { ++ups; });
    }
};

// The centre of BT_Play, and a point well outside it.
const Vec2 kOn{200, 150}, kOff{600, 600};

}  // namespace

// Where a touch begins decides whether the button is pressed at all, and where it ends decides
// whether that press is a click. A press lifted elsewhere therefore still counts one down and one
// up, while a touch that only slides onto the button counts nothing.
TEST(Button, ClicksOnlyWhenATouchBeginsAndEndsOnIt) {
    struct Case {
        const char* name;
        Vec2 begin, via, end;
        bool interactable, active;
        int clicks, downs, ups;
    };
    const std::vector<Case> cases = {
        {"begins and ends on it", kOn, kOn, kOn, true, true, 1, 1, 1},
        {"slides off and back on", kOn, kOff, kOn, true, true, 1, 1, 1},
        {"ends elsewhere", kOn, kOn, kOff, true, true, 0, 1, 1},
        {"begins elsewhere, ends on it", kOff, kOn, kOn, true, true, 0, 0, 0},
        {"not interactable", kOn, kOn, kOn, false, true, 0, 0, 0},
        {"inactive", kOn, kOn, kOn, true, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonScene s;
        s.button.set_interactable(c.interactable);
        s.obj.set_active(c.active);
        s.in.touch_begin(1, c.begin);
        s.engine.frames(1);
        s.in.touch_move(1, c.via);
        s.engine.frames(1);
        s.in.touch_move(1, c.end);
        s.engine.frames(1);
        EXPECT_EQ(s.clicks, 0);  // nothing before the lift
        s.in.touch_end(1, c.end);
        // The second frame also shows that one lift does not click twice.
        s.engine.frames(2);
        EXPECT_EQ(s.clicks, c.clicks);
        EXPECT_EQ(s.downs, c.downs);
        EXPECT_EQ(s.ups, c.ups);
    }
}

// Both ends of the tap are waiting when the first frame runs. That frame delivers the down and the
// next one the click, so a tap shorter than a frame is not lost.
TEST(Button, ATapFedBetweenTwoFramesClicks) {
    ButtonScene s;
    s.in.touch_begin(7, kOn);
    s.in.touch_end(7, kOn);
    s.engine.frames(1);
    EXPECT_EQ(s.downs, 1);
    EXPECT_EQ(s.clicks, 0);
    s.engine.frames(1);
    EXPECT_EQ(s.clicks, 1);
}

// The cover has no button of its own but spans (150,120) to (250,180), which includes the touch
// point, so it blocks the press beneath it.
TEST(Button, AnImageOnTopTakesTheTouch) {
    ButtonScene s;
    Object& cover = s.box("Cover", {{150, 120}, {250, 180}});
    Image& cover_image = cover.add<Image>();
    s.in.touch_begin(1, kOn);
    s.in.touch_end(1, kOn);
    s.engine.frames(2);
    EXPECT_EQ(s.clicks, 0);
    // An image that is not a raycast target lets the touch through.
    cover_image.raycast_target = false;
    s.in.touch_begin(2, kOn);
    s.in.touch_end(2, kOn);
    s.engine.frames(2);
    EXPECT_EQ(s.clicks, 1);
}

// The object goes off and on again with no frame between, so a check made only during frames would
// find it active and miss the change. The press must be dropped by the deactivation itself.
TEST(Button, DeactivationWhileHeldCancelsTheClick) {
    ButtonScene s;
    s.in.touch_begin(1, kOn);
    s.engine.frames(1);
    ASSERT_TRUE(s.button.pressed());
    s.obj.set_active(false);
    s.obj.set_active(true);
    s.in.touch_end(1, kOn);
    s.engine.frames(1);
    EXPECT_EQ(s.clicks, 0);
    EXPECT_FALSE(s.button.pressed());
}

TEST(Button, ClickCallsListenersOnlyWhileInteractable) {
    ButtonScene s;
    s.button.click();
    EXPECT_EQ(s.clicks, 1);
    s.button.set_interactable(false);
    s.button.click();
    EXPECT_EQ(s.clicks, 1);
}

// Touch tints show after a frame, but set_interactable() changes the tint at once, so no frame
// runs before the disabled check.
TEST(Button, TintsItsImageByState) {
    ButtonScene s;
    s.engine.frames(1);
    EXPECT_EQ(s.image.tint, s.button.normal_tint);
    s.in.touch_begin(1, kOn);
    s.engine.frames(1);
    EXPECT_EQ(s.image.tint, s.button.pressed_tint);
    EXPECT_LT(s.button.pressed_tint.r, s.button.normal_tint.r);
    s.in.touch_end(1, kOn);
    s.engine.frames(1);
    EXPECT_EQ(s.image.tint, s.button.normal_tint);
    s.button.set_interactable(false);
    EXPECT_EQ(s.image.tint, s.button.disabled_tint);
    // The game's own colour is left alone.
    EXPECT_EQ(s.image.color, Color{});
}

// press_button() refuses with a reason that names the object, and the listener counts confirm that
// a refused press calls nobody.
TEST(PressButton, ClicksOrExplainsWhyNot) {
    ButtonScene s;
    Object& panel = s.box("Panel", {{0, 0}, {500, 500}});
    Object& inner = s.box("BT_Inner", {{10, 10}, {50, 50}}, &panel);
    int inner_clicks = 0;
    inner.add<Button>().add_on_click([&] { ++inner_clicks; });
    Object& label = s.box("Label", {{0, 0}, {10, 10}});

    EXPECT_EQ(press_button(label), "no button on Label");
    EXPECT_EQ(press_button(s.obj), "");
    EXPECT_EQ(s.clicks, 1);

    panel.set_active(false);  // a parent switched off makes the button inactive
    EXPECT_EQ(press_button(inner), "BT_Inner is not active");
    panel.set_active(true);
    EXPECT_EQ(press_button(inner), "");
    EXPECT_EQ(inner_clicks, 1);

    s.button.set_interactable(false);
    EXPECT_EQ(press_button(s.obj), "BT_Play is not interactable");
    EXPECT_EQ(s.clicks, 1);
}
