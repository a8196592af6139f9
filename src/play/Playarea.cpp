#include "play/Playarea.h"

#include "flight/Player_Camera.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/closable_panel.h"
#include "platform/ui/image.h"
#include "play/AllButtons.h"
#include "play/High_Score.h"
#include "play/play_ads.h"
#include "presentation/Sound_Manager.h"
#include "state/PrefKeys.h"
#include "state/flight_values.h"
#include "state/online_match_state.h"

Playarea* Playarea::Instance = nullptr;

namespace {

int stored(const char* key) {
    return eng::prefs().get_int(key);
}

void load(const char* scene) {
    if (eng::Engine* e = eng::Engine::current()) e->load_scene(scene);
}

}  // namespace

bool Playarea::level_mode() const {
    return stored(keys::MODE_SELECT) == 2;
}
bool Playarea::ai_room() const {
    return stored(keys::OFFLINE_ROOM_JOIN) == 1;
}
bool Playarea::quick_mode() const {
    return stored(keys::MODE_SELECT) == 1 && stored(keys::ONLINE_MODE) != 1 && !ai_room();
}
bool Playarea::online_room() const {
    return stored(keys::ONLINE_MODE) == 1 && !ai_room();
}

void Playarea::show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}

// ---- creation and game start ----

void Playarea::on_created() {
    Instance = this;
    revival_ = play_ads::Register_Revival([this] { Video_Done_To_Life_Increase(); });
    // The back key that opened the pause menu closes it again, as its resume button does.
    if (Pause_Can && !Pause_Can->get<eng::ClosablePanel>())
        Pause_Can->add<eng::ClosablePanel>([this] { BT_Resume(); });
    // The layout editor's copies read their stored places when they are created, and
    // the layout manager then moves the real controls there: both must happen before
    // the first game frame, though the editor stays closed.
    if (Control_POS_Change_Can) {
        Control_POS_Change_Can->set_active(true);
        Control_POS_Change_Can->set_active(false);
    }
}

void Playarea::on_destroyed() {
    if (Instance == this) Instance = nullptr;
    revival_.Release();
}

void Playarea::on_start() {
    eng::PrefStore& p = eng::prefs();
    if (eng::Engine* e = eng::Engine::current()) e->time().set_time_scale(1);
    p.set_int(keys::ONETIME_GAME_OPEN_MOREGAME, 1);
    play_ads::HideBanner_ADS();
    if (sceenShotImage) show(&sceenShotImage->object(), false);
    show(PlayAgain_Button, false);
    show(PlayWithOther_Button, false);
    CHK_GameOver = CHK_ShowResult = 0;
    Paid_Kite_Cutting = 0;
    // The strengths are shared by every scene of the run: without this the last game's
    // taps (and the HUD's peak figures) would greet the next one under its objective.
    FlightValues::rest_strengths();

    // The how-to-fly card holds the player's first game of his own. An online match runs on
    // for both players whatever one of them reads, so there the card stays unshown and unspent
    // until his first single-player game.
    if (!online_room() && p.get_int(keys::FirstTime_Tutorial_Open) == 0) {
        p.set_int(keys::FirstTime_Tutorial_Open, 100);
        show(Tutorial_Obj, true);
        if (AllButtons::Instance) AllButtons::Instance->ResetPosition();
    }
    CheckSound_Music();

    if (p.get_int(keys::MODE_SELECT) == 1) {
        // Quick mode and both rooms: no objective, no level HUD.
        show(Info_Can, false);
        CHK_ALERT_OPEN = CHK_PauseALERT_OPEN = 0;
        show(Timer_Obj_For_LVL, false);
        show(KiteLife_Obj_For_LVL, false);
        show(Level_NO_For_LVL, false);
        if (p.get_int(keys::ONLINE_MODE) != 1 && !ai_room()) play_ads::ShowInterstitial();
        play_ads::HideBanner_ADS();
    } else {
        // Level mode: the objective dialog holds the game until it is closed.
        CHK_ALERT_OPEN = CHK_PauseALERT_OPEN = 1;
        show(Info_Can, true);
        show(Timer_Obj_For_LVL, true);
        show(KiteLife_Obj_For_LVL, true);
        show(Level_NO_For_LVL, true);
        play_ads::ShowInterstitial();
        play_ads::Show_Banner_ADS();
        if (p.get_int(keys::MUSIC) == 0 && Sound_Manager::instance)
            Sound_Manager::instance->Objective_Dialog_Music_Play();
    }

    LVL_Earn_Coin = 0;
    timeLeft = kDefaultClock;
    timeCount = 0;
    if (level_mode()) eng::start_sequence(*this, Delay_LVL_Target_Set());

    if (!QuickMode_LVL_Obj.empty()) {
        int pick = eng::random().range(0, static_cast<int>(QuickMode_LVL_Obj.size()));
        show(QuickMode_LVL_Obj[static_cast<size_t>(pick)], true);
    }
    if (ai_room()) {
        timeLeft = kRoomClock;
        LVL_MODE_KITE_LIFE = kRoomLives;
        show(Timer_Obj_For_LVL, true);
    }
}

