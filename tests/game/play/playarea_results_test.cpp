// How a game ends: level complete with coins, unlock and the reward panel; game over
// with coins, scores and the result panel; the revival by rewarded video.
#include "game/play/playarea_fixture.h"
#include "platform/render/camera.h"
#include "play/OrbitAroundCamera.h"

// Plays games to their end and checks what is paid, saved and shown, and when. A test sets the cut
// count or the loss by hand, then steps time to just before and just after a panel is due. Level
// complete shows its panel after 1.1 s and game over after 3 s, so the waits are chosen around
// these delays. Coins start at 500 from the fixture and each cut is worth 10, which makes a
// missing or double payment show in the stored total.
struct UnlockCase {
    const char* name;
    int lvl, completed_before, completed_after;
};

class PlayareaUnlockTest : public PlayareaTest, public testing::WithParamInterface<UnlockCase> {};

TEST_P(PlayareaUnlockTest, CompletingTheNewestLevelUnlocksTheNext) {
    const UnlockCase& c = GetParam();
    // Stored before the level starts, replacing the fixture's value of 1.
    store.set_int(keys::LVL_COMPLETED, c.completed_before);
    start_level(c.lvl);
    press("BT_Info_Dialog_OK");
    Player_Camera::TotalKite_Cutting = Player_Camera::Kite_LVL_Target;
    seconds(2);
    EXPECT_EQ(store.get_int(keys::LVL_COMPLETED), c.completed_after);
}

// Only finishing the newest level moves the mark: level 3 with 3 stored gives 4, while level 2
// with 4 stored leaves 4.
INSTANTIATE_TEST_SUITE_P(Unlock, PlayareaUnlockTest,
                         testing::Values(UnlockCase{"NewestLevel", 3, 3, 4},
                                         UnlockCase{"OlderLevel", 2, 4, 4},
                                         UnlockCase{"FirstLevel", 1, 1, 2}),
                         [](const testing::TestParamInfo<UnlockCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(PlayareaTest, LevelCompletePaysTenCoinsACutAndShowsTheRewardPanel) {
    store.set_int(keys::RATE_ALERT_OPEN, 1);
    start_level(2);
    press("BT_Info_Dialog_OK");
    cut_kite();
    frames(1);
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 0) << "one cut of two";
    cut_kite();
    frames(1);
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 1);
    // With the frame above this is 61 frames, about 1.02 s, still short of the panel's delay.
    seconds(1);
    EXPECT_FALSE(active("LVL_Complete_Can")) << "the panel waits 1.1 s";
    seconds(0.2);
    EXPECT_TRUE(active("LVL_Complete_Can"));
    EXPECT_EQ(Playarea::LVL_Earn_Coin, 20);
    // 500 plus two cuts at 10 each.
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 520);
    // Each completed level brings the rating prompt closer. At 2 it is not due yet, so BT_Next
    // below still leads to the next level.
    EXPECT_EQ(store.get_int(keys::RATE_ALERT_OPEN), 2);
    EXPECT_TRUE(active("Gameover_Camera_Obj"));
    EXPECT_FALSE(active("Reward_Collect_Can"));
    seconds(0.5);
    EXPECT_TRUE(active("Reward_Collect_Can"));
    press("Reward_Collect_Sound");
    EXPECT_FALSE(active("Reward_Collect_Can"));
    seconds(5);
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 520) << "paid once";
    press("BT_Next");
    frames(1);
    EXPECT_EQ(scene(), "Loading");
    EXPECT_EQ(store.get_int(keys::LVL_NO), 3);
}

TEST_F(PlayareaTest, TheLastLevelShowsNoRewardPanel) {
    start_level(15);
    press("BT_Info_Dialog_OK");
    Player_Camera::TotalKite_Cutting = 7;
    // Well past the moment at which an earlier level would show its reward panel, about 1.7 s
    // after the last cut.
    seconds(4);
    EXPECT_TRUE(active("LVL_Complete_Can"));
    EXPECT_FALSE(active("Reward_Collect_Can"));
    press("BT_Next");
    frames(1);
    EXPECT_EQ(scene(), "HomeScreen");
}

