// The settings helper's part of the home scene, built first: the top bar over every
// main panel (the player's portrait, name and flag, the coins and spins), the
// settings dialog with its two tabs (sound and controls, profile) and the
// confirmation a country change asks for. The home screen's handlers run them; this
// file makes the widgets and hands them to its fields.
#include <string>

#include "home/HomeScreen.h"
#include "presentation/Fullscreen_Toggle.h"
#include "home/IND_PAK_UI.h"
#include "home/Selected_Avtar_IMG.h"
#include "home/Selected_Country_Flag.h"
#include "online/LobbyManager.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "presentation/TEXT_Update_LBL.h"
#include "scenes/art/avatar_art.h"
#include "scenes/art/flag_art.h"
#include "scenes/art/home_art.h"
#include "scenes/art/settings_art.h"
#include "scenes/home_build.h"
#include "scenes/home_profile_parts.h"
#include "scenes/play_dialogs_art.h"
#include "scenes/play_dialogs_ui.h"
#include "scenes/player_name_label.h"
#include "scenes/settings_tab_sync.h"

using namespace dialog_ui;

namespace {

constexpr eng::Vec2 kCentre{0.5f, 0.5f};
// The settings window: its left edge is 700 left of its centre, where the tab
// buttons' places (x -719 in front, -689 behind) make them stand out of it.
constexpr eng::Vec2 kWindowPos{40, -20};
constexpr eng::Vec2 kWindowSize{1400, 820};
// Both tabs have this size. A front tab centred at -719 covers x -839 to -599, so 139 of it stands
// out past the window's edge at -700; a back tab at -689 shows only 109.
constexpr eng::Vec2 kTabSize{240, 200};
// The tabs' heights on the window's left edge (their y never changes).
constexpr float kSoundTabY = 180;
constexpr float kProfileTabY = -50;
// Each tab's icon sits towards its outer end, the part a back tab shows.
constexpr float kTabContentX = -62;

const eng::Color kBarBand{0.03f, 0.04f, 0.1f, 0.55f};
const eng::Color kCapsule{0.02f, 0.03f, 0.08f, 0.72f};
const eng::Color kCaption{1.0f, 0.86f, 0.5f, 1};
const eng::Color kTitleIndia{1.0f, 0.72f, 0.32f, 1};
const eng::Color kTitlePakistan{0.55f, 0.95f, 0.62f, 1};

// Text is placed by its centre, while rows of captions need a common left edge. This takes the
// left middle point and moves it by half the width: a left of 122 and a width of 330 give a centre
// of 287. The box is 1.4 times the font size high, to leave room for a single line.
eng::Text& left_text(eng::Scene& s, eng::Object& parent, const std::string& name,
                     const std::string& str, eng::Vec2 anchor, eng::Vec2 left_middle, float width,
                     float font, eng::Color c) {
    eng::Text& t = text(s, parent, name, str, anchor, {left_middle.x + width / 2, left_middle.y},
                        {width, font * 1.4f}, font, c, eng::TextAlign::MiddleLeft);
    return t;
}

// The tap sound for buttons whose action is written in this file. Those that call a home screen
// handler directly do not use it.
void click(HomeScreen& home) {
    home.BT_ButtonSound();
}

// ---- the top bar ----

void build_top_bar(HomeBuild& b) {
    eng::Scene& s = b.scene;
    // The bar has a canvas of its own instead of being part of "Home_UI", so its drawing order is
    // set apart from the panels that change beneath it.
    eng::Object& bar = canvas(s, "Top_Bar", home_order::kTopBar, true);
    panel(s, bar, "Top_Bar_BG", {0.5f, 1}, {0, -60}, {1920, 120}, kBarBand, 0);
    panel(s, bar, "Top_Bar_Line", {0.5f, 1}, {0, -121}, {1920, 3}, kGold.with_alpha(0.55f), 0);

    // Left: who is playing.
    eng::Object& player =
        panel(s, bar, "Top_Bar_Player", {0, 1}, {310, -60}, {580, 96}, kCapsule, 48);
    eng::Object& avatar = s.create("Top_Bar_Avatar", &player);
    // At 108 the portrait is taller than its 96 capsule and stands out 6 above and below. Its
    // right edge is at 52 + 54 = 106, which leaves 16 before the name starts at 122.
    place(avatar, {0, 0.5f}, {52, 0}, {108, 108});
    auto& face = avatar.add<eng::Image>(eng::Color{1, 1, 1, 1});
    face.raycast_target = false;
    face.texture = art::avatar_texture(1);
    auto& portrait = avatar.add<Selected_Avtar_IMG>();
    portrait.All_Avtar_Image = art::avatar_textures();
    // The avatar row in the settings dialog copies this pointer into its click actions, so it must
    // be set before that dialog is built.
    b.top_bar_portrait = &portrait;
    eng::Text& name =
        left_text(s, player, "Player_Name_TXT", "", {0, 0.5f}, {122, 0}, 330, 44, {1, 1, 1, 1});
    name.object().add<PlayerNameLabel>();

    eng::Object& frame =
        panel(s, player, "Top_Bar_Flag_Frame", {1, 0.5f}, {-66, 0}, {94, 66}, {1, 1, 1, 0.9f}, 8);
    eng::Object& flags = s.create("Top_Bar_Flag", &frame);
    place(flags, kCentre, {0, 0}, {86, 58});
    auto& flag = flags.add<Selected_Country_Flag>();
    // The country change confirmation copies this pointer when it is built, so it too must be set
    // by then.
    b.top_bar_flag = &flag;
    // India is at index 0 and Pakistan at 1, one less than the country ids 1 and 2 used by the
    // buttons. Both flags fill the same rectangle, so only one of them should be active at a time.
    flag.Ind_Pak_Flag = {
        &picture(s, flags, "Flag_IND", art::india_flag_texture(), kCentre, {0, 0}, {86, 58})
             .object(),
        &picture(s, flags, "Flag_PAK", art::pakistan_flag_texture(), kCentre, {0, 0}, {86, 58})
             .object()};
    for (eng::Object* f : flag.Ind_Pak_Flag) f->get<eng::Image>()->preserve_aspect = false;

    // Right: what the player has. Both labels read the store every frame.
    eng::Object& coins =
        panel(s, bar, "Top_Bar_Coins", {1, 1}, {-220, -60}, {380, 96}, kCapsule, 48);
    picture(s, coins, "Top_Bar_Coin_Icon", dialog_art::coin(), {0, 0.5f}, {50, 0}, {84, 84});
    left_text(s, coins, "TotalCoin_TXT", "0", {0, 0.5f}, {104, 0}, 250, 54, kGold)
        .object()
        .add<TEXT_Update_LBL>();
    // The spins capsule covers 650 to 430 from the right edge and the coins capsule 410 to 30, so
    // 20 stays free between them. Widening either one means moving the spins.
    eng::Object& spins =
        panel(s, bar, "Top_Bar_Spins", {1, 1}, {-540, -60}, {220, 96}, kCapsule, 48);
    picture(s, spins, "Top_Bar_Spin_Icon", home_art::icon_wheel(), {0, 0.5f}, {50, 0}, {76, 76});
    left_text(s, spins, "TOTAL_SPIN_NOTIFY_TXT", "0", {0, 0.5f}, {100, 0}, 100, 54, {1, 1, 1, 1})
        .object()
        .add<TEXT_Update_LBL>();
}

// ---- the settings dialog ----

// A settings tab: a themed face (country 1, country 2, the highlight in front) with
// an icon, calling BT_SET_Setting_ID_SET(id). A back tab shows too little of itself
// for a caption; the icons say which page is which.
IND_PAK_UI& tab_button(eng::Scene& s, HomeScreen& home, eng::Object& place_under, int id, float x,
                       float y, std::shared_ptr<const eng::Texture> icon) {
    eng::Object& o = s.create("BT_SET_Setting_ID_SET_" + std::to_string(id), &place_under);
    place(o, kCentre, {x, y}, kTabSize);
    o.add<eng::Image>(eng::Color{1, 1, 1, 1});
    o.add<eng::Button>().add_on_click([&home, id] { home.BT_SET_Setting_ID_SET(id); });
    // The offset keeps the icon visible on a back tab. Centred at -689 - 62 = -751 and 96 wide, it
    // ends at -703, just outside the window's edge at -700.
    picture(s, o, o.name() + "_Icon", std::move(icon), kCentre, {kTabContentX, 0}, {96, 96});
    auto& theme = o.add<IND_PAK_UI>();
    // The country faces are assigned before Validate_Components is called; keep that order. The
    // title's theme does the same with its two colours.
    theme.All_Img = art::country_button_textures(256, 256);
    theme.Validate_Components();
    return theme;
}

// A round toggle with its caption under it; returns the icon the home screen switches.
eng::Image& toggle(eng::Scene& s, eng::Object& page, const std::string& button,
                   const std::string& icon_name, const std::string& caption,
                   std::shared_ptr<const eng::Texture> icon, float x, std::function<void()> fn) {
    eng::Image& img = icon_button(s, page, button, icon_name, std::move(icon), kCentre, {x, 190},
                                  140, kTeal, std::move(fn));
    // The round button ends at 190 - 70 = 120 and the caption box starts at 113, so the two do not
    // touch. The box is 300 wide, the same as the distance between neighbouring toggles, so a
    // longer caption needs a smaller font.
    text(s, page, button + "_Caption", caption, kCentre, {x, 88}, {300, 50}, 34, kLabel);
    return img;
}

// A volume row: caption, slider and its on/off pill. Returns the slider; `pill` gets the pill.
eng::Slider& volume_row(eng::Scene& s, eng::Object& page, const std::string& caption,
                        const std::string& slider_name, const std::string& pill_name, float y,
                        std::function<void()> on_change, std::function<void()> on_pill,
                        eng::Image** pill) {
    // The row is laid out from the page's centre: the caption covers -560 to -240, the slider -220
    // to 340 and the pill 400 to 540.
    left_text(s, page, slider_name + "_Caption", caption, kCentre, {-560, y}, 320, 38,
              {1, 1, 1, 1});
    eng::Slider& sl =
        slider(s, page, slider_name, kCentre, {60, y}, {560, 64}, kOrange, std::move(on_change));
    eng::Object& p = s.create(pill_name, &page);
    place(p, kCentre, {470, y}, {140, 70});
    auto& img = p.add<eng::Image>(eng::Color{1, 1, 1, 1});
    // The pill starts with its "on" picture whatever the saved setting is. The caller gets the
    // image through `pill`, which must not be null, so that the home screen can switch the picture
    // later.
    img.texture = dialog_art::switch_pill(true);
    img.preserve_aspect = true;
    p.add<eng::Button>().add_on_click(std::move(on_pill));
    *pill = &img;
    return sl;
}

// Fills the home screen's fields in two steps: first the on and off pictures, then the widgets
// that show them. The toggles below take their first picture from those fields, so the assignments
// have to stay above them.
void build_sound_page(eng::Scene& s, HomeScreen& home, eng::Object& page) {
    home.Sound_ON = dialog_art::speaker(true);
    home.Sound_OFF = dialog_art::speaker(false);
    home.Music_ON = dialog_art::music_note(true);
    home.Music_OFF = dialog_art::music_note(false);
    home.Vibrate_ON = dialog_art::vibrate(true);
    home.Vibrate_OFF = dialog_art::vibrate(false);
    home.Button_ON_img = dialog_art::switch_pill(true);
    home.Button_OFF_img = dialog_art::switch_pill(false);

    home.Sound = &toggle(s, page, "Sound_BT", "Sound", "SOUND", home.Sound_ON, -450,
                         [&home] { home.Sound_BT(); });
    home.Music = &toggle(s, page, "Music_BT", "Music", "MUSIC", home.Music_ON, -150,
                         [&home] { home.Music_BT(); });
    home.Vibrate = &toggle(s, page, "Vibrate_BT", "Vibrate", "VIBRATE", home.Vibrate_ON, 150,
                           [&home] { home.Vibrate_BT(); });
    // The window's own switch, beside the sound ones (F11 does the same).
    auto& full = page.add<Fullscreen_Toggle>();
    // Both pictures are set before the toggle is made, because the toggle starts with
    // Fullscreen_OFF. The component sits on the page while its icon belongs to the button, which
    // is why the icon has to be handed to it.
    full.Fullscreen_ON = dialog_art::fullscreen(true);
    full.Fullscreen_OFF = dialog_art::fullscreen(false);
    full.icon = &toggle(s, page, "Fullscreen_BT", "Fullscreen", "FULLSCREEN", full.Fullscreen_OFF,
                        450, [&home, &full] {
                            home.BT_ButtonSound();
                            full.BT_Fullscreen();
                        });
    panel(s, page, "Setting_Sound_Divider", kCentre, {0, 30}, {1160, 4}, {1, 1, 1, 0.12f}, 2);

    // Each call returns the slider and fills the matching pill field through its last argument, so
    // one statement sets both. The three rows are 110 apart with pills 70 high, which leaves 40
    // between them.
    home.Music_Slider = &volume_row(
        s, page, "MUSIC", "Music_Slider", "BG_Music_BT", -50,
        [&home] { home.BT_Music_Slider_Value_Set(); }, [&home] { home.BT_Music_Button_OnOff(); },
        &home.BG_Music_BT);
    home.TapSound_Slider = &volume_row(
        s, page, "TAP SOUND", "TapSound_Slider", "Tap_Sound_BT", -160,
        [&home] { home.BT_TapSound_Slider_Value_Set(); },
        [&home] { home.BT_TapSound_Button_OnOff(); }, &home.Tap_Sound_BT);
    home.Game_Sound_Slider = &volume_row(
        s, page, "GAME SOUND", "Game_Sound_Slider", "GameplaySound_BT", -270,
        [&home] { home.BT_Sound_Slider_Value_Set(); },
        [&home] { home.BT_GameSound_Button_OnOff(); }, &home.GameplaySound_BT);
}

// One country's button: flag, name and tick. Returns the tick.
eng::Image& country_button(eng::Scene& s, HomeScreen& home, eng::Object& page, int country,
                           const std::string& caption, float x) {
    // The button's own caption is empty because the name is a separate text, set to the left
    // beside the flag. The country id is copied into the click action and is also part of the
    // object's name.
    eng::Button& bt =
        button(s, page, "BT_Country_Change_ID_" + std::to_string(country), "", kCentre, {x, -235},
               {540, 124}, kInset, [&home, country] { home.BT_Country_Change_ID(country); });
    eng::Object& o = bt.object();
    o.get<eng::Image>()->corner_radius = 30;
    // A flat tile: the raised-key gloss would cut across the flag.
    if (eng::Object* gloss = o.find_child(o.name() + "_Shine")) gloss->set_active(false);
    eng::Image& fl = picture(s, o, o.name() + "_Flag", art::flag_texture(country), {0, 0.5f},
                             {86, 0}, {114, 76});
    fl.preserve_aspect = false;
    left_text(s, o, o.name() + "_Name", caption, {0, 0.5f}, {162, 0}, 260, 44, {1, 1, 1, 1});
    // Any id other than 1 gives the name "Pak_Tick", so this works for exactly the two countries 1
    // and 2. The tick starts in its off state; the caller stores it for the home screen to switch.
    return picture(s, o, country == 1 ? "Ind_Tick" : "Pak_Tick", art::tick_icon(false), {1, 0.5f},
                   {-62, 0}, {76, 76});
}

void build_profile_page(HomeBuild& b, HomeScreen& home, eng::Object& page) {
    eng::Scene& s = b.scene;
    left_text(s, page, "Setting_Name_Caption", "YOUR NAME", kCentre, {-560, 262}, 400, 36,
              kCaption);
    // The field is kept in the build data so that a builder that runs later can connect it to the
    // code that reads the name.
    b.settings_name_input = &profile_parts::name_input(s, page, "PlayerNameInput_SettingDialog",
                                                       {-140, 190}, {700, 100}, "TYPE YOUR NAME");
    // The lobby is looked up when the button is tapped, not when it is built, since this panel is
    // built before the lobby's. Without a lobby a tap only makes the sound.
    button(s, page, "BT_Setting_Back_OnSavePlayerName", "SAVE", kCentre, {400, 190}, {260, 100},
           kGreen, [&home] {
               click(home);
               if (LobbyManager::Instance)
                   LobbyManager::Instance->BT_Setting_Back_OnSavePlayerName();
           });
    // The 14 here is kNameLimit written out by hand; if the limit changes, this text has to change
    // with it.
    left_text(s, page, "Setting_Name_Hint", "3 TO 14 LETTERS", kCentre, {-480, 122}, 400, 28,
              kLabel);

    left_text(s, page, "Setting_Avatar_Caption", "YOUR AVATAR", kCentre, {-560, 66}, 400, 36,
              kCaption);
    // Buttons 108 wide at a pitch of 140 leave 32 between them. The marker ring is 1.3 times the
    // button, about 140, so it just fills one pitch; a larger avatar needs a larger pitch too.
    b.settings_avatar_markers = profile_parts::avatar_row(s, page, "BT_Avtar_Index_SET_",
                                                          "Selected_PlyerGlow_SettingDialog_",
                                                          {0, -22}, 108, 140, b.top_bar_portrait);

    left_text(s, page, "Setting_Country_Caption", "YOUR COUNTRY", kCentre, {-560, -128}, 400, 36,
              kCaption);
    left_text(s, page, "Setting_Country_Hint", "A NEW COUNTRY RESETS YOUR PROGRESS", kCentre,
              {-190, -128}, 640, 28, kOrange);
    // Index 0 is the empty tick and index 1 the set one, so an on/off value can serve as the
    // index.
    home.Tick_On_Off = {art::tick_icon(false), art::tick_icon(true)};
    home.Ind_Tick = &country_button(s, home, page, 1, "INDIA", -290);
    home.Pak_Tick = &country_button(s, home, page, 2, "PAKISTAN", 290);
}

void build_settings_dialog(HomeBuild& b) {
    eng::Scene& s = b.scene;
    HomeScreen& home = *b.home;
    eng::Object& can = modal(s, "Setting_Can", home_order::kDialog, 0.65f);
    // build_back_key reads this field after all the panels are built, to close the dialog with the
    // back key.
    b.settings_dialog = &can;

    // The back tab's place is drawn under the window, the front tab's over it.
    eng::Object& behind = s.create("Setting_Button_Obj_2", &can);
    // This holder, the window and the front holder share one position and size. A tab's
    // coordinates therefore mean the same under either holder, and a tab can change parent without
    // its y being worked out again.
    place(behind, kCentre, kWindowPos, kWindowSize);
    eng::Object& body =
        window(s, can, "Setting_Window", "SETTINGS", kCentre, kWindowPos, kWindowSize, kTitleIndia);
    eng::Object& front = s.create("Setting_Button_Obj_1", &can);
    place(front, kCentre, kWindowPos, kWindowSize);
    home.Setting_Button_Obj_1 = &front;
    home.Setting_Button_Obj_2 = &behind;

    // The window's title takes the country's colour.
    eng::Object* title = body.find_descendant("Setting_Window_Title");
    // The theme needs the title text that window() makes, found by the window's name plus
    // "_Title"; renaming the window means changing the search as well.
    auto& title_theme = title->add<IND_PAK_UI>();
    title_theme.Color_For_IND = kTitleIndia;
    title_theme.Color_For_PAK = kTitlePakistan;
    title_theme.Validate_Components();

    // Tab 1 (sound) starts in front, as Setting_Dialog_ID starts at 1.
    IND_PAK_UI& profile_tab =
        tab_button(s, home, behind, 2, -689, kProfileTabY, art::person_icon());
    IND_PAK_UI& sound_tab =
        tab_button(s, home, front, 1, -719, kSoundTabY, dialog_art::speaker(true));
    // Inserted at the beginning so that the profile tab, the title and the sound tab have the
    // indexes 0, 1 and 2 even if the list already holds other entries.
    home.UI_Obj.insert(home.UI_Obj.begin(), {&profile_tab, &title_theme, &sound_tab});

    icon_button(s, body, "BT_Setting_Close", "BT_Setting_Close_Icon", art::close_icon(), {1, 1},
                {-76, -70}, 92, kRed, [&home, &can] {
                    click(home);
                    can.set_active(false);
                });

    eng::Object& page1 = s.create("Setting_Page_1", &body);
    // Both pages fill the same area of the window, so only one may be active at a time.
    place(page1, kCentre, {40, -50}, {1240, 640});
    build_sound_page(s, home, page1);
    eng::Object& page2 = s.create("Setting_Page_2", &body);
    place(page2, kCentre, {40, -50}, {1240, 640});
    build_profile_page(b, home, page2);
    // Hidden only once it is complete, which leaves the sound page showing, in step with the sound
    // tab being in front.
    page2.set_active(false);

    // The component sits on the dialog's root, not on a page, so hiding either page does not
    // switch it off.
    auto& sync = can.add<SettingsTabSync>();
    sync.page_1 = &page1;
    sync.page_2 = &page2;
}

// ---- the lost-all-data confirmation ----

void build_lost_all_data(HomeBuild& b) {
    eng::Scene& s = b.scene;
    HomeScreen& home = *b.home;
    // A higher layer than the settings dialog, because this question is asked while that dialog is
    // still open beneath it. The back key list also has it ahead of the settings, so it closes
    // first.
    eng::Object& can = modal(s, "LostAllData_Can", home_order::kDialogOver, 0.72f);
    home.LostAllData_Can = &can;
    eng::Object& body = window(s, can, "LostAllData_Window", "CHANGE COUNTRY?", kCentre, {0, 0},
                               {1040, 620}, kGold);
    picture(s, body, "LostAllData_Icon", art::warning_icon(), kCentre, {0, 130}, {130, 130});
    eng::Text& msg = text(s, body, "LostAllData_TXT",
                          "ALL YOUR KITES, REELS, LEVELS, BEST SCORES AND COINS WILL BE LOST.\n"
                          "YOU START AGAIN WITH 500 COINS.",
                          kCentre, {0, -10}, {920, 140}, 38, {1, 1, 1, 1});
    msg.wrap = true;
    // The data is reset before the flag is applied, since the flag has to be read from the new
    // country. The flag pointer is copied when the button is built; if it were null then, the
    // reset would still run but the top bar would keep the old flag until something else refreshed
    // it.
    button(s, body, "BT__LostAllDATA", "YES, CHANGE", kCentre, {-230, -200}, {400, 112}, kRed,
           [&home, flag = b.top_bar_flag] {
               home.BT__LostAllDATA();
               // The top bar's flag shows the new country at once.
               if (flag) flag->Apply_Flag();
           });
    // Refusing only closes the question. Nothing has been changed at this point, so there is
    // nothing to restore.
    button(s, body, "BT_LostAllData_No", "NO, KEEP", kCentre, {230, -200}, {400, 112}, kGreen,
           [&home, &can] {
               click(home);
               can.set_active(false);
           });
}

}  // namespace

// The top bar must come first: the other two copy its portrait and flag pointers into their click
// actions while they are being built. In another order those copies would be null and the null
// checks would quietly skip the refresh, with no error to show for it. b.home must already be set,
// as the dialogs fill its fields.
void build_settings_panel(HomeBuild& b) {
    build_top_bar(b);
    build_settings_dialog(b);
    build_lost_all_data(b);
}
