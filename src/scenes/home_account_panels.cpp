// The account's part of the home scene: "Facebook_Manager" with the account dialog, the
// top bar's account button and badge, and "Get_FB_Profile". The first-run login choice's
// "LOG IN TO YOUR ACCOUNT" opens the same dialog.
#include <cmath>
#include <memory>
#include <string>

#include "home/HomeScreen.h"
#include "home/Selected_Avtar_IMG.h"
#include "online/LobbyManager.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "scenes/art/avatar_art.h"
#include "scenes/art/settings_art.h"
#include "scenes/home_build.h"
#include "scenes/home_profile_parts.h"
#include "scenes/play_dialogs_ui.h"
#include "social/Facebook_Manager.h"
#include "social/Get_FB_Profile.h"
#include "social/account_dialog.h"

using namespace dialog_ui;

namespace {

// Anchor for most of the dialog: offsets count from the parent's middle with y upward, so the name
// caption at 250 stands above its field at 175.
constexpr eng::Vec2 kCentre{0.5f, 0.5f};
const eng::Color kCaption{1.0f, 0.86f, 0.5f, 1};
const eng::Color kProblem{1.0f, 0.55f, 0.5f, 1};
// Longest account name the service takes, characters.
constexpr int kAccountNameLimit = 24;
constexpr int kPasswordLimit = 128;

// A ring open on one side, brighter towards its head: the waiting spinner.
std::shared_ptr<const eng::Texture> spinner_ring() {
    // Distances are fractions of the picture's width, so the outer radius 0.48 stays just inside
    // the border at 0.5.
    return eng::Texture::make(96, 96, [](float u, float v) {
        const float x = u - 0.5f, y = v - 0.5f;
        const float r = std::sqrt(x * x + y * y);
        // Maps atan2's range of -pi to pi onto 0 to 1, one full turn that starts and ends on the
        // left side.
        const float a = (std::atan2(y, x) + 3.14159265f) / (2 * 3.14159265f);
        // Leaving out the first fifth of the turn opens a gap of 72 degrees; beyond it the alpha
        // equals the angle and climbs from 0.2 to 1 at the head.
        const float on = r > 0.36f && r < 0.48f && a > 0.2f ? 1.0f : 0.0f;
        return eng::Color{1, 1, 1, on * a};
    });
}

// The account badge: a grey disc with a person while a guest, a green one when logged in.
std::shared_ptr<const eng::Texture> badge(eng::Color disc) {
    return eng::Texture::make(64, 64, [disc](float u, float v) {
        const float x = u - 0.5f, y = v - 0.5f;
        // Compares squared distances: 0.24 is a radius of about 0.49, and pixels beyond it are
        // clear.
        if (x * x + y * y > 0.24f) return eng::Color{0, 0, 0, 0};
        // y grows downward here, so adding 0.13 moves the head's centre above the middle; its
        // radius is about 0.13.
        const float hx = x, hy = y + 0.13f;
        const bool head = hx * hx + hy * hy < 0.018f;
        // Shoulders cut flat at 0.05 and 0.36, widening slightly on the way down: the half width
        // is about 0.19 at the top edge and 0.22 at y = 0.3.
        const bool body = y > 0.05f && y < 0.36f && x * x < 0.05f - (y - 0.3f) * (y - 0.3f) * 0.2f;
        return head || body ? eng::Color{1, 1, 1, 1} : disc;
    });
}

// Builds the dialog's widgets and hands each one the behaviour needs to `dialog`. The button
// handlers keep references to `home` and `dialog`, so both have to live as long as the buttons.
void build_account_dialog(HomeBuild& b, Facebook_Manager& fb) {
    eng::Scene& s = b.scene;
    HomeScreen& home = *b.home;
    // Two steps above the login panels' order, because the first-run choice can open this dialog
    // while it is still showing.
    eng::Object& can = modal(s, "Account_Can", home_order::kLogin + 2, 0.75f);
    auto& dialog = can.add<AccountDialog>();
    fb.Account_Dialog = &dialog;
    eng::Object& body =
        window(s, can, "Account_Window", "YOUR ACCOUNT", kCentre, {0, 0}, {1100, 820}, kGold);

    text(s, body, "Account_Name_Caption", "NAME", kCentre, {0, 250}, {600, 50}, 36, kCaption);
    eng::InputField& name = profile_parts::name_input(s, body, "Account_Name_Input", {0, 175},
                                                      {760, 100}, "ACCOUNT NAME");
    name.character_limit = kAccountNameLimit;
    dialog.Name_Input = &name;
    text(s, body, "Account_Password_Caption", "PASSWORD", kCentre, {0, 85}, {600, 50}, 36,
         kCaption);
    eng::InputField& password = profile_parts::name_input(
        s, body, "Account_Password_Input", {0, 10}, {760, 100}, "8 OR MORE CHARACTERS");
    password.character_limit = kPasswordLimit;
    password.masked = true;
    dialog.Password_Input = &password;
    // Both fields report to the same handler. The new text is not passed on, but the dialog holds
    // pointers to both fields.
    for (eng::InputField* field : {&name, &password})
        field->add_on_value_changed([&dialog](const std::string&) { dialog.On_Typing(); });

    eng::Text& problem =
        text(s, body, "Account_Error_TXT", "", kCentre, {0, -85}, {960, 80}, 32, kProblem);
    problem.wrap = true;
    dialog.Account_Error_TXT = &problem;
    // The spinner takes the same spot as the error text, so the two would overlap if shown
    // together; it starts hidden.
    eng::Image& spin =
        picture(s, body, "Account_Spinner", spinner_ring(), kCentre, {0, -85}, {80, 80}, kGold);
    spin.object().set_active(false);
    dialog.Account_Spinner = &spin.object();

    dialog.BT_Account_Login = &button(
        s, body, "BT_Account_Login", "LOG IN", kCentre, {-250, -230}, {440, 120}, kOrange,
        [&home, &dialog] {
            home.BT_ButtonSound();
            dialog.BT_Account_Login_Click();
        },
        48);
    dialog.BT_Account_Create = &button(
        s, body, "BT_Account_Create", "CREATE ACCOUNT", kCentre, {250, -230}, {440, 120}, kTeal,
        [&home, &dialog] {
            home.BT_ButtonSound();
            dialog.BT_Account_Create_Click();
        },
        40);
    text(s, body, "Account_Note_TXT",
         "A NEW NAME MAKES A NEW ACCOUNT; YOUR FRIENDS FIND YOU BY IT.", kCentre, {0, -335},
         {1000, 44}, 26, {1, 1, 1, 0.75f});
    eng::Image& close =
        icon_button(s, body, "BT_Account_Close", "BT_Account_Close_Icon", art::close_icon(), {1, 1},
                    {-20, 20}, 96, kRed, [&home, &dialog] {
                        home.BT_ButtonSound();
                        dialog.Close();
                    });
    // icon_button returns the icon's image, and the button itself sits on the icon's parent, hence
    // the step up.
    dialog.BT_Account_Close = close.object().parent()->get<eng::Button>();
    // Pairs the canvas with its close button, so the back list refers to the same button a player
    // would press.
    b.back_buttons.push_back({&can, dialog.BT_Account_Close});
}

// The top bar's account button, right of the player's capsule: "ACCOUNT" opens the
// dialog, "LOG OUT" ends the login.
void build_account_buttons(HomeBuild& b, Facebook_Manager& fb) {
    // Needs "Top_Bar" to exist already: without it nothing is built, and the manager's button,
    // badge and picture fields are left as they were.
    eng::Scene& s = b.scene;
    HomeScreen& home = *b.home;
    eng::Object* bar = s.find_any("Top_Bar");
    if (!bar) return;
    eng::Object& holder = s.create("Top_Bar_Account", bar);
    place(holder, {0, 1}, {810, -60}, {240, 90});
    // Login and logout cover the same rectangle, so only one of them can usefully show at a time;
    // the manager is given both objects below.
    eng::Button& login = button(
        s, holder, "Login_Button", "ACCOUNT", kCentre, {0, 0}, {240, 86}, kTeal,
        [&home, &fb] {
            home.BT_ButtonSound();
            fb.FBLogin();
        },
        34);
    eng::Button& logout = button(
        s, holder, "Logout_Button", "LOG OUT", kCentre, {0, 0}, {240, 86}, kSlate,
        [&home, &fb] {
            home.BT_ButtonSound();
            fb.FBLogout();
        },
        34);
    fb.Login_Button = &login.object();
    fb.Logout_Button = &logout.object();
    // The order matters: index 0 is the grey guest badge, which the picture starts with, and index
    // 1 the green one for a logged-in player.
    fb.FB_Login_Img = {badge({0.45f, 0.48f, 0.55f, 1}), badge({0.2f, 0.68f, 0.35f, 1})};
    fb.FACEBOOK_IMG =
        &picture(s, holder, "FACEBOOK_IMG", fb.FB_Login_Img[0], {0, 0.5f}, {-40, 0}, {64, 64});
}

}  // namespace

