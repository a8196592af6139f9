#include "scenes/home_scene.h"

#include "home/HomeScreen.h"
#include "home/Kite_Buy_Select.h"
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

// The back key closes the first of its dialogs that is open, top-most first: the message
// over everything, the dialogs opened from dialogs, then the dialogs and full panels; and
// every panel a builder listed as closed by its own back or close button.
void build_back_key(eng::Scene& s, HomeBuild& b) {
    auto& back = s.create("BACK_PRESSED").add<BACK_PRESSED>();
    back.Exit_Can = b.home->Exit_Can;
    back.HomeScreen_Can = b.home->HomeScreen_Can;
    back.All_Dialog_Obj = {b.lobby ? b.lobby->Valid_Info_Dialog : nullptr,
                           b.home->LostAllData_Can,
                           b.shop ? b.shop->Buy_Confirm_Can : nullptr,
                           b.shop ? b.shop->Not_EnoughCoin_Can : nullptr,
                           b.settings_dialog,
                           b.home->RateUS_Can,
                           b.home->No_Internet_Can,
                           b.wheel_panel};
    for (const HomeBuild::BackButton& bb : b.back_buttons) {
        eng::Button* tap = bb.button;
        if (bb.panel && tap) bb.panel->add<eng::ClosablePanel>([tap] { tap->click(); });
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
    build_account_panels(b);
    build_friends_panels(b);
    build_wheel_panel(b);
    build_tournament_panel(b);
    build_back_key(s, b);

    // Last: the sound manager moves itself out of the scene when it wakes.
    build_sound_object(s);
}
