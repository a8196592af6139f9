// The mode select and the level select.
#include <string>

#include "home/HomeScreen.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_area.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_kit.h"
#include "presentation/TEXT_Update_LBL.h"
#include "scenes/art/home_art.h"
#include "scenes/home_build.h"
#include "scenes/home_scene.h"
#include "scenes/play_dialogs_art.h"
#include "scenes/play_dialogs_ui.h"

namespace home_panels {

using dialog_ui::place;

namespace {

// One row holds everything that differs between two cards, so mode_card can build each of them
// with the same steps. The name is also the prefix of the card's child objects, such as "_Icon"
// and "_Info", so it must differ from card to card.
struct ModeCard {
    const char* name;  // the handler the card calls
    const char* title;
    const char* description;
    // A function rather than a finished picture, so nothing is drawn while the table is
    // initialised; mode_card calls it when it builds the card.
    home_art::Picture (*icon)();
    eng::Color top, bottom;  // the card's gradient
    bool online;             // needs a connection
    void (HomeScreen::*handler)();
};

// The order is the layout: build_mode_select puts the first three rows under SINGLE PLAYER and the
// last three under MULTIPLAYER. It also finds the friends card by the name "BT_M_Mode_FB_Login",
// so a rename has to be made in both places.
const ModeCard kCards[] = {
    {"BT_Classic_Mode",
     "QUICK MODE",
     "Cut as many kites as you can",
     home_art::icon_bolt,
     {0.98f, 0.6f, 0.18f, 1},
     {0.78f, 0.26f, 0.1f, 1},
     false,
     &HomeScreen::BT_Classic_Mode},
    {"BT_Tournament_Mode",
     "LEVEL MODE",
     "15 levels against the clock",
     home_art::icon_flag,
     {0.3f, 0.75f, 0.4f, 1},
     {0.1f, 0.42f, 0.24f, 1},
     false,
     &HomeScreen::BT_Tournament_Mode},
    {"BT_M_Mode_Offline",
     "OFFLINE",
     "Computer kites, no network",
     home_art::icon_computer,
     {0.35f, 0.55f, 0.85f, 1},
     {0.16f, 0.26f, 0.55f, 1},
     false,
     &HomeScreen::BT_M_Mode_Offline},
    {"BT_M_Mode_Online",
     "ONLINE",
     "Fight a player anywhere",
     home_art::icon_globe,
     {0.2f, 0.7f, 0.8f, 1},
     {0.06f, 0.36f, 0.5f, 1},
     true,
     &HomeScreen::BT_M_Mode_Online},
    {"BT_M_Mode_PrivateRoom",
     "PRIVATE ROOM",
     "A room with a 4-digit code",
     home_art::icon_key,
     {0.72f, 0.42f, 0.9f, 1},
     {0.38f, 0.18f, 0.6f, 1},
     true,
     &HomeScreen::BT_M_Mode_PrivateRoom},
    {"BT_M_Mode_FB_Login",
     "WITH FRIENDS",
     "Challenge your friends",
     home_art::icon_friends,
     {0.95f, 0.4f, 0.5f, 1},
     {0.62f, 0.16f, 0.3f, 1},
     true,
     &HomeScreen::BT_M_Mode_FB_Login},
};

// The shadow is created before the card and beside it, not inside it, so that it lies underneath.
// It is 572 x 298 and sits 12 lower than the 560 x 290 card, so it shows 16 below the bottom edge
// and 6 at each side, and nothing above the top.
void mode_card(eng::Scene& s, eng::Object& panel, HomeScreen& home, const ModeCard& m,
               eng::Vec2 pos) {
    const eng::Vec2 size{560, 290};
    dialog_ui::panel(s, panel, std::string(m.name) + "_Shadow", {0, 0}, pos + eng::Vec2{0, -12},
                     size + eng::Vec2{12, 8}, {0, 0, 0, 0.42f}, 44);
    eng::Object& card = s.create(m.name, &panel);
    place(card, {0, 0}, pos, size);
    auto& img = card.add<eng::Image>(eng::Color{1, 1, 1, 1});
    img.texture = home_art::card(m.top, m.bottom);
    img.corner_radius = 40;
    // The handler is copied into the click function, which therefore does not refer back to the
    // table row. The home screen is held by reference and must live as long as the button.
    card.add<eng::Button>().add_on_click([&home, h = m.handler] { (home.*h)(); });
    // The icon in a pale disc at the top, the name and a line about it below.
    dialog_ui::panel(s, card, std::string(m.name) + "_Disc", {0.5f, 1}, {0, -84}, {130, 130},
                     {1, 1, 1, 0.2f}, 65);
    dialog_ui::picture(s, card, std::string(m.name) + "_Icon", m.icon(), {0.5f, 1}, {0, -84},
                       {88, 88});
    dialog_ui::text(s, card, std::string(m.name) + "_Title", m.title, {0.5f, 0}, {0, 100},
                    {520, 66}, 52);
    dialog_ui::text(s, card, std::string(m.name) + "_Info", m.description, {0.5f, 0}, {0, 44},
                    {520, 44}, 30, {1, 1, 1, 0.9f}, eng::TextAlign::MiddleCenter, false);
    // The flag only adds this tag in the top right corner. It does not check the connection or
    // disable the button; that is left to the handler.
    if (m.online) {
        eng::Object& tag = dialog_ui::panel(s, card, std::string(m.name) + "_Online", {1, 1},
                                            {-86, -30}, {140, 40}, {0, 0, 0, 0.35f}, 20);
        dialog_ui::text(s, tag, std::string(m.name) + "_Online_TXT", "ONLINE", {0.5f, 0.5f}, {0, 0},
                        {140, 40}, 24, {0.75f, 1, 0.8f, 1});
    }
}

}  // namespace

// The panel is stored in the home screen so its handlers can show and hide it, and paired with its
// back button in back_buttons. build_back_key later turns each such pair into a back key action
// that clicks the button.
void build_mode_select(HomeBuild& b) {
    eng::Scene& s = b.scene;
    HomeScreen& home = *b.home;
    eng::Button* back = nullptr;
    eng::Object& panel = sub_panel(
        s, b.canvas, "ModeSelect_Can", "SELECT MODE", 0.35f, "BT_ModeSelect_Back",
        [&home] { home.BT_ModeSelect_Back(); }, &back);
    home.ModeSelect_Can = &panel;
    b.back_buttons.push_back({&panel, back});

    dialog_ui::text(s, panel, "ModeSelect_Single_TXT", "SINGLE PLAYER", {0.5f, 0}, {0, 790},
                    {600, 50}, 38, dialog_ui::kLabel);
    dialog_ui::text(s, panel, "ModeSelect_Multi_TXT", "MULTIPLAYER", {0.5f, 0}, {0, 447}, {600, 50},
                    38, dialog_ui::kLabel);
    // The count must match the rows of kCards. i % 3 - 1 gives -1, 0 or 1, so the columns stand at
    // x 360, 960 and 1560, with 40 between cards 560 wide. Card 4, for example, is in the middle
    // of the lower row at (960, 280).
    for (int i = 0; i < 6; ++i) {
        const float x = 960 + (i % 3 - 1) * 600.0f;
        // The upper row ends at 622 - 145 = 477 and the lower one starts at 280 + 145 = 425; the
        // MULTIPLAYER caption at 447 uses the gap between them.
        const float y = i < 3 ? 622.0f : 280.0f;
        mode_card(s, panel, home, kCards[i], {x, y});
    }
    // Friends are those of a player's account: the card starts greyed and says what it
    // needs; the account manager makes it live while the player is logged in.
    if (eng::Object* friends = panel.find_child("BT_M_Mode_FB_Login")) {
        // Kept in the build data because the card has to be reached again after this function
        // returns, when the login state is known.
        b.friends_card = friends->get<eng::Button>();
        b.friends_card->set_interactable(false);
        // The name is the one mode_card gives the description line, so the new words replace
        // "Challenge your friends" instead of adding a second text.
        if (eng::Object* info = friends->find_child("BT_M_Mode_FB_Login_Info"))
            info->get<eng::Text>()->set_text("Needs an account");
    }
}

namespace {

// Where level i (from 0) sits on the strip: one button pitch apart, the first two
// in view before the strip moves.
constexpr float kFirstLevelX = 360;
// The badges, the line behind them and the mouse wheel step all use this pitch, so changing it
// moves them together. HomeScreen::kLevelScrollSpan is a separate constant and has to be checked
// against it.
constexpr float kLevelPitch = 600;

// Builds level n, counted from 1, and appends one entry to each of the home screen's LVL_BTN,
// SelectedLvl_Obj and Lock_Obj. Level n is at index n - 1 only if those lists start empty and the
// calls come in rising order without gaps.
void level_button(eng::Scene& s, eng::Object& strip, HomeScreen& home, int n) {
    const std::string id = std::to_string(n);
    eng::Object& o = s.create("BT_LEVEL_Select_" + id, &strip);
    // Level 1 is centred at x 360, level 2 at 960 and level 15 at 360 + 600 * 14 = 8760, each on
    // the strip's vertical middle.
    place(o, {0, 0.5f}, {kFirstLevelX + kLevelPitch * (n - 1), 0}, {340, 340});
    auto& img = o.add<eng::Image>(eng::Color{1, 1, 1, 1});
    img.texture = home_art::level_badge();
    img.corner_radius = 56;
    auto& bt = o.add<eng::Button>();
    bt.add_on_click([&home, n] { home.BT_LEVEL_Select(n); });
    dialog_ui::text(s, o, "LVL_Caption_" + id, "LEVEL", {0.5f, 1}, {0, -56}, {300, 50}, 40,
                    {1, 0.95f, 0.85f, 1});
    dialog_ui::text(s, o, "LVL_Number_" + id, id, {0.5f, 0.5f}, {0, -6}, {300, 170}, 150);
    home.LVL_BTN.push_back(&bt);

    // The chosen level's frame, just outside the badge.
    eng::Image& frame =
        dialog_ui::picture(s, o, "SelectedLvl_Obj_" + id, home_art::highlight_frame(), {0.5f, 0.5f},
                           {0, 0}, {420, 420});
    // The frame fills its whole 420 x 420 square whatever the picture's own shape, which leaves an
    // even 40 outside the 340 badge on every side.
    frame.preserve_aspect = false;
    frame.object().set_active(false);
    home.SelectedLvl_Obj.push_back(&frame.object());

    // The lock over a level not reached yet; a tap says why.
    eng::Object& lock = dialog_ui::panel(s, o, "Lock_Obj_" + id, {0.5f, 0.5f}, {0, 0}, {340, 340},
                                         {0.04f, 0.03f, 0.1f, 0.62f}, 56, true);
    // The lock covers the whole badge and carries its own button, so a tap on a locked level leads
    // to the notice instead of BT_LEVEL_Select. It is left active here, unlike the frame; hiding
    // it is what opens the level.
    lock.add<eng::Button>().add_on_click([&home] { home.BT_Lock_Level_Info_NOTIFICATION(); });
    dialog_ui::picture(s, lock, "Lock_Icon_" + id, home_art::icon_lock(), {0.5f, 0.5f}, {0, 10},
                       {150, 150}, {1, 0.9f, 0.7f, 1});
    home.Lock_Obj.push_back(&lock);
}

}  // namespace

void build_level_select(HomeBuild& b) {
    eng::Scene& s = b.scene;
    HomeScreen& home = *b.home;
    eng::Button* back = nullptr;
    eng::Object& panel = sub_panel(
        s, b.canvas, "LevelSelect_Can", "SELECT LEVEL", 0.3f, "BT_LVLSelect_Back",
        [&home] { home.BT_LVLSelect_Back(); }, &back);
    home.LevelSelect_Can = &panel;
    b.back_buttons.push_back({&panel, back});

    // The strip of levels slides inside a full-width viewport; a finger can drag it.
    eng::Object& view = s.create("Level_Viewport", &panel);
    // Anchored to both ends of the panel's bottom edge, so a size_delta of 0 means the full width
    // of the panel. The height is a fixed 460 centred 590 above the bottom, which covers 360 to
    // 820.
    auto& vrt = view.add<eng::RectTransform>();
    vrt.set_anchors({0, 0}, {1, 0});
    vrt.pivot = {0.5f, 0.5f};
    vrt.anchored_position = {0, 590};
    vrt.size_delta = {0, 460};
    eng::Object& strip = s.create("Level_Panel", &view);
    auto& srt = strip.add<eng::RectTransform>();
    srt.set_anchors({0, 0}, {1, 1});
    // The strip is wider than the viewport by exactly kLevelScrollSpan. At min_x, the same span to
    // the left, its right end therefore meets the viewport's right edge; at 0 the left ends meet.
    srt.set_offsets({0, 0}, {HomeScreen::kLevelScrollSpan, 0});
    // The home screen and the scroll area below hold the same rectangle, so a move made by one is
    // seen by the other.
    home.Level_Panel = &srt;
    auto& scroll = view.add<eng::ScrollArea>();
    scroll.content = &srt;
    scroll.min_x = -HomeScreen::kLevelScrollSpan;
    scroll.max_x = 0;
    scroll.wheel_step = kLevelPitch;  // a notch of the mouse wheel moves one level

    // The kite string the levels hang on.
    dialog_ui::panel(s, strip, "Level_Path", {0, 0.5f}, {kFirstLevelX + kLevelPitch * 7, 0},
                     {kLevelPitch * 14, 10}, {1, 0.9f, 0.75f, 0.55f}, 5);
    // Rising order keeps the home screen's lists aligned with the level numbers. The line made
    // above is centred at 360 + 600 * 7 = 4560 and is 8400 long, so it runs from level 1 to level
    // 15; another number of levels needs its 7 and 14 changed too. The badges come after it and
    // cover it.
    for (int n = 1; n <= 15; ++n) level_button(s, strip, home, n);

    // The chosen level and the way in.
    dialog_ui::text(s, panel, "LVL_NO_TXT", "LEVEL - 1", {0.5f, 0}, {0, 330}, {600, 80}, 60,
                    dialog_ui::kGold)
        .object()
        .add<TEXT_Update_LBL>();
    eng::Button& go = menu_button(s, panel, "BT_LVLSelect_NEXT", "PLAY", home_art::icon_play(),
                                  {960, 200}, {460, 150}, dialog_ui::kOrange, 80, false,
                                  [&home] { home.BT_LVLSelect_NEXT(); });
    country_face(home, go.object());

    // Free coins for a video; the wheel's enabler runs its cool-down and label.
    eng::Button& coins = menu_button(s, panel, "BT_FreeCoin_2", "+100", home_art::icon_video(),
                                     {1560, 200}, {440, 140}, dialog_ui::kGreen, 60, false,
                                     [&home] { home.WatchVideo_TO_FreeCoin_LevelSlect(); });
    dialog_ui::picture(s, coins.object(), "BT_FreeCoin_2_Coin", dialog_art::coin(), {1, 0.5f},
                       {-50, 0}, {60, 60});
    // The countdown sits on its own dark band, hidden with it while coins are ready.
    eng::Object& timer = dialog_ui::panel(s, coins.object(), "FreeCoin_TIMER_TXT2", {0.5f, 0},
                                          {0, -26}, {230, 50}, {0.04f, 0.03f, 0.1f, 0.85f}, 25);
    eng::ui::write(timer, "", {.font = 34, .color = {1, 0.92f, 0.7f, 1}, .bold = true});
    // Button and countdown must use the same index, as the two arrays are matched by position.
    // Slot 1 is the level select's.
    b.free_coin_buttons[1] = &coins;
    b.free_coin_timers[1] = &timer;
}

}  // namespace home_panels
