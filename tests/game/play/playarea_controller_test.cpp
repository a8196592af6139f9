// The play-scene controller: kinds of game, the clock, lives, triggers, pause,
// the re-flying countdown, the back key and the navigation buttons.
#include "game/play/playarea_fixture.h"
#include "platform/input/key.h"
#include "platform/ui/text.h"

namespace {

// Drives a live play scene through the fixture: a test loads a game, writes the fight's outcome
// straight into the static state, advances frames and reads back what is visible, the label texts
// and the saved preferences. That static state outlives a scene, so the fixture resets it around
// each test, and preferences that choose the game must be stored before the load. Level games open
// under an objective dialog that blocks clock and triggers, so most level tests dismiss it first.
// Button presses act at once, but triggers and scene changes need a frame to show. The label
// helper yields an empty string when there is no controller or no timer label.
std::string timer_text() {
    return Playarea::Instance && Playarea::Instance->Timer_TXT
               ? Playarea::Instance->Timer_TXT->text()
               : "";
}

}  // namespace

// ---- the per-frame triggers ----

struct TriggerCase {
    const char* name;
    // Conditions raised together before one frame, so that their priority decides the outcome
    // rather than their order of arrival.
    bool won, lost, timed_out, result;
    // Lives held before the loss: with 2 a lost kite flies again, with 1 the same loss ends the
    // game.
    int lives;
    const char* expected;  // "complete", "respawn", "game over"
};

class PlayareaTriggerTest : public PlayareaTest, public testing::WithParamInterface<TriggerCase> {};

// Which sequence started: game over hides the HUD at once, the countdown shows its
// dialog at once, level complete shows its panel a second later.
TEST_P(PlayareaTriggerTest, AtMostOneSequenceStartsInPriorityOrder) {
    const TriggerCase& c = GetParam();
    start_level(3);
    // While the objective dialog is open no trigger runs, so without this press every row would
    // end as "none".
    press("BT_Info_Dialog_OK");
    // Set after the load, which gives the level its own number of lives.
    play().LVL_MODE_KITE_LIFE = c.lives;
    if (c.won) Player_Camera::TotalKite_Cutting = Player_Camera::Kite_LVL_Target;
    if (c.lost) lose_fight();
    if (c.timed_out) Playarea::timeLeft = 0;
    if (c.result) Playarea::CHK_ShowResult = 1;
    // A single frame lets the controller see all the raised conditions at once.
    frames(1);
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 1);
    // Sampled before the longer wait, because the HUD and the countdown dialog react in the first
    // frame while the level panel is delayed.
    const bool game_over = !active("HUD");
    const bool respawn = active("Respawning_Wait_Dialog");
    // 1.2 s is 72 frames, just past the 1.1 s that the level complete panel waits.
    seconds(1.2);
    const bool complete = active("LVL_Complete_Can");
    const std::string started = complete    ? "complete"
                                : respawn   ? "respawn"
                                : game_over ? "game over"
                                            : "none";
    EXPECT_EQ(started, c.expected);
    // The label above names only the first sequence found, so this sum is what catches two of them
    // starting together: a win that also hid the HUD would give 2.
    EXPECT_EQ(int(complete) + int(respawn) + int(game_over), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, PlayareaTriggerTest,
    testing::Values(TriggerCase{"WonBeatsEverything", true, true, true, true, 2, "complete"},
                    TriggerCase{"LostBeatsTimeOut", false, true, true, true, 2, "respawn"},
                    TriggerCase{"LostWithOneLifeEndsTheGame", false, true, true, false, 1,
                                "game over"},
                    TriggerCase{"TimeOutEndsTheGame", false, false, true, true, 1, "game over"},
                    TriggerCase{"ResultEndsTheGame", false, false, false, true, 1, "game over"}),
    [](const testing::TestParamInfo<TriggerCase>& i) { return std::string(i.param.name); });

// The dialog is left open on purpose, with kites cut and a loss pending. Two seconds would be
// enough for even the delayed level panel to appear if a trigger had slipped through.
TEST_F(PlayareaTest, NothingTriggersWhileADialogIsOpen) {
    start_level(3);
    Player_Camera::TotalKite_Cutting = 3;
    lose_fight();
    seconds(2);
    EXPECT_TRUE(active("Info_Can"));
    EXPECT_FALSE(active("Respawning_Wait_Dialog"));
    EXPECT_TRUE(active("HUD"));
    EXPECT_FALSE(active("LVL_Complete_Can"));
}