TEST_F(PlayareaTest, GameOverPaysRecordsAndShowsTheResultPanel) {
    // The seeds tell the three rules apart with 7 cuts: the best score of 7 is only equalled and
    // stays, the daily 5 is beaten and becomes 7, and the weekly 20 is added to, giving 27.
    store.set_int(keys::Mode_1_HighScore, 7);
    store.set_int(keys::DAILY_HighScore, 5);
    store.set_int(keys::TEMP_WEEKLY_HighScore, 20);
    start_quick();
    Player_Camera::TotalKite_Cutting = 7;
    lose_fight();
    frames(1);
    EXPECT_FALSE(active("HUD"));
    EXPECT_FALSE(active("Joystic_Can"));
    EXPECT_TRUE(active("Gameover_Camera_Obj"));
    seconds(2.9);
    EXPECT_FALSE(active("LVL_Failed_Can_QuickMode")) << "the panel waits 3 s";
    seconds(0.2);
    EXPECT_TRUE(active("LVL_Failed_Can_QuickMode"));
    EXPECT_EQ(Playarea::LVL_Earn_Coin, 70);
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 570);
    EXPECT_EQ(store.get_int(keys::Mode_1_HighScore), 7);
    EXPECT_EQ(store.get_int(keys::DAILY_HighScore), 7);
    EXPECT_EQ(store.get_int(keys::WEEKLY_HighScore), 27);
    // The button comes later than the panel, so it must still be hidden here and visible about two
    // seconds on.
    EXPECT_FALSE(active("PlayAgain_Button"));
    EXPECT_TRUE(play().LVL_Fail_WatchVideo_BT->interactable());
    // The result camera eases for half a second after the panel, then holds still.
    seconds(0.6);
    auto* orbit = find("Gameover_Camera_Obj")->get<OrbitAroundCamera>();
    EXPECT_FALSE(orbit->enabled());
    seconds(1.5);
    EXPECT_TRUE(active("PlayAgain_Button"));
    press("PlayAgain_Button");
    frames(1);
    EXPECT_EQ(scene(), "Loading");
}

TEST_F(PlayareaTest, ARevivalFliesTheKiteAgainOnceAndPaysOnlyNewCuts) {
    start_quick();
    Player_Camera::TotalKite_Cutting = 3;
    lose_fight();
    seconds(3.2);
    ASSERT_TRUE(active("LVL_Failed_Can_QuickMode"));
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 530);

    // Calls the reward handler directly, so no video has to be played.
    play().Video_Done_To_Life_Increase();
    frames(1);
    EXPECT_FALSE(active("LVL_Failed_Can_QuickMode"));
    EXPECT_TRUE(active("HUD"));
    EXPECT_TRUE(active("Joystic_Can"));
    EXPECT_FALSE(active("Gameover_Camera_Obj"));
    EXPECT_EQ(Playarea::CHK_GameOver, 0);
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 0);
    EXPECT_FLOAT_EQ(Player_Camera::Health, 100);
    // The one revival is spent, so the offer is closed for the rest of this game.
    EXPECT_FALSE(play().LVL_Fail_WatchVideo_BT->interactable());
    EXPECT_EQ(Player_Camera::TotalKite_Cutting, 3) << "the same game goes on";
    // The rest of the left result screen does not play over the revived game.
    seconds(5);
    EXPECT_FALSE(active("PlayAgain_Button"));

    cut_kite();
    lose_fight();
    seconds(3.2);
    ASSERT_TRUE(active("LVL_Failed_Can_QuickMode"));
    // Four cuts in all show as 40, but only the new one is paid: 530 becomes 540. The cut count
    // survives the revival, so the payment has to leave out what was paid before.
    EXPECT_EQ(Playarea::LVL_Earn_Coin, 40) << "the panel shows the whole game";
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 540) << "the three earlier cuts were paid already";
    EXPECT_FALSE(play().LVL_Fail_WatchVideo_BT->interactable());
    // A second paid video changes nothing.
    play().Video_Done_To_Life_Increase();
    frames(1);
    EXPECT_TRUE(active("LVL_Failed_Can_QuickMode"));
    // The flag stays at 1, so the finished game was not revived again.
    EXPECT_EQ(Playarea::CHK_GameOver, 1);
}

TEST_F(PlayareaTest, AGameThatRanOutOfTimeOffersNoVideo) {
    start_level(4);
    press("BT_Info_Dialog_OK");
    // Less than one frame of 1/60 s, so the clock runs out on the next frame, and 3.2 s then
    // covers the panel's wait.
    Playarea::timeLeft = 0.01f;
    seconds(3.2);
    ASSERT_TRUE(active("LVL_Failed_Can_QuickMode"));
    // Running out of time closes the offer even though the revival was never used, unlike a lost
    // kite in quick mode.
    EXPECT_FALSE(play().LVL_Fail_WatchVideo_BT->interactable());
}

TEST_F(PlayareaTest, ARewardedVideoDuringPlayDoesNotTouchTheGame) {
    start_level(3);
    press("BT_Info_Dialog_OK");
    cut_kite();
    // The reward arrives with no game over to undo, so it must neither reset the cut count nor use
    // up the revival.
    play().Video_Done_To_Life_Increase();
    frames(1);
    EXPECT_EQ(Player_Camera::TotalKite_Cutting, 1);
    EXPECT_TRUE(play().LVL_Fail_WatchVideo_BT->interactable()) << "the one revival is still unused";
}
