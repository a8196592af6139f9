#include "scenes/home_scene.h"

#include <array>

#include "home/HomeScreen.h"
#include "online/LobbyManager.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/art/home_art.h"
#include "scenes/home_build.h"
#include "scenes/sound_object.h"
#include "state/BACK_PRESSED.h"

namespace {

// The back key closes the first of these that is open, top-most first: the message
// over everything, the dialogs opened from dialogs, then the dialogs and full panels.
constexpr std::array<const char*, 8> kBackKeyDialogs = {
    "Valid_Info_Dialog", "LostAllData_Can", "Buy_Confirm_Can", "Not_EnoughCoin_Can",
    "Setting_Can",       "RateUS_Can",      "No_Internet_Can", "FortuneWheel_Can"};

void build_back_key(eng::Scene& s, Home_Build& b) {
    auto& back = s.create("BACK_PRESSED").add<BACK_PRESSED>();
    back.Exit_Can = b.home->Exit_Can;
    back.HomeScreen_Can = b.home->HomeScreen_Can;
    for (size_t i = 0; i < kBackKeyDialogs.size(); ++i) {
        eng::Object* d = s.find_any(kBackKeyDialogs[i]);
        if (!d && i == 0 && b.lobby) d = b.lobby->Valid_Info_Dialog;
        back.All_Dialog_Obj[i] = d;
    }
}

}  // namespace

void Build_HomeScreen(eng::Scene& s) {
    eng::Object& camera = s.create("Main Camera");
    HomeScreen& home = camera.add<HomeScreen>();

    eng::Object& canvas = s.create("Home_UI");
    canvas.add<eng::Canvas>(home_order::kMain);
    // The rooftops at dusk behind every main panel.
    eng::Object& bg = s.create("Home_BG", &canvas);
    bg.add<eng::RectTransform>().stretch();
    auto& bgi = bg.add<eng::Image>(eng::Color{1, 1, 1, 1});
    bgi.texture = home_art::background();
    bgi.raycast_target = false;

    Home_Build b{s, camera, canvas};
    b.home = &home;
    // In the contract's order: each may look up what the earlier ones made.
    Build_Settings_Panel(b);
    Build_Home_Panels(b);
    Build_Shop_Panel(b);
    Build_Lobby_Panels(b);
    Build_Wheel_Panel(b);
    Build_Tournament_Panel(b);
    build_back_key(s, b);

    // Last: the sound manager moves itself out of the scene when it wakes.
    Build_Sound_Object(s);
}