// ---- kinds of game ----

TEST_F(PlayareaTest, QuickModeHasOneLifeAndNoClock) {
    start_quick();
    EXPECT_FALSE(active("Info_Can"));
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 0);
    EXPECT_FALSE(active("Timer_Obj_For_LVL"));
    EXPECT_FALSE(active("KiteLife_Obj_For_LVL"));
    EXPECT_FALSE(active("Level_NO_For_LVL"));
    // The text is kept for comparison, since the point is that it does not change, whatever it
    // shows at the start.
    const std::string shown = timer_text();
    seconds(3);
    // Exact equality works here because nothing is subtracted from the value in this mode.
    EXPECT_FLOAT_EQ(Playarea::timeLeft, 130);
    EXPECT_EQ(timer_text(), shown);
    // With a single life the loss skips the re-flying countdown and goes straight to game over,
    // which hides the HUD and the joystick.
    lose_fight();
    frames(1);
    EXPECT_FALSE(active("Respawning_Wait_Dialog"));
    EXPECT_FALSE(active("HUD"));
    EXPECT_FALSE(active("Joystic_Can"));
}

TEST_F(PlayareaTest, TheLevelClockIsFrozenUnderTheObjectiveDialog) {
    start_level(1);
    EXPECT_TRUE(active("Info_Can"));
    EXPECT_EQ(Playarea::CHK_PauseALERT_OPEN, 1);
    EXPECT_FLOAT_EQ(Playarea::timeLeft, 300);
    EXPECT_EQ(Player_Camera::Kite_LVL_Target, 1);
    seconds(3);
    // The clock must still be at its full 300 s, shown as "05:00", after 180 frames under the
    // dialog.
    EXPECT_FLOAT_EQ(Playarea::timeLeft, 300);
    EXPECT_EQ(timer_text(), "05:00");
    press("BT_Info_Dialog_OK");
    EXPECT_FALSE(active("Info_Can"));
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 0);
    seconds(2);
    // 120 frames take 2 s off 300. The tolerance of 0.05 allows about three frames of drift from
    // summed frame times.
    EXPECT_NEAR(Playarea::timeLeft, 298, 0.05);
    // The elapsed time counts up while the remaining time counts down, so the two should still add
    // up to 300.
    EXPECT_NEAR(Playarea::timeCount, 2, 0.05);
    EXPECT_EQ(timer_text(), "04:58");
}

// Level 9 is used because its values differ from one another: 4 kites, 80 s shown as 01:20, and 2
// lives out of 3 icons.
TEST_F(PlayareaTest, TheObjectiveDialogShowsTheLevelsTargetTimeAndLives) {
    start_level(9);
    frames(1);
    EXPECT_EQ(find("LVL_NO_TXT")->get<eng::Text>()->text(), "LEVEL - 9");
    EXPECT_EQ(find("Kite_Target_Info")->get<eng::Text>()->text(), "4 <size=60>Kite Cut</size>");
    EXPECT_EQ(find("Time_Target_Info")->get<eng::Text>()->text(), "01:20 <size=60>min</size>");
    // A fatal check, because the lines below index the three icons and must not run on a shorter
    // list.
    ASSERT_EQ(play().KiteLife_Info_Dialog.size(), 3u);
    EXPECT_EQ(play().KiteLife_Info_Dialog[0]->texture, play().KiteLife_ON);
    EXPECT_EQ(play().KiteLife_Info_Dialog[1]->texture, play().KiteLife_ON);
    EXPECT_EQ(play().KiteLife_Info_Dialog[2]->texture, play().KiteLife_Off);
    EXPECT_EQ(play().Kite_Life_TXT->text(), "2 KITE REMAINING");
}

