#include <vector>

#include "game/flight/ai_fixture.h"
#include "platform/device/vibration.h"

// ---- the cut rule ----

TEST(FightRule, TheStrongerTappingWinsTiesGoToThePlayerAndALongLineLoses) {
    struct Case {
        float distance, dhil, khech, ai;
        bool wins;
    };
    const Case cases[] = {
        {50, 20.5f, 10, 20, true},   // tapping fast enough beats 20
        {50, 19, 10, 20, false},     // 19 loses to it
        {50, 20, 10, 20, true},      // a tie goes to the player
        {50, 10, 20.5f, 20, true},   // pulling counts as much as letting out
        {50, 11.5f, 10, 11, true},   // a single tap on the first level
        {50, 10, 10, 11, false},     // no taps: 10 loses to the weakest kite
        {299.9f, 31, 10, 29, true},  // under 1500 m on the HUD
        {300, 31, 10, 29, false},    // 1500 m and more: lost whatever the taps
    };
    for (const Case& c : cases)
        EXPECT_EQ(kite_cut_detection::Player_Wins(c.distance, c.dhil, c.khech, c.ai), c.wins)
            << c.distance << " " << c.dhil << " " << c.khech << " vs " << c.ai;
}

// ---- a whole fight ----

TEST_F(AiKiteTest, AFightLocksBothKitesAndDrainsTheBarInFourSteps) {
    touch_line();
    EXPECT_EQ(FlyingKite::KitePatch, 1);
    EXPECT_EQ(ai->AI_Patch, 1);
    EXPECT_TRUE(spark->active_self());
    const std::vector<float> bar = health_steps();
    EXPECT_EQ(bar, (std::vector<float>{100, 75, 50, 25}));
    EXPECT_EQ(Playarea::CHK_GameOver, 0);  // not yet resolved
}

TEST_F(AiKiteTest, AFightLostWithoutTapsEndsTheGameAndLeavesThePatchFlagUp) {
    touch_line();
    seconds(2.02);
    EXPECT_EQ(Playarea::CHK_GameOver, 1);
    EXPECT_EQ(Player_Camera::Health, 0);
    EXPECT_EQ(FlyingKite::KitePatch, 1);
    EXPECT_EQ(ai->AI_Patch, 0);
    EXPECT_FALSE(ai->KiteCut);
    EXPECT_EQ(Player_Camera::TotalKite_Cutting, 0);
    EXPECT_FALSE(spark->active_self());
}

TEST_F(AiKiteTest, NoTapsAlwaysLose) {
    for (int strength = 11; strength <= 29; ++strength) {
        Reset_Shared_Play_State();
        ai->AI_Patch = 0;
        ai->AI_DhilKhech_Speed = static_cast<float>(strength);
        touch_line();
        seconds(2.02);
        EXPECT_EQ(Playarea::CHK_GameOver, 1) << strength;
    }
}

TEST_F(AiKiteTest, AFightWonCutsTheKiteCountsTheCutAndFreesThePlayer) {
    ai->AI_DhilKhech_Speed = 20;
    touch_line();
    seconds(1.8);
    FlyingKite::Val_Dhil = 20.5f;  // the tapping of the last moments
    seconds(0.22);
    EXPECT_TRUE(ai->KiteCut);
    EXPECT_EQ(Player_Camera::TotalKite_Cutting, 1);
    EXPECT_EQ(Player_Camera::Health, 100);
    EXPECT_EQ(FlyingKite::KitePatch, 0);
    EXPECT_EQ(ai->AI_Patch, 0);
    EXPECT_EQ(Playarea::CHK_GameOver, 0);
    EXPECT_FALSE(spark->active_self());
    // The cut kite's line can no longer be touched.
    step();
    EXPECT_EQ(start->get<eng::BoxCollider>()->size(), eng::Vec3(0, 0, 0));
}

TEST_F(AiKiteTest, NineteenLosesToTwenty) {
    ai->AI_DhilKhech_Speed = 20;
    touch_line();
    seconds(1.8);
    FlyingKite::Val_Dhil = 19;
    seconds(0.22);
    EXPECT_FALSE(ai->KiteCut);
    EXPECT_EQ(Playarea::CHK_GameOver, 1);
}

// On level 1 of level mode the computer kite's strength is 11.
class FirstLevelFightTest : public AiKiteTest {
  protected:
    void Prepare() override {
        store.set_int("MODE_SELECT", 2);
        store.set_int("LVL_NO", 1);
    }
};

TEST_F(FirstLevelFightTest, ASingleTapAtTheMomentOfResolutionWins) {
    ASSERT_EQ(ai->AI_DhilKhech_Speed, 11);
    eng::Object& k = engine.create("Player_Flight");
    auto& flight = k.add<FlyingKite>();
    step();
    touch_line();
    seconds(1.8);
    flight.BT_TAP_Dhil();
    EXPECT_FLOAT_EQ(FlyingKite::Val_Dhil, 11.5f);
    seconds(0.22);
    EXPECT_TRUE(ai->KiteCut);
    EXPECT_EQ(Player_Camera::TotalKite_Cutting, 1);
}

