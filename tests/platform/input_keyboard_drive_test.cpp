/*
 * Holds keys down through the input system and checks that they drive the same direction buttons
 * and arrow as a finger on the joystick. Keys are queued and a frame then applies them, so each
 * check follows a frame. The last test uses keys and a touch together to show that neither lets go
 * of the other's hold.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/stick_direction.h"
#include "platform/ui/virtual_joystick.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

using namespace eng;

namespace {

// A joystick with an arrow but no base or knob assigned. The engine stays first because the other
// members are made from it.
struct DriveScene {
    Engine engine;
    Input& in = engine.add_system<Input>();
    UiSystem& ui = engine.add_system<UiSystem>();
    Object& canvas = engine.create("Canvas");
    Object& zone = engine.create("Joystick", &canvas);
    Object& arrow = engine.create("Arrow", &zone);
    VirtualJoystick& stick = zone.add<VirtualJoystick>();

    DriveScene() {
        canvas.add<Canvas>();
        zone.add<RectTransform>().size_delta = {600, 400};
        arrow.add<RectTransform>();
        stick.indicator = &arrow;
        // No direction in these tests has the angle 12, so reading 12 afterwards proves that the
        // arrow was left alone.
        arrow.set_local_euler({0, 0, 12});  // a mark to see whether it was turned
    }
    std::vector<std::string> held_directions() const {
        std::vector<std::string> out;
        for (auto b : kStickButtons)
            if (in.buttons().held(b)) out.emplace_back(b);
        return out;
    }
};

}  // namespace

TEST(KeyboardDrive, KeysHoldTheMatchingDirectionAndTurnTheArrow) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::optional<std::string> button;  // none: no direction, the arrow stays put
        float angle;
    };
    // Arrow keys steer only together with a Shift key, and either Shift will do. W and S cancel
    // out to no direction at all, which leaves the arrow at 12 instead of turning it to 0.
    const std::vector<Case> cases = {
        {"W", {Key::W}, "moveUp", 0},
        {"A", {Key::A}, "moveLeft", 90},
        {"S", {Key::S}, "moveDown", 180},
        {"D", {Key::D}, "moveRight", 270},
        {"W+A", {Key::W, Key::A}, "moveTopLeft", 45},
        {"W+D", {Key::W, Key::D}, "moveTopRight", 315},
        {"S+A", {Key::S, Key::A}, "moveBottomLeft", 135},
        {"S+D", {Key::S, Key::D}, "moveBottomRight", 225},
        {"Shift+Left", {Key::LeftShift, Key::Left}, "moveLeft", 90},
        {"Shift+Up+Right", {Key::RightShift, Key::Up, Key::Right}, "moveTopRight", 315},
        {"plain Left", {Key::Left}, std::nullopt, 12},
        {"plain Up (the game's own key)", {Key::Up}, std::nullopt, 12},
        {"plain Down (the game's own key)", {Key::Down}, std::nullopt, 12},
        {"opposites cancel", {Key::W, Key::S}, std::nullopt, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriveScene s;
        for (Key k : c.keys) s.in.press_key(k);
        s.engine.frames(1);
        // Stays empty when the case names no button, so the comparison then demands that no
        // direction is held.
        std::vector<std::string> want;
        if (c.button) want.push_back(*c.button);
        EXPECT_EQ(s.held_directions(), want);
        EXPECT_NEAR(s.arrow.local_euler().z, c.angle, 0.01f);
        // JoyPress stands for a finger's grip on the stick, so steering by keys leaves it up.
        EXPECT_FALSE(s.in.buttons().held("JoyPress"));

        for (Key k : c.keys) s.in.release_key(k);
        s.engine.frames(1);
        EXPECT_TRUE(s.held_directions().empty());
    }
}

TEST(KeyboardDrive, ChangingKeysMovesToTheNewDirection) {
    DriveScene s;
    s.in.press_key(Key::W);
    s.engine.frames(1);
    // W is still down, so the two keys combine: up becomes up-left, and moveTopLeft counts as
    // newly pressed in this frame. Letting go of W later leaves A alone, which is moveLeft at 90
    // degrees.
    s.in.press_key(Key::A);
    s.engine.frames(1);
    EXPECT_EQ(s.held_directions(), std::vector<std::string>{"moveTopLeft"});
    EXPECT_TRUE(s.in.buttons().down_this_frame("moveTopLeft"));
    s.in.release_key(Key::W);
    s.engine.frames(1);
    EXPECT_EQ(s.held_directions(), std::vector<std::string>{"moveLeft"});
    EXPECT_NEAR(s.arrow.local_euler().z, 90, 0.01f);
}

// A button stays held as long as one of its holders has it, so lifting the finger must take away
// only the stick's hold on moveLeft.
TEST(KeyboardDrive, TheStickAndTheKeysHoldButtonsSeparately) {
    DriveScene s;
    s.in.press_key(Key::A);
    s.engine.frames(1);
    s.in.touch_begin(1, {960, 540});
    s.in.touch_move(1, {860, 540});  // the stick drags left too
    s.engine.frames(1);
    // Without a grip the stick would hold nothing, and the checks below would pass without testing
    // the shared button.
    ASSERT_TRUE(s.stick.gripped());
    s.in.touch_end(1, {860, 540});
    s.engine.frames(1);
    EXPECT_TRUE(s.in.buttons().held("moveLeft"));  // the key still holds it
    s.in.release_key(Key::A);
    s.engine.frames(1);
    EXPECT_FALSE(s.in.buttons().held("moveLeft"));
}