TEST_F(PlayareaTest, TheNextGameOpensWithTheStrengthsAtRestUnderItsObjective) {
    // The last game ended in a burst of taps: strengths and their peaks are shared
    // by every scene of the run.
    FlyingKite::Val_Dhil = 41.5f;
    FlyingKite::TEMP_Val_Dhil = 31;
    FlyingKite::Val_Khech = 25;
    FlyingKite::TEMP_Val_Khech = 25;
    // Loading replaces the scene but not the static strengths, so the values set above reach the
    // new game unless its start resets them.
    start_level(2);
    ASSERT_TRUE(active("Info_Can"));
    EXPECT_FLOAT_EQ(FlyingKite::Val_Dhil, 10);
    EXPECT_FLOAT_EQ(FlyingKite::Val_Khech, 10);
    EXPECT_FLOAT_EQ(FlyingKite::TEMP_Val_Dhil, 0);
    EXPECT_FLOAT_EQ(FlyingKite::TEMP_Val_Khech, 0);
    // The labels read 0 like the cleared peaks, although the strengths themselves rest at 10.
    EXPECT_EQ(find("SwipeUP_Speed_TXT")->get<eng::Text>()->text(), "0");
    EXPECT_EQ(find("SwipeDown_Speed_TXT")->get<eng::Text>()->text(), "0");
}

TEST_F(PlayareaTest, TheClockStopsAtZeroAndEndsTheGameOnce) {
    start_level(5);
    press("BT_Info_Dialog_OK");
    // One cut gives the game over something to pay, which makes a second payment visible in the
    // coin total.
    Player_Camera::TotalKite_Cutting = 1;
    seconds(41);
    EXPECT_EQ(timer_text(), "00:00");
    EXPECT_FALSE(active("HUD"));
    // The clock stays at zero for these 600 frames, so an end that could start again would have
    // time to do so.
    seconds(10);
    EXPECT_TRUE(active("LVL_Failed_Can_QuickMode"));
    // 500 coins from the fixture plus 10 for the one cut. A repeated game over would pay more.
    EXPECT_EQ(store.get_int(keys::TOTAL_COIN), 510);
}

// ---- lives and the re-flying countdown ----

TEST_F(PlayareaTest, ALostKiteWithLivesLeftFliesAgainAfterFourSeconds) {
    start_level(8);
    press("BT_Info_Dialog_OK");
    ASSERT_EQ(play().LVL_MODE_KITE_LIFE, 2);
    // Taken before the loss, to show later that the countdown cost no playing time.
    const float clock = Playarea::timeLeft;
    lose_fight();
    frames(1);
    EXPECT_TRUE(active("Respawning_Wait_Dialog"));
    // The life is taken when the countdown starts, not when it ends.
    EXPECT_EQ(play().LVL_MODE_KITE_LIFE, 1);
    EXPECT_EQ(Player_Camera::Offline_AI_score, 1);
    // The lives are drawn before the triggers run, so the HUD shows the loss a frame later.
    EXPECT_EQ(play().Kite_Life_TXT->text(), "2 KITE REMAINING");
    frames(1);
    EXPECT_EQ(play().Kite_Life_TXT->text(), "1 KITE REMAINING");
    EXPECT_EQ(play().KiteLife[1]->texture, play().KiteLife_Off);
    // The number is read before each one-second step, so 4 is checked right after the start and 1
    // in the last second. The four steps bring the countdown to its end.
    for (int n : {4, 3, 2, 1}) {
        EXPECT_EQ(play().Respawning_info_TXT->text(),
                  "<size=50>RE-FLYING IN</size> " + std::to_string(n) + " SECONDS");
        seconds(1);
    }
    EXPECT_FALSE(active("Respawning_Wait_Dialog"));
    // The revival has to undo all three marks of a lost fight: the game-over flag, the empty
    // health and the cut kite. If the flag stayed at 1, the next frame would count another loss.
    EXPECT_EQ(Playarea::CHK_GameOver, 0);
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 0);
    EXPECT_FLOAT_EQ(Player_Camera::Health, 100);
    EXPECT_EQ(FlyingKite::KitePatch, 0);
    // Put back at its launch point a moment ago, and drifting out from there.
    EXPECT_LT(Player_Camera::instance->LookObj->position().length(), 0.5f);
    // The clock did not run during the countdown.
    EXPECT_NEAR(Playarea::timeLeft, clock, 0.05);
}

TEST_F(PlayareaTest, APauseOverTheCountdownCostsNoSecondLife) {
    start_level(12);
    press("BT_Info_Dialog_OK");
    ASSERT_EQ(play().LVL_MODE_KITE_LIFE, 3);
    lose_fight();
    frames(1);
    // The menu opens and closes without a frame in between, while the game-over flag is still 1
    // from the loss.
    press("BT_Pause");
    press("BT_Resume");
    frames(2);
    // If resume had lifted the countdown's block, these two frames would have seen the loss again
    // and taken the lives from 2 to 1.
    EXPECT_EQ(play().LVL_MODE_KITE_LIFE, 2);
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 1);
    // Longer than the 4 s countdown, so the kite has been revived by the time the lives are read
    // again.
    seconds(4.5);
    EXPECT_EQ(play().LVL_MODE_KITE_LIFE, 2);
    EXPECT_EQ(Playarea::CHK_GameOver, 0);
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 0);
}

