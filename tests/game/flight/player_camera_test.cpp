/*
 * Drives Player_Camera through its static helpers and through whole frames, checking the line's
 * length, collider, colour and HUD texts, and the swipes and buttons that act on the kite. HudTest
 * builds on the flight scene by giving the camera a kite to look at, so here the camera writes
 * Player_Camera::distance itself instead of leaving it to the test. Most checks change a static
 * value or a stored setting, run a frame and read what the camera made of it. The last test needs
 * no play scene and turns a separate kite on an engine of its own.
 */
#include "flight/Rotation_Kite.h"
#include "flight/Rotation_Kite_Loop.h"
#include "game/flight/flight_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/text.h"

TEST(DistanceText, RoundsMetresAndCapsAtOneThousand) {
    struct Case {
        float units;
        const char* text;
    };
    // One unit counts as 5 m: 19 gives 95 and 19.1 gives 95.5, shown as 96. 200.5 would be 1002.5
    // and is held at 1000.
    const Case cases[] = {
        {19, "95<size=40> MTR</size>"},
        {19.1f, "96<size=40> MTR</size>"},  // 95.5 rounds up
        {0, "0<size=40> MTR</size>"},
        {200, "1000<size=40> MTR</size>"},     // exactly 1000: the rounded figure
        {200.5f, "1000<size=40> MTR</size>"},  // past 1000: capped
        {400, "1000<size=40> MTR</size>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Player_Camera::Distance_Text(c.units), c.text) << c.units;
}

// Reels 1 and 15 are found while 0 and 16 are not. A miss is reported by the return value, which
// lets the caller fall back to its own colour.
TEST(ReelColour, TableByCountryAndBlueOutsideIt) {
    struct Case {
        int reel, country;
        bool found;
        int r, g, b;
    };
    const Case cases[] = {
        {1, 1, true, 136, 136, 136}, {1, 2, true, 4, 255, 199},   {7, 1, true, 61, 210, 61},
        {15, 2, true, 207, 169, 2},  {10, 5, true, 66, 184, 237},  // any country but 1 is set 2
        {0, 1, false, 0, 0, 0},      {16, 2, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        eng::Color col;
        bool found = Player_Camera::Reel_Colour(c.reel, c.country, &col);
        EXPECT_EQ(found, c.found) << c.reel << "/" << c.country;
        if (found && c.found) {
            // The colour is compared only on a hit; for a miss the test promises nothing about
            // what col holds.
            EXPECT_EQ(col.r8(), c.r);
            EXPECT_EQ(col.g8(), c.g);
            EXPECT_EQ(col.b8(), c.b);
        }
    }
}

// The camera with a real kite to look at, its line points and HUD texts.
class HudTest : public FlightTest {
  protected:
    eng::Object* lp1 = nullptr;
    eng::Object* lp2 = nullptr;
    eng::Text* dist_txt = nullptr;
    eng::Text* cut_txt = nullptr;
    eng::BoxCollider* line_box = nullptr;

    // The line runs from a point on the camera to a point on the kite, so moving either object
    // changes its length. The camera stands at z = -8 and the kite at 11, hence 19 units.
    void SetUp() override {
        FlightTest::SetUp();
        lp1 = &engine.create("LinePoint1", cam);
        line_box = &lp1->add<eng::BoxCollider>();
        line_box->set_trigger(true);
        lp2 = &engine.create("LinePoint2", kite);
        kite->set_position({0, 0, 11});  // 19 units from the camera's hand
        pc->LinePoint1 = lp1;
        pc->LinePoint2 = lp2;
        pc->LookObj = kite;
        dist_txt = &engine.create("Distance_TXT").add<eng::Text>();
        cut_txt = &engine.create("Total_Cut_Value_TXT").add<eng::Text>();
        pc->Distance_TXT = dist_txt;
        pc->Total_Cut_Value_TXT = cut_txt;
        // At 19 units a resting kite would still drift outwards, 0.2 units a step, and spoil the
        // exact figures. The camera goes on measuring during a pause, so the step below already
        // fills in the distance and the text.
        Playarea::CHK_PauseALERT_OPEN = 1;  // hold the kite still while we look
        step();
    }

    // A touch from the centre, moved `dy` canvas units and lifted in the next frame.
    void swipe(float dy, bool on_joystick = false) {
        // Pressed before the touch begins, so that the touch starts in the very frame in which
        // JoyPress goes down.
        if (on_joystick) input->buttons().press("JoyPress");
        input->touch_begin(7, {960, 540});
        // The frame between begin and end makes the touch start at 540 and lift at 540 + dy; the
        // second step lets the lift be handled before the caller reads the strengths.
        step();
        input->touch_end(7, {960, 540 + dy});
        step();
        if (on_joystick) input->buttons().release("JoyPress");
    }
};

TEST_F(HudTest, MeasuresTheLineAndGivesItABoxAlongItsLength) {
    EXPECT_NEAR(Player_Camera::distance, 19, 1e-3);
    EXPECT_EQ(dist_txt->text(), "95<size=40> MTR</size>");
    EXPECT_NEAR(line_box->size().z, 19, 1e-3);
    // The centre lies at 19 / 2 - 0.5 = 9, so the box reaches from -0.5 to 18.5 along the line: it
    // has the full length but is shifted back by half a unit.
    EXPECT_NEAR(line_box->center().z, 19 * 0.5f - 0.5f, 1e-3);
    // The camera looks at the kite and the kite faces away from it.
    EXPECT_NEAR(eng::dot(cam->forward(), (kite->position() - cam->position()).normalized()), 1,
                1e-4);
    EXPECT_NEAR(eng::dot(kite->forward(), cam->forward()), 1, 1e-4);
}

TEST_F(HudTest, ALostKiteLosesItsLineAndTheDistanceTextFreezes) {
    // A lost fight takes the strength and ends the game at once.
    Player_Camera::Health = 0;
    Playarea::CHK_GameOver = 1;
    // Now 39 units from the camera, which would read 195 if the text were still updated.
    kite->set_position({0, 0, 31});
    step();
    EXPECT_EQ(line_box->size(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(line_box->center(), eng::Vec3(0, 0, 0));
    ASSERT_NE(pc->line, nullptr);
    // Both ends in one point leave no visible line, and the empty box above leaves nothing for
    // another kite to touch.
    EXPECT_EQ(pc->line->positions[0], pc->line->positions[1]);
    EXPECT_EQ(dist_txt->text(), "95<size=40> MTR</size>");  // unchanged while lost
}

TEST_F(HudTest, CutCounterIsABareNumberInQuickModeAndCutsOverTargetOtherwise) {
    Player_Camera::TotalKite_Cutting = 2;
    Player_Camera::Kite_LVL_Target = 5;
    // The mode is read again in a running scene, so one frame after the change is enough for the
    // text to switch form.
    store.set_int("MODE_SELECT", 1);
    step();
    EXPECT_EQ(cut_txt->text(), "2");
    store.set_int("MODE_SELECT", 2);
    step();
    EXPECT_EQ(cut_txt->text(), "2/5");
}

TEST_F(HudTest, SwipesOfMoreThanThirtyUnitsTap) {
    struct Case {
        float dy;
        bool on_joystick;
        float dhil, khech;
    };
    const Case cases[] = {
        {30, false, 10, 10},      // exactly 30: nothing
        {31, false, 11.5f, 10},   // up: a Dhil tap
        {-31, false, 10, 11.5f},  // down: a Khech tap
        {200, true, 10, 10},      // began with JoyPress going down: no swipe
    };
    for (const Case& c : cases) {
        // A tap's 1.5 outlasts the two frames of a swipe, so without this reset each case would
        // start from the strengths the last one left.
        FlyingKite::Val_Dhil = FlyingKite::Val_Khech = 10;
        swipe(c.dy, c.on_joystick);
        EXPECT_NEAR(FlyingKite::Val_Dhil, c.dhil, 1e-4) << c.dy;
        EXPECT_NEAR(FlyingKite::Val_Khech, c.khech, 1e-4) << c.dy;
    }
}

// The reel's colour comes first. In level mode the level decides instead, although reel 3 is still
// stored.
TEST_F(HudTest, TheLineTakesTheReelColourAndTheLevelColourInLevelMode) {
    store.set_int("IND_PAK_MODE_SELECT", 1);
    store.set_int("Selected_Reel_MODE_1", 3);
    pc->Check_Selected_Item();
    EXPECT_EQ(pc->line->start_color, eng::Color::rgb8(106, 81, 40));
    store.set_int("MODE_SELECT", 2);
    store.set_int("LVL_NO", 2);
    pc->Check_Selected_Item();
    EXPECT_EQ(pc->line->end_color, eng::Color::rgb8(4, 72, 157));
}

// Nothing is stepped here: the values come from the start hooks that ran during the set-up with an
// empty store.
TEST_F(HudTest, StartClearsTheCountersAndSetsTheDefaults) {
    EXPECT_EQ(Player_Camera::Kite_LVL_Target, 3);
    EXPECT_EQ(Player_Camera::TotalKite_Cutting, 0);
    EXPECT_EQ(pc->line->start_width, 0.015f);
    EXPECT_EQ(pc->line->start_color, eng::Color(0, 0, 1, 1));  // no reel stored: blue
}

TEST_F(HudTest, NextKiteAndReelWrapAndReloadThePlayScene) {
    struct Case {
        const char* key;
        int before, after;
    };
    // Kites run from 1 to 15 and reels from 1 to 11, and the step after the last is 1. A stored 0,
    // as when nothing was chosen yet, also leads to 1.
    const Case cases[] = {{"Selected_Kite", 14, 15},
                          {"Selected_Kite", 15, 1},
                          {"Selected_Kite", 0, 1},
                          {"Selected_Reel", 10, 11},
                          {"Selected_Reel", 11, 1}};
    bool reloaded = false;
    engine.register_scene("PlayArea", [&reloaded](eng::Scene&) { reloaded = true; });
    for (const Case& c : cases) {
        store.set_int(c.key, c.before);
        if (std::string(c.key) == "Selected_Kite") {
            pc->BT_Kite_Inc();
        } else {
            pc->BT_Reel_Inc();
        }
        EXPECT_EQ(store.get_int(c.key), c.after) << c.key << " " << c.before;
    }
    // All five presses fall within one frame, so the scene and pc outlive each of them; the
    // requested load happens only when the frame below ends.
    EXPECT_FALSE(reloaded);  // a plain load waits for the end of the frame
    engine.frame(0.02);
    EXPECT_TRUE(reloaded);
}

TEST(RotationKite, TurnsFourDegreesAFrameWhileHeldAndSwingsItsVisual) {
    eng::Engine engine;
    eng::Object& kite = engine.create("Kite");
    auto& body = kite.add<eng::RigidBody>();
    auto& rot = kite.add<Rotation_Kite>();
    eng::Object& visual = engine.create("Visual", &kite);
    auto& loop = visual.add<Rotation_Kite_Loop>();
    rot.Rotate_Left();
    EXPECT_TRUE(body.kinematic());
    // Three frames at 4 degrees give 12, and one frame the other way brings it back to 8. The body
    // is kinematic only while a button is held, which keeps physics from moving the kite during
    // the turn.
    engine.frames(3);
    EXPECT_NEAR(kite.euler().z, 12, 1e-3);
    rot.Rotate_Left_STOP();
    rot.Rotate_Right();
    engine.frames(1);
    EXPECT_NEAR(kite.euler().z, 8, 1e-3);
    rot.Rotate_Right_STOP();
    EXPECT_FALSE(body.kinematic());
    // The swing: one second one way, one second back.
    EXPECT_TRUE(loop.left_Rotate);
    // Four frames have already gone by, so the two checks come 64 and 124 frames after the start,
    // a little past each change of direction instead of right on it.
    engine.frames(60);
    EXPECT_FALSE(loop.left_Rotate);
    engine.frames(60);
    EXPECT_TRUE(loop.left_Rotate);
}