// ---- every frame ----

void Playarea::on_frame() {
    // The back key opens the pause menu while nothing else holds the screen.
    if (eng::input().key_down(eng::Key::Escape) && !(Pause_Can && Pause_Can->active_self()) &&
        CHK_PauseALERT_OPEN == 0 && CHK_ShowResult == 0 && timeLeft > 0) {
        BT_Pause();
        play_ads::Hide_Native_ADS();
    }
    run_clock();
    if (level_mode()) show_lives();
    run_triggers();
}

// Each trigger sets CHK_ALERT_OPEN before its sequence starts, so at most one
// sequence starts per frame, in this order of priority.
void Playarea::run_triggers() {
    if (level_mode() && CHK_ALERT_OPEN == 0 &&
        Player_Camera::TotalKite_Cutting >= Player_Camera::Kite_LVL_Target) {
        CHK_ALERT_OPEN = 1;
        eng::start_sequence(*this, LVL_Complete());
    }
    if (CHK_ALERT_OPEN == 0 && CHK_GameOver == 1) {
        CHK_ALERT_OPEN = 1;
        if (LVL_MODE_KITE_LIFE > 1) {
            Respan_Delay_TIME = kRespawnSeconds;
            show(Respawning_Wait_Dialog, true);
            LVL_MODE_KITE_LIFE -= 1;
            Player_Camera::Offline_AI_score += 1;
            eng::start_sequence(*this, WaitFor_Life());
        } else {
            game_over_seq_ = eng::start_sequence(*this, GameOver());
        }
    }
    if ((level_mode() || ai_room()) && CHK_ALERT_OPEN == 0 && timeLeft <= 0) {
        CHK_ALERT_OPEN = 1;
        game_over_seq_ = eng::start_sequence(*this, GameOver());
    }
    if (CHK_ALERT_OPEN == 0 && CHK_ShowResult == 1) {
        CHK_ALERT_OPEN = 1;
        game_over_seq_ = eng::start_sequence(*this, GameOver());
    }
}

// ---- navigation ----

void Playarea::BT_Restart() {
    load("Loading");
}

void Playarea::BT_Home() {
    eng::PrefStore& p = eng::prefs();
    p.set_int(keys::CHK_HOME, 1);
    // The change takes effect after this handler, so the steps below still run.
    load("Loading");
    p.set_int(keys::CALL_ADS_AT_HOME, 1);
    // Out of the room, with the local player's kite, through the match's controller.
    if ((p.get_int(keys::ONLINE_MODE) == 1 || p.get_int(keys::OFFLINE_ROOM_JOIN) == 1) &&
        MatchState::current)
        MatchState::current->Leave_Match();
    if (CHK_GameOver == 0) Record_High_Scores(Player_Camera::TotalKite_Cutting);
}

void Playarea::BT_Home_LevelSelect_Screen() {
    eng::prefs().set_int(keys::CHK_HOME, 1);
    eng::prefs().set_int(keys::CHK_HOME_LVL_SELECT_OPEN, 1);
    load("Loading");
}

void Playarea::BT_Home_ModeSelect() {
    eng::prefs().set_int(keys::CHK_HOME_ModeSelect, 1);
}

void Playarea::BT_Home_PlayerSearching() {
    eng::prefs().set_int(keys::CHK_HOME_PlayerSearching, 1);
}

void Playarea::BT_Next() {
    eng::PrefStore& p = eng::prefs();
    if (p.get_int(keys::MODE_SELECT) != 1) {
        if (p.get_int(keys::RATE_CLICK) == 0 && p.get_int(keys::RATE_ALERT_OPEN) > 2) {
            p.set_int(keys::RATE_ALERT_OPEN, 0);
            show(RateUS_Can, true);
            return;
        }
        int lvl = p.get_int(keys::LVL_NO);
        if (lvl <= 14) {
            p.set_int(keys::LVL_NO, lvl + 1);
            load("Loading");
            return;
        }
    }
    load("HomeScreen");
}

void Playarea::Quit() {
    BT_ButtonSound();
    if (eng::Engine* e = eng::Engine::current()) e->request_quit();
}

void Playarea::BT_ButtonSound() {
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
}

void Playarea::Reward_Collect_Sound() {
    if (Sound_Manager::instance) Sound_Manager::instance->BT_BUY_CLICK_Sound();
}

void Playarea::ADS_Banner_Show() {
    play_ads::Show_Banner_ADS();
}

void Playarea::Change_Control_Position() {
    show(Control_POS_Change_Can, true);
    play_ads::HideBanner_ADS();
}

void Playarea::HideProgressDialog() {
    play_ads::Hide_Platform_Progress_Dialog();
}
