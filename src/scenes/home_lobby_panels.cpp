// The lobby's part of the home scene: the first-run choice between a social login
// and a name, the name entry with the avatar choice, the general message dialog,
// and the "LobbyManager" object. The room panels are lobby_room_panels.cpp's.
#include <string>
#include <vector>

#include "home/HomeScreen.h"
#include "home/IND_PAK_UI.h"
#include "online/LobbyManager.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/art/avatar_art.h"
#include "scenes/art/flag_art.h"
#include "scenes/home_build.h"
#include "scenes/home_profile_parts.h"
#include "scenes/lobby_room_panels.h"
#include "scenes/play_dialogs_art.h"
#include "scenes/play_dialogs_ui.h"

using namespace dialog_ui;

namespace {

constexpr eng::Vec2 kCentre{0.5f, 0.5f};
const eng::Color kSocialBlue{0.23f, 0.35f, 0.6f, 1};
const eng::Color kCaption{1.0f, 0.86f, 0.5f, 1};
// Both first-run windows share a place and size.
constexpr eng::Vec2 kLoginPos{0, -10};
constexpr eng::Vec2 kLoginSize{1300, 820};

// A button with the country's face (re-applied after a country change).
void themed(HomeScreen& home, eng::Button& bt) {
    auto& theme = bt.object().add<IND_PAK_UI>();
    theme.All_Sprite = art::country_button_textures();
    theme.Validate_Components();
    bt.object().get<eng::Image>()->color = {1, 1, 1, 1};
    home.UI_Obj.push_back(&theme);
}

// Two kites of the country colours either side of a window's title, as decoration.
void kites_beside(eng::Scene& s, eng::Object& body, const std::string& name, float half_width) {
    picture(s, body, name + "_Kite_L", dialog_art::reward_kite(kOrange, eng::Color{1, 1, 1, 1}),
            {0.5f, 1}, {-half_width, -10}, {150, 150});
    picture(s, body, name + "_Kite_R", dialog_art::reward_kite(kGreen, eng::Color{1, 1, 1, 1}),
            {0.5f, 1}, {half_width, -10}, {150, 150});
}

// ---- first run ----

void build_name_entry(HomeBuild& b, LobbyManager& lobby) {
    eng::Scene& s = b.scene;
    HomeScreen& home = *b.home;
    eng::Object& can = modal(s, "Login_EnterName_Can", home_order::kLogin, 0.82f);
    home.Login_EnterName_Can = &can;
    lobby.EnterNameObj = &can;
    eng::Object& body = window(s, can, "Login_EnterName_Window", "WHO IS FLYING TODAY?", kCentre,
                               kLoginPos, kLoginSize, kGold);
    kites_beside(s, body, "Login_EnterName", 560);

    text(s, body, "Login_Name_Caption", "YOUR NAME", kCentre, {0, 225}, {600, 50}, 36, kCaption);
    lobby.PlayerNameInput = &profile_parts::name_input(s, body, "PlayerNameInput", {0, 145},
                                                       {760, 110}, "TYPE YOUR NAME");
    text(s, body, "Login_Avatar_Caption", "PICK YOUR AVATAR", kCentre, {0, 25}, {600, 50}, 36,
         kCaption);
    lobby.Selected_PlyerGlow =
        profile_parts::avatar_row(s, body, "BT_Avtar_Index_SET_Login_", "Selected_PlyerGlow_",
                                  {0, -90}, 116, 146, b.top_bar_portrait);
    eng::Button& go = button(
        s, body, "OnLoginButtonClicked", "LET'S FLY!", kCentre, {0, -285}, {520, 130}, kOrange,
        [&home, &lobby] {
            home.BT_ButtonSound();
            lobby.OnLoginButtonClicked();
        },
        56);
    themed(home, go);
    // The name entry's own panel that the room search hides with it.
    eng::Object& loading = s.create("loadingEnterName", &can);
    loading.set_active(false);
    lobby.loadingEnterName = &loading;
}

void build_login_choice(HomeBuild& b) {
    eng::Scene& s = b.scene;
    HomeScreen& home = *b.home;
    eng::Object& can = modal(s, "Login_Selection_Can", home_order::kLogin, 0.82f);
    home.Login_Selection_Can = &can;
    // As large as the name entry under it, which it covers whole.
    eng::Object& body = window(s, can, "Login_Selection_Window", "WELCOME, KITE FLYER!", kCentre,
                               kLoginPos, kLoginSize, kGold);
    kites_beside(s, body, "Login_Selection", 560);
    picture(s, body, "Login_Flag_IND", art::india_flag_texture(), kCentre, {-95, 200}, {165, 110})
        .preserve_aspect = false;
    picture(s, body, "Login_Flag_PAK", art::pakistan_flag_texture(), kCentre, {95, 200}, {165, 110})
        .preserve_aspect = false;
    text(s, body, "Login_Selection_TXT",
         "CUT THE KITES OF THE WHOLE SKY.\nHOW DO YOU WANT TO PLAY?", kCentre, {0, 55}, {1100, 130},
         42, {1, 1, 1, 1})
        .wrap = true;

    // The account manager (built next) opens its dialog from this button; a first login
    // closes both first-run panels.
    button(
        s, body, "FBLogin", "LOG IN TO YOUR ACCOUNT", kCentre, {0, -95}, {700, 136}, kSocialBlue,
        [&home] { home.BT_ButtonSound(); }, 44);

    eng::Button& guest = button(
        s, body, "BT_Login_EnterName", "ENTER A NAME", kCentre, {0, -275}, {700, 136}, kOrange,
        [&home, &can] {
            home.BT_ButtonSound();
            can.set_active(false);
        },
        52);
    themed(home, guest);
}

// ---- the message dialog ----

void build_message_dialog(HomeBuild& b, LobbyManager& lobby) {
    eng::Scene& s = b.scene;
    HomeScreen& home = *b.home;
    eng::Object& can = modal(s, "Valid_Info_Dialog", home_order::kMessage, 0.6f);
    lobby.Valid_Info_Dialog = &can;
    eng::Object& body =
        window(s, can, "Valid_Info_Window", "NOTICE", kCentre, {0, 0}, {1000, 540}, kGold);
    eng::Text& msg =
        text(s, body, "Valid_info_TXT", "", kCentre, {0, 30}, {880, 220}, 46, {1, 1, 1, 1});
    msg.wrap = true;
    lobby.Valid_info_TXT = &msg;
    eng::Button& ok = button(
        s, body, "BT_Valid_Info_OK", "OK", kCentre, {0, -170}, {360, 112}, kOrange,
        [&home, &lobby] {
            home.BT_ButtonSound();
            lobby.BT_Valid_Info_OK();
        },
        52);
    themed(home, ok);
}

}  // namespace

void build_lobby_panels(HomeBuild& b) {
    eng::Scene& s = b.scene;
    eng::Object& o = s.create("LobbyManager");
    LobbyManager& lobby = o.add<LobbyManager>();
    b.lobby = &lobby;
    // The room settings' choices: players, minutes, ping in milliseconds.
    lobby.selectPlayerList = {2, 4, 6, 8};
    lobby.selectTimeList = {2, 3, 5};
    lobby.selectPingList = {40, 60, 80, 120};

    // The name entry first: the login choice is drawn over it and uncovers it.
    build_name_entry(b, lobby);
    build_login_choice(b);
    build_message_dialog(b, lobby);
    build_room_panels(b, lobby);

    // The settings dialog (built first) holds the other name input and avatar markers.
    lobby.PlayerNameInput_SettingDialog = b.settings_name_input;
    lobby.Selected_PlyerGlow_SettingDialog = b.settings_avatar_markers;
}