// The countdown runs out while the pause menu is open: the menu keeps its block
// (in the AI room, which a pause never blocks, none is left), and resume lets the
// revived kite fly instead of putting back the countdown's block for good.
struct CountdownUnderPauseCase {
    const char* name;
    bool ai_room;
    int alert_while_paused;  // CHK_ALERT_OPEN once the countdown has ended
};

class CountdownUnderPause : public PlayareaTest,
                            public testing::WithParamInterface<CountdownUnderPauseCase> {};

TEST_P(CountdownUnderPause, ResumeLetsTheRevivedKiteFly) {
    if (GetParam().ai_room) {
        // The AI room opens without an objective dialog, so there is nothing to dismiss on this
        // path.
        start_ai_room();
    } else {
        start_level(8);
        press("BT_Info_Dialog_OK");
    }
    lose_fight();
    frames(1);
    ASSERT_TRUE(active("Respawning_Wait_Dialog"));
    seconds(1);
    press("BT_Pause");
    // One second before the pause and 3.5 s under it make 4.5 s, so the 4 s countdown ends while
    // the menu is still open.
    seconds(3.5);
    ASSERT_FALSE(active("Respawning_Wait_Dialog"));
    EXPECT_EQ(Playarea::CHK_GameOver, 0);
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, GetParam().alert_while_paused);
    // Read just before resume, because the AI room's clock has been running under the menu while
    // the level's has stood still.
    const float clock = Playarea::timeLeft;
    press("BT_Resume");
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 0);
    EXPECT_EQ(Playarea::CHK_PauseALERT_OPEN, 0);
    seconds(1);
    EXPECT_NEAR(Playarea::timeLeft, clock - 1, 0.05) << "the clock runs again";
    // The triggers are live again: a second loss starts its sequence.
    lose_fight();
    frames(1);
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 1);
}

INSTANTIATE_TEST_SUITE_P(Games, CountdownUnderPause,
                         testing::Values(CountdownUnderPauseCase{"LevelMode", false, 1},
                                         CountdownUnderPauseCase{"AiRoom", true, 0}),
                         [](const testing::TestParamInfo<CountdownUnderPauseCase>& i) {
                             return std::string(i.param.name);
                         });

// ---- pause and the back key ----

TEST_F(PlayareaTest, ThePauseMenuStopsTheLevelClockUntilResume) {
    start_level(2);
    press("BT_Info_Dialog_OK");
    seconds(1);
    press("BT_Pause");
    EXPECT_TRUE(active("Pause_Can"));
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 1);
    EXPECT_EQ(Playarea::CHK_PauseALERT_OPEN, 1);
    const float t = Playarea::timeLeft;
    seconds(3);
    // The value must be exactly the one at the pause, not merely close, since no frame may
    // subtract from it.
    EXPECT_FLOAT_EQ(Playarea::timeLeft, t);
    press("BT_Resume");
    EXPECT_FALSE(active("Pause_Can"));
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 0);
    EXPECT_EQ(Playarea::CHK_PauseALERT_OPEN, 0);
    seconds(1);
    EXPECT_NEAR(Playarea::timeLeft, t - 1, 0.05);
}

TEST_F(PlayareaTest, TheBackKeyOpensThePauseMenuOnlyWhileNothingElseIsOpen) {
    start_level(2);
    input->press_key(eng::Key::Escape);
    frames(1);
    // The key is let go and a frame run before the next press, so each attempt starts with the key
    // up.
    input->release_key(eng::Key::Escape);
    frames(1);
    EXPECT_FALSE(active("Pause_Can")) << "the objective dialog holds the back key";
    press("BT_Info_Dialog_OK");
    input->press_key(eng::Key::Escape);
    frames(1);
    input->release_key(eng::Key::Escape);
    frames(1);
    EXPECT_TRUE(active("Pause_Can"));
    // Set while the menu is still up. No frame runs until the key is pressed again, so the first
    // frame that sees the result also sees the key.
    Playarea::CHK_ShowResult = 1;
    press("BT_Resume");
    input->press_key(eng::Key::Escape);
    frames(1);
    EXPECT_FALSE(active("Pause_Can")) << "a room result holds the back key";
}