// ---- what starts a fight and what does not ----

TEST_F(AiKiteTest, NoSecondFightWhileTheComputerKiteIsLocked) {
    touch_line();
    seconds(0.3);
    const int buzzes = eng::vibration_count();
    touch_line();  // the kite leaves and crosses again
    const std::vector<float> bar = health_steps();
    // One fight's drain and one fight's buzzes, not two.
    EXPECT_EQ(bar, (std::vector<float>{100, 75, 50, 25}));
    EXPECT_EQ(eng::vibration_count() - buzzes, 3);
}

TEST_F(AiKiteTest, OnlyThePlayersKiteStartsAFightAndNotWhileADialogIsOpen) {
    player->set_tag("AI_Kite");
    touch_line();
    EXPECT_EQ(ai->AI_Patch, 0);
    player->set_tag("Player");
    Playarea::CHK_ALERT_OPEN = 1;
    touch_line();
    EXPECT_EQ(ai->AI_Patch, 0);
    Playarea::CHK_ALERT_OPEN = 0;
    touch_line();
    EXPECT_EQ(ai->AI_Patch, 1);
}

TEST_F(AiKiteTest, AKiteLockedWithAnotherLineOrAlreadyLostStartsNoFight) {
    struct Case {
        int kite_patch, game_over;
        float health;
    };
    const Case cases[] = {{1, 0, 100}, {0, 1, 100}, {0, 0, 0}};
    for (const Case& c : cases) {
        FlyingKite::KitePatch = c.kite_patch;
        Playarea::CHK_GameOver = c.game_over;
        Player_Camera::Health = c.health;
        touch_line();
        EXPECT_EQ(ai->AI_Patch, 0) << c.kite_patch << c.game_over << c.health;
    }
}

TEST_F(AiKiteTest, TheKiteFlyingIntoTheLineBoxStartsTheFight) {
    // The line runs from the origin to the kite 10 units out along +z.
    step(2);
    EXPECT_EQ(ai->AI_Patch, 0);
    player->set_position({0, 0, 4});
    step();
    EXPECT_EQ(ai->AI_Patch, 1);
    EXPECT_EQ(FlyingKite::KitePatch, 1);
}

TEST_F(AiKiteTest, AResolutionThatFindsTheKiteAlreadyCutDoesNothing) {
    touch_line();
    seconds(1.2);
    ai->KiteCut = true;
    seconds(1.0);
    EXPECT_EQ(FlyingKite::KitePatch, 1);
    EXPECT_EQ(ai->AI_Patch, 1);
    EXPECT_EQ(Player_Camera::TotalKite_Cutting, 0);
    EXPECT_EQ(Playarea::CHK_GameOver, 0);
    EXPECT_EQ(Player_Camera::Health, 25);
}

// ---- vibration and sparks ----

TEST_F(AiKiteTest, AFightVibratesFiveTimesUnlessVibrationIsOff) {
    struct Case {
        int setting;
        int buzzes;
    };
    const Case cases[] = {{0, 5}, {1, 0}};
    for (const Case& c : cases) {
        Reset_Shared_Play_State();
        ai->AI_Patch = 0;
        store.set_int("VIBRATE", c.setting);
        const int before = eng::vibration_count();
        touch_line();
        seconds(2.02);
        EXPECT_EQ(eng::vibration_count() - before, c.buzzes) << c.setting;
        EXPECT_EQ(Playarea::CHK_GameOver, 1) << "the fight runs the same";
    }
}

TEST(Vibration, ShakesHardestAtTheStartAndFadesOutOverItsLength) {
    eng::Engine engine;
    const int before = eng::vibration_count();
    engine.frame(1.0);
    EXPECT_EQ(eng::vibration_shake(), 0);
    eng::vibrate(0.5);
    EXPECT_EQ(eng::vibration_count(), before + 1);
    EXPECT_FLOAT_EQ(eng::vibration_shake(), 1);
    engine.frame(0.25);
    EXPECT_NEAR(eng::vibration_shake(), 0.5f, 1e-4);
    engine.frame(0.3);
    EXPECT_EQ(eng::vibration_shake(), 0);
}

class AiRoomFightTest : public AiKiteTest {
  protected:
    void Prepare() override { store.set_int("OFFLINE_ROOM_JOIN", 1); }
};

TEST_F(AiRoomFightTest, NoSparksInTheAiRoom) {
    touch_line();
    EXPECT_EQ(ai->AI_Patch, 1);
    EXPECT_FALSE(spark->active_self());
}

// ---- the detector's clean-up ----

TEST_F(AiKiteTest, ADetectorWhoseKiteHasGoneRemovesItsObject) {
    ASSERT_EQ(root->child_count(), 2u);  // the line's start and the kite
    engine.destroy(*kite);
    step();  // the kite goes at the end of this frame
    ASSERT_EQ(root->child_count(), 1u);
    EXPECT_EQ(detector->AI_Kite, nullptr);
    step();  // the detector sees it gone and takes its object with it
    EXPECT_EQ(root->child_count(), 0u);
}
