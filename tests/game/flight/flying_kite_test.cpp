#include <cmath>
#include <memory>

#include "game/flight/flight_fixture.h"
#include "platform/physics/collision.h"

namespace {
constexpr float kTol = 1e-4f;
}

TEST_F(FlightTest, TapsInABurstRaiseByOneAndAHalfAndAPauseDecaysToRest) {
    for (int i = 1; i <= 4; ++i) {
        fk->BT_TAP_Dhil();
        EXPECT_NEAR(FlyingKite::Val_Dhil, 10 + 1.5f * i, kTol);
        seconds(0.4);  // below the decay delay: the strength holds
        EXPECT_NEAR(FlyingKite::Val_Dhil, 10 + 1.5f * i, kTol);
    }
    EXPECT_NEAR(FlyingKite::TEMP_Val_Dhil, 16, kTol);
    seconds(0.2);  // 0.6 s after the last tap
    EXPECT_NEAR(FlyingKite::Val_Dhil, 10, kTol);
    EXPECT_NEAR(FlyingKite::TEMP_Val_Dhil, 0, kTol);
}

TEST_F(FlightTest, ATapOfOneStrengthCancelsTheOther) {
    fk->BT_TAP_Khech();
    fk->BT_TAP_Khech();
    step();
    EXPECT_NEAR(FlyingKite::TEMP_Val_Khech, 13, kTol);
    fk->BT_TAP_Dhil();
    EXPECT_NEAR(FlyingKite::Val_Khech, 10, kTol);
    EXPECT_NEAR(FlyingKite::TEMP_Val_Khech, 0, kTol);
    EXPECT_NEAR(FlyingKite::Val_Dhil, 11.5f, kTol);
    fk->BT_TAP_Khech();
    EXPECT_NEAR(FlyingKite::Val_Dhil, 10, kTol);
    EXPECT_NEAR(FlyingKite::Val_Khech, 11.5f, kTol);
}

TEST_F(FlightTest, ATapIsTakenBelowTheMaximumSoTheValueEndsOneStepAboveIt) {
    FlyingKite::Val_Dhil = 29.5f;
    fk->BT_TAP_Dhil();
    EXPECT_NEAR(FlyingKite::Val_Dhil, 31, kTol);
    fk->BT_TAP_Dhil();
    EXPECT_NEAR(FlyingKite::Val_Dhil, 31, kTol);
}

TEST_F(FlightTest, RestingKiteDriftsOutAndClimbsUntilNineteenPointNineThenHangsStill) {
    Player_Camera::distance = 5;
    eng::Vec3 before = kite->position();
    step();
    eng::Vec3 moved = kite->position() - before;
    EXPECT_NEAR(moved.z, 10 * 0.02f, kTol);         // full Val_Dhil forward
    EXPECT_NEAR(moved.y, 10 * 0.2f * 0.02f, kTol);  // Val_Khech x 0.2 up
    Player_Camera::distance = 19.9f;
    eng::Vec3 held = kite->position();
    kite->set_position(held + eng::Vec3{3, 3, 3});  // knocked away: put back every step
    step();
    EXPECT_EQ(kite->position(), held);
    step(5);
    EXPECT_EQ(kite->position(), held);
}

TEST_F(FlightTest, LetOutMovesAlongTheLineClimbsAndSpinsUntilTheLineIsFullyOut) {
    Player_Camera::distance = 50;
    const eng::Vec3 p0 = kite->position();
    fk->BT_TAP_Dhil();
    step();
    // 11.5 x 0.4 out (0.05 x 11.5 up before the 6 degree turn), spinning.
    EXPECT_NEAR(kite->position().z - p0.z, 11.5f * 0.4f * 0.02f, 1e-3);
    EXPECT_NEAR(kite->position().y - p0.y, 11.5f * 0.05f * 0.02f, 1e-3);
    EXPECT_NEAR(kite->euler().z, 6, 1e-3);
    EXPECT_TRUE(Player_Camera::Firki_Dhil);

    Player_Camera::distance = 200;  // the longest line
    eng::Vec3 at_limit = kite->position();
    fk->BT_TAP_Dhil();
    step();
    EXPECT_EQ(kite->position(), at_limit);
    EXPECT_FALSE(Player_Camera::Firki_Dhil);
    seconds(0.6);
    EXPECT_NEAR(FlyingKite::Val_Dhil, 10, kTol);  // the decay still runs
}

TEST_F(FlightTest, PullDoesNotMoveTheKiteAtTheShortestLine) {
    Player_Camera::distance = 6;
    fk->BT_TAP_Khech();
    eng::Vec3 p = kite->position();
    step();
    EXPECT_EQ(kite->position(), p);
    EXPECT_FALSE(Player_Camera::Firki_Khech);
    Player_Camera::distance = 30;
    step();
    EXPECT_NEAR(kite->position().z, p.z - 11.5f * 0.4f * 0.02f, 1e-3);
    EXPECT_NEAR(kite->position().y, p.y + 11.5f * 0.02f, 1e-3);
    EXPECT_TRUE(Player_Camera::Firki_Khech);
}