TEST_F(PlayareaTest, TheAiRoomClockRunsThroughAPauseAndACountdown) {
    start_ai_room();
    EXPECT_NEAR(Playarea::timeLeft, 120, 0.05);
    // Lives are plentiful here, so losses do not end the game; the clock does.
    EXPECT_EQ(play().LVL_MODE_KITE_LIFE, 100);
    EXPECT_TRUE(active("Timer_Obj_For_LVL"));
    press("BT_Pause");
    // Unlike in a level, the pause leaves the block at 0, which is why the clock goes on.
    EXPECT_EQ(Playarea::CHK_ALERT_OPEN, 0);
    seconds(2);
    EXPECT_NEAR(Playarea::timeLeft, 118, 0.05);
    press("BT_Resume");
    lose_fight();
    frames(1);
    EXPECT_TRUE(active("Respawning_Wait_Dialog"));
    EXPECT_EQ(Player_Camera::Offline_AI_score, 1);
    seconds(2);
    // Two seconds under the menu and two under the countdown take 120 down to about 116. The wider
    // tolerance covers the single frames run in between.
    EXPECT_NEAR(Playarea::timeLeft, 116, 0.1);
}

// ---- navigation ----

struct NextCase {
    const char* name;
    // The last two are the stored "already rated" mark and the count that makes the prompt due,
    // both as they stand before BT_Next.
    int mode, lvl, rate_click, rate_alert;
    const char* scene;  // where BT_Next leads ("" stays, the rating prompt opens)
    int lvl_after, rate_alert_after;
};

class PlayareaNextTest : public PlayareaTest, public testing::WithParamInterface<NextCase> {};

TEST_P(PlayareaNextTest, NextLeadsOnOrHomeOrToTheRatingPrompt) {
    const NextCase& c = GetParam();
    store.set_int(keys::RATE_CLICK, c.rate_click);
    store.set_int(keys::RATE_ALERT_OPEN, c.rate_alert);
    if (c.mode == 2) {
        start_level(c.lvl);
    } else {
        // Stored although quick mode plays no level, to show that BT_Next leaves the level number
        // alone there.
        store.set_int(keys::LVL_NO, c.lvl);
        start_quick();
    }
    // Called directly, as no level has been completed and the fixture can only press a button on
    // an active object.
    play().BT_Next();
    frames(1);
    EXPECT_EQ(scene(), *c.scene ? c.scene : "Test_Play");
    if (!*c.scene) {
        EXPECT_TRUE(active("RateUS_Can"));
    }
    EXPECT_EQ(store.get_int(keys::LVL_NO), c.lvl_after);
    EXPECT_EQ(store.get_int(keys::RATE_ALERT_OPEN), c.rate_alert_after);
}

// The prompt comes before any move: at a count of 3 and not yet rated, level 3 stays 3 and the
// count drops to 0, even after level 15. A count of 5 does not bring it up once the player has
// rated, or in quick mode. Otherwise the level number goes up by one until 15, which leads home.
INSTANTIATE_TEST_SUITE_P(
    Next, PlayareaNextTest,
    testing::Values(NextCase{"NextLevel", 2, 3, 0, 1, "Loading", 4, 1},
                    NextCase{"Level14ToLevel15", 2, 14, 0, 0, "Loading", 15, 0},
                    NextCase{"AfterLevel15GoesHome", 2, 15, 0, 0, "HomeScreen", 15, 0},
                    NextCase{"RatingPromptDue", 2, 3, 0, 3, "", 3, 0},
                    NextCase{"RatingPromptDueAfterLevel15", 2, 15, 0, 3, "", 15, 0},
                    NextCase{"RatedAlreadyNoPrompt", 2, 3, 1, 5, "Loading", 4, 5},
                    NextCase{"QuickModeGoesHome", 1, 3, 0, 5, "HomeScreen", 3, 5}),
    [](const testing::TestParamInfo<NextCase>& i) { return std::string(i.param.name); });

