#include "home/HomeScreen.h"

#include <iostream>

#include "ads/ADS_Manager.h"
#include "ads/SecondAdsManager.h"
#include "flight/Player_Camera.h"
#include "home/AutoScrolling.h"
#include "online/LobbyManager.h"
#include "platform/core/engine.h"
#include "platform/device/progress_dialog.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "state/Daily_Rollover.h"
#include "state/PrefKeys.h"
#include "state/Store_Procedures.h"

HomeScreen* HomeScreen::instance = nullptr;

namespace {

// Left offsets of the level strip for levels 1..15: two levels fit before it moves,
// then each level moves it by one button's pitch, and the last stops at its end.
constexpr float kLevelTargets[15] = {0,     0,     -600,  -1200, -1800, -2400, -3000, -3600,
                                     -4200, -4800, -5400, -6000, -6600, -7200, -7233};

void show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}

// Today on the game's clock (tests and scripts move it).
Calendar_Day today() {
    eng::LocalDateTime now = eng::local_now();
    return {now.year, now.month, now.day};
}

}  // namespace

float HomeScreen::Level_Scroll_Target(int n) {
    return n >= 1 && n <= 15 ? kLevelTargets[n - 1] : 0.0f;
}

void HomeScreen::on_created() {
    instance = this;
    reward_hand_back_ = Video_Reward_Hand_Back::Register_Home([this] { FB_Reward_Call(); });
}

void HomeScreen::on_destroyed() {
    reward_hand_back_.Release();
    if (instance == this) instance = nullptr;
}

void HomeScreen::on_start() {
    eng::PrefStore& p = eng::prefs();
    eng::Engine* e = eng::Engine::current();
    // Panels made by the builders that run after this screen's are found by name.
    eng::Scene* s = object().scene();
    for (auto [field, name] : {std::pair{&KiteSelect_Can, "KiteSelect_Can"},
                               {&Login_EnterName_Can, "Login_EnterName_Can"},
                               {&Login_Selection_Can, "Login_Selection_Can"},
                               {&LostAllData_Can, "LostAllData_Can"}})
        if (!*field && s) *field = s->find_any(name);

    // A menu never runs slowed down, and no spinner is left from the last scene.
    if (e) e->time().set_time_scale(1);
    eng::ProgressDialog::hide();

    // Every arrival asks for one interstitial: a play scene's request at once.
    if (p.get_int(keys::CALL_ADS_AT_HOME) == 1) {
        p.set_int(keys::CALL_ADS_AT_HOME, 0);
        ADS_Show_Int();
    } else {
        eng::start_sequence(*this, Wait_ADS_Show_Int());
    }

    // The one-time rate and share rewards count as paid.
    Home_Start_Reward_Markers(p);
    if (p.get_int(keys::RATE_REWARD_ONETIME) != 0) {
        if (RateUS_Info_TXT) RateUS_Info_TXT->set_text("HEY, ENJOYING KITE GAME? \n RATE US");
        show(Setting_RATEUS_BT_Freecoin, false);
    } else {
        show(Setting_RATEUS_BT_Freecoin, true);
    }

    // First-run defaults, then the second defaults. The restore half of the old
    // save's migration needs the values the chat-status behaviour captured; this game
    // has no such behaviour, so there is nothing to restore.
    First_Run_Defaults(p);
    Second_Defaults(p);

    // No room is pending, and the country choice counts as made.
    Home_Start_Mode_Writes(p);
    if (p.get_int(keys::FIRST_TIME_SELECT_COUNTRY) != 0) {
        show(HomeScreen_Can, true);
        show(FirstTime_Country_Can, false);
        if (SecondAdsManager::instance) SecondAdsManager::instance->Show_Native_ADS_HomeScreen();
        ADS_Banner_Show();
    } else {
        show(FirstTime_Country_Can, true);
    }

    // A player without a name is asked for one.
    if (p.get_int(keys::MULTIPLAYER_FIRSTTIME_NAME_ENTER_NEW) == 0) {
        show(Login_EnterName_Can, true);
        show(Login_Selection_Can, true);
        if (LobbyManager::Instance)
            LobbyManager::Instance->BT_Avtar_Index_SET(p.get_int(keys::Selected_Avtar_ID));
    }

    // Level buttons and the best-score badge.
    Refresh_Level_Buttons();

    // A new day: one free spin, the day's best cleared.
    Calendar_Day day = today();
    Current_Day = Day_Name(day);
    Accept_Day = p.get_string(keys::ACCEPT_DAY);
    std::clog << "Current Day : " << Current_Day << "\n";
    if (Daily_Rollover(p, day) && Weekday(day) == 0)
        std::clog << "Current Day 1 : " << Current_Day << "\n";

    // The themed elements took their look when the scene was built, before a fresh
    // install's defaults above gave it a country: they look again now, or a first start
    // would wear the second country's colours.
    Show_Country_Ticks();
    Reapply_Country_Look();

    // After a few levels, ask once more for a rating.
    if (p.get_int(keys::RATE_CLICK) == 0 && p.get_int(keys::RATE_ALERT_OPEN) >= 3) {
        p.set_int(keys::RATE_ALERT_OPEN, 0);
        show(RateUS_Can, true);
        if (SecondAdsManager::instance) SecondAdsManager::instance->Show_Native_ADS_AllDialog();
    }

    // The panel a play scene asked the home screen to show on its return.
    if (p.get_int(keys::CHK_HOME_ModeSelect) == 1) {
        p.set_int(keys::CHK_HOME_ModeSelect, 0);
        show(HomeScreen_Can, false);
        show(ModeSelect_Can, true);
    }
    if (p.get_int(keys::CHK_HOME_PlayerSearching) == 1) {
        p.set_int(keys::CHK_HOME_PlayerSearching, 0);
        show(HomeScreen_Can, false);
        if (LobbyManager::Instance) show(LobbyManager::Instance->playerList, true);
        BT_M_Mode_Online();
    }
    if (p.get_int(keys::CHK_HOME_LVL_SELECT_OPEN) == 1) {
        p.set_int(keys::CHK_HOME_LVL_SELECT_OPEN, 0);
        show(HomeScreen_Can, false);
        BT_Tournament_Mode();
    }

    // No cuts carried over from the last game.
    Player_Camera::TotalKite_Cutting = 0;

    // Sound and music on, the settings widgets from the store, the shop on kites.
    CheckSound_Music();
    ChangePanel(0);

    // The extra more-games button only after a game was played.
    show(Extra_Moregame_Button, p.get_int(keys::ONETIME_GAME_OPEN_MOREGAME) == 1);
}