// Reads the pointers in `b` as they are now, so the home screen, settings field, portrait, lobby
// and friends card must be filled in first; one set later would not reach the manager. b.home is
// required, while the portrait, lobby and friends card may be null.
void build_account_panels(HomeBuild& b) {
    eng::Scene& s = b.scene;
    s.create("Get_FB_Profile").add<Get_FB_Profile>();
    eng::Object& o = s.create("Facebook_Manager");
    Facebook_Manager& fb = o.add<Facebook_Manager>();
    b.account = &fb;
    fb.All_Guest_Avtar = art::avatar_textures();
    fb.PlayerNameInput_SettingDialog = b.settings_name_input;
    if (b.top_bar_portrait)
        fb.Home_SC_playerAvatar = b.top_bar_portrait->object().get<eng::Image>();
    // The lookup is by object name, so renaming the top bar's name text would leave playerName
    // unset without any error.
    if (eng::Object* name = s.find_any("Player_Name_TXT")) fb.playerName = name->get<eng::Text>();
    // Both first-run panels come from the home screen, so the manager and the screen work on the
    // same objects.
    fb.Login_Selection_Can = b.home->Login_Selection_Can;
    fb.Login_EnterName_Can = b.home->Login_EnterName_Can;
    build_account_dialog(b, fb);
    build_account_buttons(b, fb);

    // The first-run choice's login opens the dialog over it; a first login closes both panels.
    if (eng::Object* choice = s.find_any("FBLogin"))
        if (auto* bt = choice->get<eng::Button>()) bt->add_on_click([&fb] { fb.FBLogin(); });

    // Copied to a local so that the callback holds the lobby pointer itself and not a reference to
    // `b`, which need not exist any more when a name arrives. With no lobby the name is ignored.
    LobbyManager* lobby = b.lobby;
    fb.On_Name = [lobby](const std::string& name) {
        if (lobby) lobby->FB_Login_Network(name);
    };
    // The friends card of the mode select needs an account: it is live exactly while logged in.
    eng::Button* friends = b.friends_card;
    // Sets the card's state and its caption from the same flag, so the two cannot disagree. The
    // caption is looked up on each call, and a card without that child still gets its state.
    fb.On_Look = [friends](bool logged_in) {
        if (!friends) return;
        friends->set_interactable(logged_in);
        if (eng::Object* info = friends->object().find_child("BT_M_Mode_FB_Login_Info"))
            info->get<eng::Text>()->set_text(logged_in ? "Challenge your friends"
                                                       : "Needs an account");
    };
}