TEST_F(PlayareaTest, HomeRecordsTheScoresOfAnUnfinishedGame) {
    store.set_int(keys::Mode_1_HighScore, 2);
    store.set_int(keys::TEMP_WEEKLY_HighScore, 10);
    start_quick();
    Player_Camera::TotalKite_Cutting = 4;
    press("BT_Pause");
    press("BT_Home");
    frames(1);
    EXPECT_EQ(scene(), "Loading");
    EXPECT_EQ(store.get_int(keys::CHK_HOME), 1);
    EXPECT_EQ(store.get_int(keys::CALL_ADS_AT_HOME), 1);
    // 4 cuts beat the stored best of 2 and become the first daily score. The weekly score adds
    // them to the 10 carried over, giving 14.
    EXPECT_EQ(store.get_int(keys::Mode_1_HighScore), 4);
    EXPECT_EQ(store.get_int(keys::DAILY_HighScore), 4);
    EXPECT_EQ(store.get_int(keys::WEEKLY_HighScore), 14);
}

TEST_F(PlayareaTest, HomeAfterALostKiteLeavesTheScoresToTheGameOver) {
    start_quick();
    Player_Camera::TotalKite_Cutting = 4;
    // No frame runs after this, so the game-over sequence has not started and a score found in the
    // store could only come from BT_Home.
    Playarea::CHK_GameOver = 1;
    play().BT_Home();
    EXPECT_EQ(store.get_int(keys::Mode_1_HighScore), 0);
    EXPECT_EQ(store.get_int(keys::CHK_HOME), 1);
}

TEST_F(PlayareaTest, RestartAndLevelSelectGoThroughTheRouter) {
    start_quick();
    play().BT_Home_LevelSelect_Screen();
    EXPECT_EQ(store.get_int(keys::CHK_HOME_LVL_SELECT_OPEN), 1);
    EXPECT_EQ(store.get_int(keys::CHK_HOME), 1);
    frames(1);
    EXPECT_EQ(scene(), "Loading");
    // A fresh game is needed, since the call above has already left the play scene.
    start_quick();
    play().BT_Home_ModeSelect();
    play().BT_Home_PlayerSearching();
    frames(1);
    EXPECT_EQ(scene(), "Test_Play") << "these two only leave a wish for the home scene";
    EXPECT_EQ(store.get_int(keys::CHK_HOME_ModeSelect), 1);
    EXPECT_EQ(store.get_int(keys::CHK_HOME_PlayerSearching), 1);
    press("BT_Pause");
    press("BT_Restart");
    frames(1);
    EXPECT_EQ(scene(), "Loading");
}

TEST_F(PlayareaTest, TheFirstPlayShowsTheTutorialOnce) {
    // Overrides the fixture's 100, which marks a player who has already seen the tutorial.
    store.set_int(keys::FirstTime_Tutorial_Open, 0);
    start_quick();
    EXPECT_TRUE(active("Tutorial_Obj"));
    // Marked as seen when it is shown, not when it is dismissed, so the second game below opens
    // without it.
    EXPECT_EQ(store.get_int(keys::FirstTime_Tutorial_Open), 100);
    press("BT_Tutorial_OK");
    EXPECT_FALSE(active("Tutorial_Obj"));
    start_quick();
    EXPECT_FALSE(active("Tutorial_Obj"));
}

TEST_F(PlayareaTest, TheHowToFlyCardWaitsThroughAnOnlineMatchForTheFirstGameOfHisOwn) {
    struct Kind {
        const char* name;
        int mode, online, ai_room;
        bool card;
    };
    const Kind kinds[] = {
        {"level", 2, 0, 0, true},
        {"quick", 1, 0, 0, true},
        {"AI room", 1, 0, 1, true},
        {"online match", 1, 1, 0, false},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        // Cleared in every round, because a round that shows the card stores 100 and would hide it
        // from the next.
        store.set_int(keys::FirstTime_Tutorial_Open, 0);
        store.set_int(keys::MODE_SELECT, k.mode);
        store.set_int(keys::ONLINE_MODE, k.online);
        store.set_int(keys::OFFLINE_ROOM_JOIN, k.ai_room);
        // Loaded directly, since the start helpers write their own mode and would not cover the
        // online match.
        load();
        frames(1);
        EXPECT_EQ(active("Tutorial_Obj"), k.card);
        // The online match must leave the mark at 0, otherwise the card would be used up without
        // being shown.
        EXPECT_EQ(store.get_int(keys::FirstTime_Tutorial_Open), k.card ? 100 : 0);
    }
    // After the online match, the first level still teaches him to fly.
    store.set_int(keys::ONLINE_MODE, 0);
    start_level(1);
    EXPECT_TRUE(active("Tutorial_Obj"));
}