void HomeScreen::on_frame() {
    if (isnextpress && Level_Panel) {
        eng::Engine* e = eng::Engine::current();
        float dt = e ? static_cast<float>(e->time().delta()) : 0.0f;
        Strip_Scroll_Step(*Level_Panel, lft_riht, kLevelScrollSpan, dt, isnextpress);
    }
    Level_Highlight();
}

void HomeScreen::Unlock_Animation() {
    lft_riht = Level_Scroll_Target(eng::prefs().get_int(keys::LVL_NO));
    if (Level_Panel) Strip_Scroll_Begin(*Level_Panel, lft_riht, kLevelScrollSpan);
    isnextpress = true;
}

void HomeScreen::Level_Highlight() {
    // A level outside the strip (0, or past the last button) has no frame to show.
    const int n = eng::prefs().get_int(keys::LVL_NO);
    const size_t i = static_cast<size_t>(n - 1);
    if (n < 1 || i >= SelectedLvl_Obj.size() || !SelectedLvl_Obj[i]) return;
    if (SelectedLvl_Obj[i]->active_self()) return;
    for (eng::Object* f : SelectedLvl_Obj) show(f, false);
    for (eng::Button* b : LVL_BTN)
        if (b) b->object().set_local_scale({1, 1, 1});
    SelectedLvl_Obj[i]->set_active(true);
    if (i < LVL_BTN.size() && LVL_BTN[i]) LVL_BTN[i]->object().set_local_scale({1.2f, 1.2f, 1.2f});
}

void HomeScreen::Refresh_Level_Buttons() {
    eng::PrefStore& p = eng::prefs();
    const int completed = p.get_int(keys::LVL_COMPLETED);
    for (size_t i = 0; i < LVL_BTN.size(); ++i) {
        const bool open = static_cast<int>(i) < completed;
        if (LVL_BTN[i]) LVL_BTN[i]->set_interactable(open);
        if (i < Lock_Obj.size()) show(Lock_Obj[i], !open);
    }
    show(Highscore_Obj, p.get_int(keys::Mode_1_HighScore) > 0);
}

eng::Task HomeScreen::Wait_ADS_Show_Int() {
    co_await eng::wait(2.0);
    ADS_Show_Int();
}