TEST_F(FlightTest, PatchLockStopsSteeringResetAndClimbButNotMovementAlongTheLine) {
    Player_Camera::distance = 50;
    FlyingKite::KitePatch = 1;
    joystick->set_local_euler({0, 0, 90});
    input->buttons().press("moveLeft");
    const eng::Vec3 p0 = kite->position();
    fk->BT_TAP_Dhil();
    step();
    EXPECT_NEAR(kite->euler().z, 0, 1e-3);        // no steering, no spin
    EXPECT_NEAR(kite->position().y, p0.y, 1e-5);  // no climb
    EXPECT_NEAR(kite->position().z - p0.z, 11.5f * 0.4f * 0.02f, 1e-3);
    eng::Vec3 p = kite->position();
    fk->Reset_Kite();
    EXPECT_EQ(kite->position(), p);
    EXPECT_NEAR(FlyingKite::Val_Dhil, 11.5f, kTol);
}

TEST_F(FlightTest, JoystickSteersToTheIndicatorAngleAndStartsAJerkEvenWhilePaused) {
    Player_Camera::distance = 30;
    Playarea::CHK_PauseALERT_OPEN = 1;
    joystick->set_local_euler({0, 0, 45});
    input->buttons().press("moveTopLeft");
    eng::Vec3 p = kite->position();
    step();
    EXPECT_NEAR(kite->euler().z, 45, 1e-3);
    EXPECT_TRUE(fk->Thumka);
    EXPECT_EQ(kite->position(), p);  // paused: no movement
    input->buttons().release("moveTopLeft");
    Playarea::CHK_PauseALERT_OPEN = 0;
    seconds(0.6);
    EXPECT_FALSE(fk->Thumka);  // a jerk lasts 0.5 s after the last tap or jerk
}

TEST_F(FlightTest, WithoutTheSoundManagerTheKiteNeverFalls) {
    Player_Camera::Health = 0;
    Player_Camera::distance = 30;
    step();
    EXPECT_TRUE(body->use_gravity());  // with the manager: down
    engine.destroy(*sound);
    step();
    ASSERT_EQ(Sound_Manager::instance, nullptr);
    body->set_use_gravity(false);
    kite->set_euler({0, 0, 0});
    step();
    EXPECT_FALSE(body->use_gravity());
    EXPECT_NEAR(kite->euler().z, 0, 1e-3);
}

TEST_F(FlightTest, ALostKiteFallsForwardAndTurnsWithGravityOn) {
    Playarea::CHK_GameOver = 1;
    Player_Camera::distance = 30;
    eng::Vec3 p = kite->position();
    kite->set_euler({0, 0, 0});
    step();
    EXPECT_TRUE(body->use_gravity());
    EXPECT_NEAR(kite->euler().z, 354, 1e-2);
    EXPECT_GT(kite->position().z, p.z + 3 * 10 * 0.02f - 1e-3);
}

