/*
 * Drives an on-screen joystick with made-up touches and checks the arrow's angle, the named
 * buttons it holds, and where its base and knob end up. Each test builds its own scene, queues
 * touch events on the input system and runs engine frames, since a queued event takes effect when
 * a frame latches it. Results are read back from the virtual buttons that the input system owns
 * and from the parts' transforms.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/stick_direction.h"
#include "platform/ui/virtual_joystick.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

using namespace eng;

namespace {

// A joystick whose zone is the lower-left third of the screen, with its base
// resting at (300, 250), the knob and arrow on the base.
struct StickScene {
    // The engine has to be the first member: members are initialised in declaration order, and the
    // references below are all obtained from it. For the same reason the input system comes before
    // its buttons.
    Engine engine;
    Input& in = engine.add_system<Input>();
    UiSystem& ui = engine.add_system<UiSystem>();
    Object& canvas = engine.create("Canvas");
    Object& zone = engine.create("Joystick", &canvas);
    VirtualJoystick& stick = zone.add<VirtualJoystick>();
    Object& base = engine.create("Base", &zone);
    Object& knob = engine.create("Knob", &base);
    Object& arrow = engine.create("Arrow", &base);
    VirtualButtons& vb = in.buttons();

    StickScene() {
        canvas.add<Canvas>();
        auto& zr = zone.add<RectTransform>();
        // With zero offsets the zone is exactly its anchored share of the canvas, so touches at x
        // = 400 land in it and those at x = 1300 and 1500 do not.
        zr.set_anchors({0, 0}, {1 / 3.0f, 0.6f});
        zr.set_offsets({0, 0}, {0, 0});
        auto& br = base.add<RectTransform>();
        // Both anchors sit on the zone's corner, so the position below is a distance from that
        // corner and size_delta is the plain size.
        br.anchor_min = br.anchor_max = {0, 0};
        br.anchored_position = {300, 250};
        br.size_delta = {200, 200};
        base.add<Image>();
        knob.add<RectTransform>().size_delta = {80, 80};
        knob.add<Image>();
        arrow.add<RectTransform>();
        arrow.add<Image>();
        stick.base = &base;
        stick.knob = &knob;
        stick.indicator = &arrow;
    }

    // Degrees counted counter-clockwise from up: 0 is up, 90 left, 180 down, 270 right.
    float arrow_z() const { return arrow.local_euler().z; }
    // Direction buttons held now.
    std::vector<std::string> held_directions() const {
        std::vector<std::string> out;
        // Gathers all held names instead of stopping at the first, so a comparison with one name
        // also fails when two directions are held at once.
        for (auto b : kStickButtons)
            if (vb.held(b)) out.emplace_back(b);
        return out;
    }
    Vec2 pivot(Object& o) const { return o.get<RectTransform>()->world_pivot(); }
};

// Inside the zone but 100 right of and 50 above the base's resting point, so a base that jumps to
// the touch can be told from one that stays.
const Vec2 kStart{400, 300};

}  // namespace

TEST(VirtualJoystick, DragDirectionTurnsTheArrowAndHoldsOneButton) {
    struct Case {
        const char* name;
        Vec2 drag;
        float angle;
        const char* button;
    };
    // The arrow follows the exact drag while the button snaps to the nearest direction. For {20,
    // 100} the drag leans atan(20 / 100) = 11.31 degrees clockwise from up, so the arrow reads 360
    // - 11.31 = 348.69. That is closer to up than to up-right at 315, so moveUp is held.
    const std::vector<Case> cases = {
        {"left", {-120, 0}, 90, "moveLeft"},
        {"up-right", {80, 80}, 315, "moveTopRight"},
        {"up", {0, 150}, 0, "moveUp"},
        {"down", {0, -60}, 180, "moveDown"},
        {"right", {60, 0}, 270, "moveRight"},
        {"down-left", {-50, -50}, 135, "moveBottomLeft"},
        {"up-left", {-50, 50}, 45, "moveTopLeft"},
        {"down-right", {50, -50}, 225, "moveBottomRight"},
        {"nearly up stays up", {20, 100}, 348.69f, "moveUp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case keeps a grip or held button from leaking into the next one.
        StickScene s;
        s.in.touch_begin(1, kStart);
        s.engine.frames(1);
        EXPECT_TRUE(s.stick.gripped());
        EXPECT_TRUE(s.vb.held("JoyPress"));
        // The press edge belongs to the frame that latched the touch. After the second frame the
        // button is still held but no longer newly down.
        EXPECT_TRUE(s.vb.down_this_frame("JoyPress"));
        EXPECT_TRUE(s.held_directions().empty());  // no drag yet
        s.in.touch_move(1, kStart + c.drag);
        s.engine.frames(1);
        EXPECT_NEAR(s.arrow_z(), c.angle, 0.01f);
        EXPECT_EQ(s.held_directions(), std::vector<std::string>{c.button});
        EXPECT_TRUE(s.vb.held("JoyPress"));
        EXPECT_FALSE(s.vb.down_this_frame("JoyPress"));
    }
}

TEST(VirtualJoystick, SwitchingSectorsLetsGoOfTheOldButton) {
    StickScene s;
    s.in.touch_begin(1, kStart);
    // One frame latches both the begin and the move, so the grip starts with the drag already 100
    // to the left.
    s.in.touch_move(1, kStart + Vec2{-100, 0});
    s.engine.frames(1);
    EXPECT_EQ(s.held_directions(), std::vector<std::string>{"moveLeft"});
    s.in.touch_move(1, kStart + Vec2{0, -100});
    s.engine.frames(1);
    EXPECT_EQ(s.held_directions(), std::vector<std::string>{"moveDown"});
    // This drag is only about 7 long, too short to choose a direction, but the finger is still
    // down and so JoyPress stays held.
    s.in.touch_move(1, kStart + Vec2{5, -5});  // back inside the dead zone
    s.engine.frames(1);
    EXPECT_TRUE(s.held_directions().empty());
    EXPECT_TRUE(s.vb.held("JoyPress"));
}

TEST(VirtualJoystick, BaseJumpsToTheTouchAndTheKnobStaysWithinTheRadius) {
    StickScene s;
    // Read before the touch, because the grip moves both parts and the release has to bring them
    // back here.
    Vec2 base_rest = s.pivot(s.base);
    Vec2 knob_rest = s.pivot(s.knob);
    s.in.touch_begin(1, kStart);
    s.engine.frames(1);
    EXPECT_NEAR(s.pivot(s.base).x, kStart.x, 1e-3);
    EXPECT_NEAR(s.pivot(s.base).y, kStart.y, 1e-3);
    s.in.touch_move(1, kStart + Vec2{-40, 30});  // inside the radius: the knob is under the finger
    s.engine.frames(1);
    EXPECT_NEAR(s.pivot(s.knob).x, kStart.x - 40, 1e-3);
    EXPECT_NEAR(s.pivot(s.knob).y, kStart.y + 30, 1e-3);
    s.in.touch_move(1, kStart + Vec2{-300, 0});  // far out: held at the radius
    s.engine.frames(1);
    // Only the length of the drag is cut to the radius. Its direction is kept, so y stays level
    // with the touch's start.
    EXPECT_NEAR(s.pivot(s.knob).x, kStart.x - s.stick.radius, 1e-3);
    EXPECT_NEAR(s.pivot(s.knob).y, kStart.y, 1e-3);

    s.in.touch_end(1, kStart + Vec2{-300, 0});
    s.engine.frames(1);
    EXPECT_FALSE(s.stick.gripped());
    EXPECT_FALSE(s.vb.held("JoyPress"));
    EXPECT_TRUE(s.held_directions().empty());
    EXPECT_NEAR(s.pivot(s.base).x, base_rest.x, 1e-3);
    EXPECT_NEAR(s.pivot(s.base).y, base_rest.y, 1e-3);
    EXPECT_NEAR(s.pivot(s.knob).x, knob_rest.x, 1e-3);
    EXPECT_NEAR(s.pivot(s.knob).y, knob_rest.y, 1e-3);
}

// With movable off the base does not jump to the finger, so the drag is the touch point minus the
// resting pivot. Here that is {0, 60} in the first frame, enough for moveUp without a touch_move.
TEST(VirtualJoystick, AFixedStickMeasuresFromItsRestingPlace) {
    StickScene s;
    s.stick.movable = false;
    Vec2 rest = s.pivot(s.base);
    s.in.touch_begin(1, rest + Vec2{0, 60});  // begins above the centre: already a drag up
    s.engine.frames(1);
    EXPECT_NEAR(s.pivot(s.base).x, rest.x, 1e-3);
    EXPECT_NEAR(s.pivot(s.base).y, rest.y, 1e-3);
    EXPECT_EQ(s.held_directions(), std::vector<std::string>{"moveUp"});
}

TEST(VirtualJoystick, TouchesOutsideTheZoneAreNotItsOwn) {
    StickScene s;
    s.in.touch_begin(1, {1500, 300});
    s.in.touch_move(1, {1300, 300});
    s.engine.frames(2);
    EXPECT_FALSE(s.stick.gripped());
    EXPECT_FALSE(s.vb.held("JoyPress"));
    EXPECT_FALSE(s.ui.touch_over_ui(1));
}

TEST(VirtualJoystick, DeactivationDropsTheGripUntilANewTouchBegins) {
    StickScene s;
    Vec2 base_rest = s.pivot(s.base);
    s.in.touch_begin(1, kStart);
    s.in.touch_move(1, kStart + Vec2{-100, 0});
    s.engine.frames(1);
    ASSERT_TRUE(s.vb.held("moveLeft"));

    // No frame runs before the checks below, so the buttons must be released and the base put back
    // within this call.
    s.zone.set_active(false);
    EXPECT_FALSE(s.vb.held("JoyPress"));
    EXPECT_FALSE(s.vb.held("moveLeft"));
    EXPECT_NEAR(s.pivot(s.base).x, base_rest.x, 1e-3);
    s.zone.set_active(true);

    // The same finger keeps dragging: ignored.
    s.in.touch_move(1, kStart + Vec2{0, 100});
    s.engine.frames(2);
    EXPECT_FALSE(s.stick.gripped());
    EXPECT_FALSE(s.vb.held("JoyPress"));
    EXPECT_TRUE(s.held_directions().empty());
    // Touch 1 is ended first, so the grip that follows can come only from touch 2.
    s.in.touch_end(1, kStart + Vec2{0, 100});
    s.engine.frames(1);

    // A new touch grips again.
    s.in.touch_begin(2, kStart);
    s.in.touch_move(2, kStart + Vec2{0, 100});
    s.engine.frames(1);
    EXPECT_TRUE(s.stick.gripped());
    EXPECT_EQ(s.held_directions(), std::vector<std::string>{"moveUp"});
}

TEST(VirtualJoystick, JoyPressFromATouchIsSeenByExactlyOneStep) {
    struct StepProbe : Component {
        std::vector<bool>* seen;
        explicit StepProbe(std::vector<bool>* s) : seen(s) {}
        void on_step() override { seen->push_back(virtual_buttons().down_this_step("JoyPress")); }
    };
    // Declared before the scene so that it outlives the probe, which keeps a raw pointer to it.
    std::vector<bool> seen;
    StickScene s;
    s.engine.create("probe").add<StepProbe>(&seen);
    // At 1/60 s a frame and 0.02 s a step, six frames cover five steps, so one frame in six runs
    // none. These five frames fix where that gap falls; another count can move it and fail the
    // size check below.
    s.engine.frames(5);
    s.in.touch_begin(1, kStart);
    s.engine.frames(1);  // its step ran before the input pass that latched the touch
    EXPECT_TRUE(s.vb.down_this_frame("JoyPress"));
    size_t before = seen.size();
    s.engine.frames(1);
    ASSERT_EQ(seen.size(), before);  // this frame runs no step: the one after sees the press
    s.engine.frames(10);
    ASSERT_GT(seen.size(), before + 2);
    EXPECT_TRUE(s.vb.held("JoyPress"));
    // Index `before` is the first step after the touch was latched. The total of one then rules
    // out a second sighting in any other step.
    EXPECT_TRUE(seen[before]);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 1);
}
