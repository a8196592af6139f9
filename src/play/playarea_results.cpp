// Playarea: what a level asks, and how a game ends — level complete, game over,
// coins, unlocks, the rating counter, high scores and the revival by rewarded video.
#include <cmath>

#include "flight/Player_Camera.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "play/High_Score.h"
#include "play/Level_Table.h"
#include "play/Offline_Room_Manager.h"
#include "play/OrbitAroundCamera.h"
#include "play/Playarea.h"
#include "play/play_ads.h"
#include "presentation/Sound_Manager.h"
#include "state/PrefKeys.h"

namespace {

Sound_Manager* sound() {
    return Sound_Manager::instance;
}

// The result camera takes over the view from the player's camera, starting where
// the player stands, so that its move begins from the picture the player last saw.
void start_result_camera(eng::Object* cam) {
    if (!cam || cam->active_self()) return;
    if (Player_Camera* pc = Player_Camera::instance) {
        cam->set_position(pc->object().position());
        cam->set_rotation(pc->object().rotation());
    }
    cam->set_active(true);
}

}  // namespace

eng::Task Playarea::Delay_LVL_Target_Set() {
    // The player's camera sets its own target when its scene starts; this comes after.
    co_await eng::wait(0.1);
    const Level_Target t = Level_Table(eng::prefs().get_int(keys::LVL_NO));
    timeLeft = t.time;
    Player_Camera::Kite_LVL_Target = t.kites;
    LVL_MODE_KITE_LIFE = t.lives;
    minutes = std::floor(timeLeft / 60);
    seconds = std::fmod(timeLeft, 60.0f);
}

int Playarea::Pay_Game_Coins() {
    // The panel shows what the whole game earned; the balance receives only the cuts
    // not paid yet, since a revived game ends a second time with its earlier cuts.
    LVL_Earn_Coin = kCoinsPerCut * Player_Camera::TotalKite_Cutting;
    const int unpaid = Player_Camera::TotalKite_Cutting - Paid_Kite_Cutting;
    if (unpaid <= 0) return 0;
    eng::PrefStore& p = eng::prefs();
    p.set_int(keys::TOTAL_COIN, p.get_int(keys::TOTAL_COIN) + kCoinsPerCut * unpaid);
    Paid_Kite_Cutting = Player_Camera::TotalKite_Cutting;
    return kCoinsPerCut * unpaid;
}

eng::Task Playarea::LVL_Complete() {
    eng::PrefStore& p = eng::prefs();
    co_await eng::wait(1);

    if (sound()) sound()->LVL_Complete_Sound();
    Silence_Music_For_Result();
    co_await eng::wait(0.1);

    show(LVL_Complete_Can, true);
    play_ads::Show_Banner_ADS();
    Pay_Game_Coins();
    const int lvl = p.get_int(keys::LVL_NO);
    // Replaying an older level unlocks nothing.
    if (lvl >= p.get_int(keys::LVL_COMPLETED))
        p.set_int(keys::LVL_COMPLETED, p.get_int(keys::LVL_COMPLETED) + 1);
    p.set_int(keys::RATE_ALERT_OPEN, p.get_int(keys::RATE_ALERT_OPEN) + 1);
    play_ads::Show_Native_ADS_AllDialog();
    start_result_camera(Gameover_Camera_Obj);
    if (Gameover_Camera_Obj)
        if (auto* orbit = Gameover_Camera_Obj->get<OrbitAroundCamera>())
            orbit->LVL_Complete_Cam_Value();
    co_await eng::wait(0.5);

    if (lvl <= 14) show(Reward_Collect_Can, true);
    co_await eng::wait(1);

    if (lvl > 1) play_ads::ShowInterstitial();
    co_await eng::wait(3);

    if (p.get_int(keys::MUSIC) == 0 && sound()) sound()->BG_Play();
}

eng::Task Playarea::GameOver() {
    eng::PrefStore& p = eng::prefs();
    show(Playarea_Can, false);
    show(Joystic_Can, false);
    start_result_camera(Gameover_Camera_Obj);
    // A kite lost to a cut can be flown again by a video; a game that ran out of time
    // (or an online result) cannot go on, so no video is offered for it.
    const bool kite_lost = CHK_GameOver == 1;
    co_await eng::wait(1);

    if (sound()) sound()->GameOver_Sound();
    Silence_Music_For_Result();
    co_await eng::wait(2);

    if (ai_room() && Offline_Room_Manager::instance)
        Offline_Room_Manager::instance->ShowEndScoreBoard();
    Record_High_Scores(Player_Camera::TotalKite_Cutting);
    Pay_Game_Coins();
    if (LVL_Fail_WatchVideo_BT && !kite_lost) LVL_Fail_WatchVideo_BT->set_interactable(false);
    show(LVL_Failed_Can_QuickMode, true);
    play_ads::Show_Banner_ADS();
    co_await eng::wait(0.5);

    if (Gameover_Camera_Obj)
        if (auto* orbit = Gameover_Camera_Obj->get<OrbitAroundCamera>()) orbit->set_enabled(false);
    co_await eng::wait(1.5);

    if (!(p.get_int(keys::MODE_SELECT) == 2 && p.get_int(keys::LVL_NO) <= 1))
        play_ads::ShowInterstitial();
    show(PlayAgain_Button, true);
    show(PlayWithOther_Button, true);
    co_await eng::wait(2);

    if (p.get_int(keys::MUSIC) == 0 && sound()) sound()->BG_Play();
    game_over_seq_ = 0;
}

void Playarea::BT_WatchVideo_To_Life() {
    play_ads::ShowRewardedVideo();
}

void Playarea::Video_Done_To_Life_Increase() {
    // Only a lost kite flies again, and once per game: a second paid video (the button
    // is already off) changes nothing.
    if (CHK_GameOver != 1) return;
    if (LVL_Fail_WatchVideo_BT && !LVL_Fail_WatchVideo_BT->interactable()) return;
    // The rest of the game-over sequence belongs to the result screen being left: its
    // interstitial and menu music must not play over the revived game.
    if (game_over_seq_) eng::stop_sequence(game_over_seq_);
    game_over_seq_ = 0;
    if (Gameover_Camera_Obj) {
        if (auto* orbit = Gameover_Camera_Obj->get<OrbitAroundCamera>()) orbit->set_enabled(true);
        Gameover_Camera_Obj->set_active(false);
    }

    show(Playarea_Can, true);
    show(Joystic_Can, true);
    show(LVL_Failed_Can_QuickMode, false);
    CheckSound_Music();

    // The same cut count, clock and lives go on.
    KiteLife_Increase();

    play_ads::Hide_Native_ADS();
    play_ads::Second_HideProgressDialog();
    play_ads::Hide_Platform_Progress_Dialog();
    play_ads::HideBanner_ADS();
    if (LVL_Fail_WatchVideo_BT) LVL_Fail_WatchVideo_BT->set_interactable(false);
}