TEST_F(FlightTest, ResetPutsTheKiteBackAtTheLaunchPointAtRest) {
    Player_Camera::distance = 40;
    kite->set_position({3, 4, 5});
    kite->set_euler({0, 0, 77});
    fk->Thumka = fk->LFT_Thumka = true;
    FlyingKite::Val_Dhil = 20;
    FlyingKite::TEMP_Val_Khech = 5;
    body->set_use_gravity(true);
    body->set_velocity({0, -3, 0});
    fk->Reset_Kite();
    EXPECT_EQ(kite->position(), eng::Vec3(0, 0, 0));
    EXPECT_NEAR(kite->euler().z, 0, 1e-4);
    EXPECT_EQ(Player_Camera::distance, 0);
    EXPECT_FALSE(fk->Thumka || fk->LFT_Thumka);
    EXPECT_FALSE(body->use_gravity());
    EXPECT_EQ(body->velocity(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(FlyingKite::Val_Dhil, 10);
    EXPECT_EQ(FlyingKite::TEMP_Val_Khech, 0);
}

TEST_F(FlightTest, ResetOfAKiteNotLocallyControlledChangesNothing) {
    store.set_int("ONLINE_MODE", 1);  // online, and nobody here controls this kite
    kite->set_position({3, 4, 5});
    fk->Reset_Kite();
    EXPECT_EQ(kite->position(), eng::Vec3(3, 4, 5));
}

TEST_F(FlightTest, FixedDirectionHandlersLatchUntilTheOppositeOne) {
    fk->BT_LeftThumka();
    EXPECT_NEAR(kite->euler().z, 270, 1e-3);
    kite->set_euler({0, 0, 10});
    fk->BT_LeftThumka();  // latched: no effect
    EXPECT_NEAR(kite->euler().z, 10, 1e-3);
    fk->BT_RightThumka();
    EXPECT_NEAR(kite->euler().z, 90, 1e-3);
    fk->BT_Down_Thumka();
    EXPECT_NEAR(kite->euler().z, 180, 1e-3);
    fk->BT_Sthir();
    EXPECT_NEAR(kite->euler().z, 0, 1e-3);
    EXPECT_FALSE(fk->LFT_Thumka || fk->RIT_Thumka);
}

// ---- the play-space limit ----

struct LimitCase {
    int online, room;          // "ONLINE_MODE", "OFFLINE_ROOM_JOIN"
    float yaw, pitch, height;  // angles of the camera (online: of the kite), kite height
    float heading;             // expected heading; NAN: no rule matches
};

class SetLimitTable : public FlightTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(SetLimitTable, PicksTheForcedHeading) {
    const LimitCase c = GetParam();
    store.set_int("ONLINE_MODE", c.online);
    store.set_int("OFFLINE_ROOM_JOIN", c.room);
    eng::Object& angles_of = c.online == 1 ? *kite : *cam;
    kite->set_position({0, c.height, 10});
    angles_of.set_euler({c.pitch, c.yaw, angles_of.euler().z});
    if (c.online != 1) kite->set_euler({0, 0, 33});
    fk->Set_Limit();
    if (std::isnan(c.heading)) {
        EXPECT_FALSE(fk->limit);
    } else {
        EXPECT_TRUE(fk->limit);
        EXPECT_NEAR(eng::wrap_degrees(kite->euler().z), eng::wrap_degrees(c.heading), 1e-2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SetLimitTable,
    testing::Values(
        // single player: camera yaw [70, 90] -> 90, [279, 290] -> -90, pitch [300, 310] -> 180,
        // below -4 -> 0 (angles a tenth inside the bounds: Euler read-back is not exact)
        LimitCase{0, 0, 70.1f, 0, 0, 90}, LimitCase{0, 0, 89.9f, 0, 0, 90},
        LimitCase{0, 0, 69.5f, 0, 0, NAN}, LimitCase{0, 0, 279.1f, 0, 0, -90},
        LimitCase{0, 0, 289.9f, 0, 0, -90}, LimitCase{0, 0, 291, 0, 0, NAN},
        LimitCase{0, 0, 0, 300.1f, 0, 180}, LimitCase{0, 0, 0, 309.9f, 0, 180},
        LimitCase{0, 0, 0, 311, 0, NAN}, LimitCase{0, 0, 0, 0, -4.5f, 0},
        LimitCase{0, 0, 0, 0, -3.5f, NAN},
        // yaw wins over pitch (column order)
        LimitCase{0, 0, 80, 305, 0, 90},
        // online room: the kite's own angles, yaw [65, 90], [279, 295], height -1
        LimitCase{1, 0, 65.1f, 0, 0, 90}, LimitCase{1, 0, 294.9f, 0, 0, -90},
        LimitCase{1, 0, 0, 0, -1.5f, 0}, LimitCase{1, 0, 0, 0, -0.5f, NAN},
        // AI room (any other case): camera, yaw [60, 90], [279, 300], height -1
        LimitCase{0, 1, 60.1f, 0, 0, 90}, LimitCase{0, 1, 299.9f, 0, 0, -90},
        LimitCase{0, 1, 0, 0, -1.5f, 0}, LimitCase{0, 1, 59, 0, 0, NAN}));

TEST_F(FlightTest, EdgeLockHoldsOffTheJoystickUntilBackInsideOrJoyPress) {
    Player_Camera::distance = 30;
    // Counts how often the joystick is let go of (shared: the engine's teardown counts too).
    auto regrips_ptr = std::make_shared<int>(0);
    const int& regrips = *regrips_ptr;
    struct Watch : eng::Component {
        std::shared_ptr<int> n;
        explicit Watch(std::shared_ptr<int> c) : n(std::move(c)) {}
        void on_disabled() override { ++*n; }
    };
    m_joystic->add<Watch>(regrips_ptr);
    cam->set_euler({0, 80, 0});  // looking far right: forced to heading 90
    fk->Set_Limit();
    EXPECT_TRUE(fk->limit);
    EXPECT_EQ(regrips, 1);  // the player's grip on the joystick was dropped once
    fk->Set_Limit();
    EXPECT_EQ(regrips, 1);

    joystick->set_local_euler({0, 0, 200});
    input->buttons().press("moveDown");
    step();
    EXPECT_NEAR(kite->euler().z, 90, 1e-2);  // held joystick no longer turns it

    // Pressing the joystick anew lifts the lock; the held direction steers again.
    cam->set_euler({0, 0, 0});
    input->buttons().press("JoyPress");
    step(2);  // a press fed now is latched in the next frame and seen by the step after
    EXPECT_FALSE(fk->limit);
    step();
    EXPECT_NEAR(kite->euler().z, 200, 1e-2);
}

TEST_F(FlightTest, GroundContactLevelsTheKiteAndLocksTheEdge) {
    kite->set_euler({0, 0, 120});
    eng::Collision hit{};
    eng::Object& ground = engine.create("Floor");
    ground.set_tag("Ground");
    hit.other = &ground;
    fk->on_collision_enter(hit);
    EXPECT_NEAR(kite->euler().z, 0, 1e-3);
    EXPECT_TRUE(fk->limit);

    kite->set_euler({0, 0, 120});
    Playarea::CHK_GameOver = 1;  // a lost kite keeps its fall
    fk->on_collision_enter(hit);
    EXPECT_NEAR(kite->euler().z, 120, 1e-3);
}
