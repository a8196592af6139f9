#include "scenes/home_scene.h"

#include <array>

#include "home/HomeScreen.h"
#include "online/LobbyManager.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/closable_panel.h"
#include "scenes/home_backdrop.h"
#include "scenes/home_build.h"
#include "scenes/sound_object.h"
#include "state/BACK_PRESSED.h"

namespace {

// The back key closes the first of these that is open, top-most first: the message
// over everything, the dialogs opened from dialogs, then the dialogs and full panels.
constexpr std::array<const char*, 8> kBackKeyDialogs = {
    "Valid_Info_Dialog", "LostAllData_Can", "Buy_Confirm_Can", "Not_EnoughCoin_Can",
    "Setting_Can",       "RateUS_Can",      "No_Internet_Can", "FortuneWheel_Can"};

// The panels besides those that the back key closes as their own back or close
// button does, with every effect of a tap on it (sounds, ads, a tab switch first).
struct BackButton {
    const char* panel;
    const char* button;
};
constexpr std::array<BackButton, 8> kBackButtons = {{
    {"KiteSelect_Can", "BT_KiteSelect_Back"},
    {"ModeSelect_Can", "BT_ModeSelect_Back"},
    {"LevelSelect_Can", "BT_LVLSelect_Back"},
    {"Tournament_Can", "Tournament_Close_BT"},
    {"Daily_Can", "Daily_Can_Close_BT"},
    {"Weekly_Can", "Weekly_Can_Close_BT"},
    {"UserDetail_Can", "UserDetail_Close_BT"},
    {"Kite_Reel_Reward_Can", "Kite_Reel_Reward_Close"},
}};

void build_back_key(eng::Scene& s, HomeBuild& b) {
    auto& back = s.create("BACK_PRESSED").add<BACK_PRESSED>();
    back.Exit_Can = b.home->Exit_Can;
    back.HomeScreen_Can = b.home->HomeScreen_Can;
    for (size_t i = 0; i < kBackKeyDialogs.size(); ++i) {
        eng::Object* d = s.find_any(kBackKeyDialogs[i]);
        if (!d && i == 0 && b.lobby) d = b.lobby->Valid_Info_Dialog;
        back.All_Dialog_Obj[i] = d;
    }
    for (const BackButton& bb : kBackButtons) {
        eng::Object* panel = s.find_any(bb.panel);
        eng::Object* button = s.find_any(bb.button);
        eng::Button* tap = button ? button->get<eng::Button>() : nullptr;
        if (panel && tap) panel->add<eng::ClosablePanel>([tap] { tap->click(); });
    }
}

}  // namespace

void build_home_screen(eng::Scene& s) {
    eng::Object& camera = s.create("Main Camera");
    HomeScreen& home = camera.add<HomeScreen>();

    eng::Object& canvas = s.create("Home_UI");
    canvas.add<eng::Canvas>(home_order::kMain);
    // The rooftops at dusk and their kites behind every main panel.
    build_home_backdrop(s, canvas);

    HomeBuild b{s, camera, canvas};
    b.home = &home;
    // In the contract's order: each may look up what the earlier ones made.
    build_settings_panel(b);
    build_home_panels(b);
    build_shop_panel(b);
    build_lobby_panels(b);
    build_wheel_panel(b);
    build_tournament_panel(b);
    build_back_key(s, b);

    // Last: the sound manager moves itself out of the scene when it wakes.
    build_sound_object(s);
}
