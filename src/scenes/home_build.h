// What the builders of the "HomeScreen" scene hand each other. The scene is put
// together by several builders, each owning its panels and the behaviours that
// run them; they meet through this record. The order in which home_scene.cpp calls
// them is part of the contract: a builder may use what an earlier builder left in
// the record, never what a later one will. A field stays null (or empty) when its
// builder has not run, as in tests that build one panel alone.
#pragma once

#include <array>
#include <vector>

namespace eng {
class Button;
class InputField;
class Object;
class Scene;
}  // namespace eng

class HomeScreen;
class Kite_Buy_Select;
class FreeCoin_Enable_Disable;
class LobbyManager;
class Facebook_Manager;
class Selected_Avtar_IMG;
class Selected_Country_Flag;

struct HomeBuild {
    eng::Scene& scene;
    // "Main Camera": carries HomeScreen, Kite_Buy_Select and FreeCoin_Enable_Disable.
    eng::Object& main_camera;
    // "Home_UI": the full-screen canvas (order 0) the main panels are children of.
    eng::Object& canvas;
    HomeScreen* home = nullptr;
    Kite_Buy_Select* shop = nullptr;
    FreeCoin_Enable_Disable* freecoin = nullptr;
    LobbyManager* lobby = nullptr;
    Facebook_Manager* account = nullptr;

    // The settings dialog's profile page: "PlayerNameInput_SettingDialog" and the
    // avatar markers "Selected_PlyerGlow_SettingDialog_" + id (element i: avatar i + 1).
    eng::InputField* settings_name_input = nullptr;
    std::vector<eng::Object*> settings_avatar_markers{};
    // The home panel's "Spin_BT" and its badge "Spin_Notify_Obj".
    eng::Object* spin_button = nullptr;
    eng::Object* spin_notify = nullptr;
    // The free-coin video buttons "BT_FreeCoin_1" (shop), "_2" (level select) and "_3"
    // (wheel), and their countdowns "FreeCoin_TIMER_TXT1" to "3", in that order.
    std::array<eng::Button*, 3> free_coin_buttons{};
    std::array<eng::Object*, 3> free_coin_timers{};

    // The top bar's portrait "Top_Bar_Avatar" and flag "Top_Bar_Flag", which follow a new
    // avatar or country at once.
    Selected_Avtar_IMG* top_bar_portrait = nullptr;
    Selected_Country_Flag* top_bar_flag = nullptr;
    // Buttons of the home panel that open what later builders make: "Tournament_BT" (the
    // tournament builder opens its screen from it) and the rate prompt's "BT_RateUS_Now"
    // (the rate-and-share actions of the tournament builder answer it). "Spin_BT" is
    // `spin_button` above: the wheel's builder opens the wheel from it.
    eng::Button* tournament_button = nullptr;
    eng::Button* rate_now_button = nullptr;
    // The mode select's "BT_M_Mode_FB_Login" card, live only while the player is logged in.
    eng::Button* friends_card = nullptr;

    // The dialogs the back key closes that no behaviour's field holds: the settings dialog
    // "Setting_Can" and the wheel "FortuneWheel_Can".
    eng::Object* settings_dialog = nullptr;
    eng::Object* wheel_panel = nullptr;
    // A panel the back key closes as its own back or close button does, with every effect
    // of a tap on it (sounds, ads, a tab switch first).
    struct BackButton {
        eng::Object* panel;
        eng::Button* button;
    };
    // Each builder adds the panels it makes; the back key is wired last.
    std::vector<BackButton> back_buttons{};
};

// Canvas draw orders of the home scene, bottom to top.
namespace home_order {
inline constexpr int kMain = 0;         // the four main panels
inline constexpr int kTopBar = 10;      // player, flag and coins over every main panel
inline constexpr int kFullPanel = 20;   // the wheel and the tournament screen
inline constexpr int kDialog = 30;      // settings, exit, rate, no connection, shop dialogs
inline constexpr int kDialogOver = 40;  // dialogs opened from dialogs (lost all data)
inline constexpr int kLogin = 45;       // first-run login choice and name entry
inline constexpr int kMessage = 50;     // the general message dialog, above everything
}  // namespace home_order

// In call order. Each adds its panels under `b.canvas` or as canvases of its own.
void build_settings_panel(HomeBuild& b);    // settings dialog, lost-all-data, top bar
void build_home_panels(HomeBuild& b);       // home, mode select, level select, exit, rate, ...
void build_shop_panel(HomeBuild& b);        // the kite and reel shop and its dialogs
void build_lobby_panels(HomeBuild& b);      // login choice, name entry, message dialog
void build_account_panels(HomeBuild& b);    // the account manager, its dialog and buttons
void build_friends_panels(HomeBuild& b);    // presence, friends panel, invitation, share
void build_wheel_panel(HomeBuild& b);       // the fortune wheel; wires the free-coin timers
void build_tournament_panel(HomeBuild& b);  // the tournament screen
