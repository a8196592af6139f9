#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/virtual_buttons.h"

using namespace eng;

namespace {

struct ButtonsScene {
    Engine engine;
    Input& in = engine.add_system<Input>();
    VirtualButtons& vb = in.buttons();
};

// Records, per physics step, whether "JoyPress" went down in that step.
struct StepProbe : Component {
    std::vector<bool>* seen;
    explicit StepProbe(std::vector<bool>* s) : seen(s) {}
    void on_step() override { seen->push_back(virtual_buttons().down_this_step("JoyPress")); }
};

// Records, per frame, whether "moveLeft" went down in that frame.
struct FrameProbe : Component {
    std::vector<bool>* seen;
    explicit FrameProbe(std::vector<bool>* s) : seen(s) {}
    void on_frame() override { seen->push_back(virtual_buttons().down_this_frame("moveLeft")); }
};

}  // namespace

TEST(VirtualButtons, ThisEngineOwnsThem) {
    ButtonsScene s;
    EXPECT_EQ(&virtual_buttons(), &s.vb);
}

TEST(VirtualButtons, DownThisFrameCountsAPressBetweenFramesForTheNextFrame) {
    std::vector<bool> seen;
    ButtonsScene s;
    s.engine.create("probe").add<FrameProbe>(&seen);
    s.engine.frames(1);
    s.vb.press("moveLeft");
    EXPECT_TRUE(s.vb.held("moveLeft"));
    s.engine.frames(3);
    s.vb.release("moveLeft");
    s.engine.frames(1);
    EXPECT_TRUE(s.vb.up_this_frame("moveLeft"));
    EXPECT_FALSE(s.vb.held("moveLeft"));
    std::vector<bool> expect = {false, true, false, false, false};
    EXPECT_EQ(seen, expect);
}

TEST(VirtualButtons, DownThisStepIsSeenByExactlyOnePhysicsStep) {
    // Frames of 1/60 s against steps of 0.02 s: some frames run no step. Whatever
    // frame the press lands in, the first step after it sees it and no other does.
    for (int press_frame = 1; press_frame <= 7; ++press_frame) {
        SCOPED_TRACE(press_frame);
        std::vector<bool> seen;
        ButtonsScene s;
        s.engine.create("probe").add<StepProbe>(&seen);
        s.engine.frames(press_frame - 1);
        size_t steps_before = seen.size();
        s.vb.press("JoyPress");
        s.engine.frames(12);
        ASSERT_GT(seen.size(), steps_before + 1);
        EXPECT_TRUE(seen[steps_before]);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 1);
    }
}

TEST(VirtualButtons, AFrameWithSeveralStepsShowsThePressToTheFirstOnly) {
    std::vector<bool> seen;
    ButtonsScene s;
    s.engine.create("probe").add<StepProbe>(&seen);
    s.vb.press("JoyPress");
    s.engine.frame(0.061);  // three steps in one frame
    std::vector<bool> expect = {true, false, false};
    EXPECT_EQ(seen, expect);
}

TEST(VirtualButtons, APressMadeInAStepHookIsSeenByTheNextStep) {
    struct PressInStep : Component {
        std::vector<bool>* seen;
        int steps = 0;
        explicit PressInStep(std::vector<bool>* s) : seen(s) {}
        void on_step() override {
            if (++steps == 2) virtual_buttons().press("JoyPress");
            seen->push_back(virtual_buttons().down_this_step("JoyPress"));
        }
    };
    std::vector<bool> seen;
    ButtonsScene s;
    s.engine.create("presser").add<PressInStep>(&seen);
    s.engine.frame(0.081);  // four steps
    std::vector<bool> expect = {false, false, true, false};
    EXPECT_EQ(seen, expect);
}

TEST(VirtualButtons, AButtonStaysHeldWhileAnyHolderHoldsIt) {
    ButtonsScene s;
    int stick = 0, keyboard = 0;
    s.vb.press("moveUp", &stick);
    s.vb.press("moveUp", &keyboard);
    s.vb.press("moveUp", &keyboard);  // twice by one holder is once
    s.vb.release("moveUp", &stick);
    EXPECT_TRUE(s.vb.held("moveUp"));
    s.vb.release("moveUp");  // a holder that never pressed changes nothing
    EXPECT_TRUE(s.vb.held("moveUp"));
    s.vb.press("moveLeft", &keyboard);
    s.vb.release_all(&keyboard);
    EXPECT_FALSE(s.vb.held("moveUp"));
    EXPECT_FALSE(s.vb.held("moveLeft"));
}
