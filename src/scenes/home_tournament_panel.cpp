// The tournament screen of the home scene: a full panel "Tournament_Can" (closed at
// first; the home panel's "Tournament_BT" opens it) with the daily and the weekly
// tournament cards, the countdown and the login line; the two boards, the try-again
// panel, the no-connection notice and the winner's contact form open over it as
// dialogs. The records come from the scene (Scene_Tournament_Records, filled at
// start-up from --tournament-records). Also places the objects of the small actions:
// "RateUS_Share" (the rate prompt's and settings' buttons call it by name),
// "LeaderBoad_Achievement_Manage" and "CallingScript".
#include <functional>
#include <string>
#include <vector>

#include "home/HomeScreen.h"
#include "home/IND_PAK_UI.h"
#include "home/Selected_Avtar_IMG.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "presentation/Sound_Manager.h"
#include "scenes/art/avatar_art.h"
#include "scenes/art/home_art.h"
#include "scenes/art/tournament_art.h"
#include "scenes/home_build.h"
#include "scenes/home_profile_parts.h"
#include "scenes/play_dialogs_art.h"
#include "scenes/play_dialogs_ui.h"
#include "social/CallingScript.h"
#include "social/Daily_Weekly_Ranking.h"
#include "social/Event_Timer.h"
#include "social/Get_UserDetail.h"
#include "social/LeaderBoad_Achievement_Manage.h"
#include "social/RateUS_Share.h"
#include "social/Tournament_Records.h"

using namespace dialog_ui;

namespace {

// The two tournament cards: centres and size on the canvas.
constexpr eng::Vec2 kDailyCard{490, 455};
constexpr eng::Vec2 kWeeklyCard{1430, 455};
constexpr eng::Vec2 kCardSize{860, 690};
// A board's window and its rows.
constexpr eng::Vec2 kBoardSize{1240, 1010};
constexpr float kRowHeight = 62;
constexpr float kRowWidth = 1120;
constexpr float kFirstRowY = -232;  // from the window's top edge
// Longest texts the contact form takes.
constexpr int kAddressLimit = 120;
constexpr int kMobileLimit = 15;

const eng::Color kCardTitle{1, 0.95f, 0.85f, 1};
const eng::Color kRowLight{1, 1, 1, 0.06f};
const eng::Color kRowDark{0, 0, 0, 0.18f};

void click_sound() {
    if (Sound_Manager* sm = Sound_Manager::Find()) sm->BT_CLICK_Sound();
}

void alert_sound() {
    if (Sound_Manager* sm = Sound_Manager::Find()) sm->Alert_Open_Sound();
}

// A round close button with a cross, at the top-right corner of a window body.
void close_cross(eng::Scene& s, eng::Object& body, const std::string& name, eng::Object& closes) {
    eng::Button& b = button(
        s, body, name, "X", {1, 1}, {-20, -20}, {96, 96}, kRed,
        [&closes] {
            click_sound();
            closes.set_active(false);
        },
        50);
    b.object().get<eng::Image>()->corner_radius = 48;
}

// A message dialog: a window with two lines and an OK button that closes it.
eng::Object& notice(eng::Scene& s, const std::string& name, const std::string& title,
                    const std::string& line1, const std::string& line2,
                    const home_art::Picture& icon) {
    eng::Object& can = modal(s, name, home_order::kDialog, 0.6f);
    eng::Object& body =
        window(s, can, name + "_Window", title, {0.5f, 0.5f}, {0, 0}, {1000, 600}, kGold);
    picture(s, body, name + "_Icon", icon, {0.5f, 1}, {0, -230}, {130, 130}, kGold);
    text(s, body, name + "_Line1", line1, {0.5f, 1}, {0, -345}, {900, 60}, 44, kLabel,
         eng::TextAlign::MiddleCenter, false);
    text(s, body, name + "_Line2", line2, {0.5f, 1}, {0, -400}, {900, 60}, 44, kLabel,
         eng::TextAlign::MiddleCenter, false);
    button(
        s, body, name + "_OK_BT", "OK", {0.5f, 0}, {0, 90}, {320, 110}, kOrange,
        [&can] {
            click_sound();
            can.set_active(false);
        },
        52);
    return can;
}

// The pieces of one board that Daily_Weekly_Ranking fills.
struct BoardParts {
    eng::Object* can = nullptr;
    std::vector<eng::Text*> names, cuts;
    std::vector<eng::Object*> highlights;
    eng::Object* own_line = nullptr;
    eng::Text* own_rank = nullptr;
};

// One row: a stripe, its hidden highlight (behind the texts), the rank cell, the
// name and the kites cut. Returns the highlight.
eng::Object& board_row(eng::Scene& s, eng::Object& parent, const std::string& prefix, int row,
                       float y, BoardParts& parts) {
    const std::string n = std::to_string(row);
    eng::Object& stripe = panel(s, parent, prefix + "_Row_" + n, {0.5f, 1}, {0, y},
                                {kRowWidth, kRowHeight - 6}, row % 2 ? kRowDark : kRowLight, 16);
    eng::Object& glow = s.create(prefix + "_User_Rank_Obj_" + n, &stripe);
    glow.add<eng::RectTransform>().stretch(-6);
    auto& gi = glow.add<eng::Image>(eng::Color{1, 1, 1, 1});
    gi.texture = tournament_art::row_glow();
    gi.raycast_target = false;
    glow.set_active(false);
    parts.highlights.push_back(&glow);
    if (row < Daily_Weekly_Ranking::Own_Row) {
        if (row < 3) {
            picture(s, stripe, prefix + "_Medal_" + n, tournament_art::medal(row + 1), {0, 0.5f},
                    {90, 0}, {58, 58});
            text(s, stripe, prefix + "_Rank_" + n, std::to_string(row + 1), {0, 0.5f}, {90, -4},
                 {58, 40}, 28, {0.2f, 0.12f, 0.02f, 1})
                .shadow = false;
        } else {
            text(s, stripe, prefix + "_Rank_" + n, std::to_string(row + 1), {0, 0.5f}, {90, 0},
                 {120, 56}, 40, kLabel);
        }
    }
    parts.names.push_back(&text(s, stripe, prefix + "_PlayerName_TXT_" + n, "", {0, 0.5f}, {560, 0},
                                {700, 56}, 40, {1, 1, 1, 1}, eng::TextAlign::MiddleLeft));
    parts.cuts.push_back(
        &text(s, stripe, prefix + "_CUT_TXT_" + n, "", {1, 0.5f}, {-130, 0}, {200, 56}, 44, kGold));
    return stripe;
}

// A board dialog: the title, the column heads, ranks 1-10 and the player's own row
// (the own-rank line, hidden until the player ranks below the tenth).
BoardParts build_board(eng::Scene& s, const std::string& can_name, const std::string& prefix,
                       const std::string& title) {
    BoardParts parts;
    eng::Object& can = modal(s, can_name, home_order::kDialog, 0.7f);
    parts.can = &can;
    eng::Object& body =
        window(s, can, can_name + "_Window", title, {0.5f, 0.5f}, {0, 0}, kBoardSize, kGold);
    close_cross(s, body, can_name + "_Close_BT", can);
    const float heads_y = -160;
    text(s, body, prefix + "_Head_Rank", "RANK", {0.5f, 1}, {-470, heads_y}, {160, 44}, 32, kLabel);
    text(s, body, prefix + "_Head_Player", "PLAYER", {0.5f, 1}, {0, heads_y}, {700, 44}, 32, kLabel,
         eng::TextAlign::MiddleLeft);
    text(s, body, prefix + "_Head_Cut", "KITES CUT", {0.5f, 1}, {430, heads_y}, {240, 44}, 32,
         kLabel);
    for (int row = 0; row < Daily_Weekly_Ranking::Own_Row; ++row)
        board_row(s, body, prefix, row, kFirstRowY - row * kRowHeight, parts);

    // The player's own row sits apart under a caption; all of it is the own-rank line.
    eng::Object& own = s.create(prefix + "_Last_Rank_Obj", &body);
    place(own, {0.5f, 0}, {0, 85}, {kRowWidth, 120});
    text(s, own, prefix + "_Own_Caption", "YOUR RANK", {0.5f, 1}, {0, -18}, {400, 36}, 30, kGold);
    eng::Object& row = board_row(s, own, prefix, Daily_Weekly_Ranking::Own_Row, -84, parts);
    row.get<eng::Image>()->color = {0.98f, 0.6f, 0.15f, 0.3f};
    parts.own_rank =
        &text(s, row, prefix + "_Last_Rank_TXT", "", {0, 0.5f}, {90, 0}, {150, 56}, 44, kGold);
    own.set_active(false);
    parts.own_line = &own;
    return parts;
}

// The things a tournament card shows that the screen switches on and off.
struct CardParts {
    eng::Object* live = nullptr;
    eng::Object* login_required = nullptr;
    eng::Object* winner_mark = nullptr;
    eng::Text* winner = nullptr;
    eng::Object* claim = nullptr;
};

struct CardLook {
    std::string prefix, title, blurb, winner_caption, winner_prefix, board_button;
    eng::Color top, bottom, button;
    eng::Color top_2, bottom_2;  // the card of country 2
};

CardParts build_card(eng::Scene& s, eng::Object& can, eng::Vec2 centre, const CardLook& look,
                     std::function<void()> open_board, eng::Object& form) {
    CardParts parts;
    const std::string& p = look.prefix;
    panel(s, can, p + "_Card_Shadow", {0, 0}, centre + eng::Vec2{0, -14},
          kCardSize + eng::Vec2{24, 24}, {0, 0, 0, 0.4f}, 52);
    eng::Object& card = s.create(p + "_Card", &can);
    place(card, {0, 0}, centre, kCardSize);
    auto& face = card.add<eng::Image>(eng::Color{1, 1, 1, 1});
    face.texture = home_art::card(look.top, look.bottom);
    face.corner_radius = 44;
    // The card takes the colours of the player's country each time the screen opens.
    auto& theme = card.add<IND_PAK_UI>();
    theme.All_Sprite = {face.texture, home_art::card(look.top_2, look.bottom_2)};
    theme.Validate_Components();
    text(s, card, p + "_Card_Title", look.title, {0.5f, 1}, {0, -70}, {700, 90}, 56, kCardTitle);

    // The mark of a running tournament.
    eng::Object& live = panel(s, card, p + "_Live_Obj", {0.5f, 1}, {0, 4}, {170, 60}, kRed, 30);
    text(s, live, p + "_Live_TXT", "LIVE", {0.5f, 0.5f}, {0, 0}, {170, 60}, 36);
    parts.live = &live;

    picture(s, card, p + "_Trophy", tournament_art::trophy(), {0.5f, 1}, {-240, -290}, {250, 250});
    text(s, card, p + "_Blurb", look.blurb, {0.5f, 1}, {130, -175}, {500, 60}, 40, {1, 1, 1, 0.92f},
         eng::TextAlign::MiddleCenter, false);
    button(
        s, card, look.board_button, "LEADERBOARD", {0.5f, 1}, {130, -285}, {440, 112}, look.button,
        [open_board] {
            click_sound();
            open_board();
        },
        48);
    eng::Object& login = panel(s, card, p + "_Login_Required_Obj", {0.5f, 1}, {130, -385},
                               {380, 56}, {0, 0, 0, 0.45f}, 28);
    picture(s, login, p + "_Login_Required_Lock", home_art::icon_lock(), {0, 0.5f}, {40, 0},
            {38, 38}, kGold);
    text(s, login, p + "_Login_Required_TXT", "LOGIN REQUIRED", {0.5f, 0.5f}, {20, 0}, {300, 50},
         30, kGold);
    parts.login_required = &login;

    // The last winner, with the crown of a real record and the claim of the player's win.
    eng::Object& box =
        panel(s, card, p + "_Winner_Box", {0.5f, 0}, {0, 135}, {780, 210}, kInset, 30);
    text(s, box, p + "_Winner_Caption", look.winner_caption, {0.5f, 1}, {0, -38}, {700, 44}, 32,
         kLabel);
    eng::Object& crown = s.create(look.winner_prefix + "_Winner_Obj", &box);
    place(crown, {0, 0.5f}, {90, -22}, {96, 96});
    auto& ci = crown.add<eng::Image>(eng::Color{1, 1, 1, 1});
    ci.texture = tournament_art::crown();
    ci.raycast_target = false;
    parts.winner_mark = &crown;
    parts.winner =
        &text(s, box, look.winner_prefix + "_Winner_TXT", Daily_Weekly_Ranking::Default_Winner_Name,
              {0.5f, 0.5f}, {0, -22}, {400, 90}, 64, kGold);
    eng::Button& claim = button(
        s, box, look.winner_prefix + "_Claim_BT", "CLAIM", {1, 0.5f}, {-120, -22}, {200, 90},
        kGreen,
        [&form] {
            alert_sound();
            form.set_active(true);
        },
        42);
    // Only the player's own win shows it.
    claim.object().set_active(false);
    parts.claim = &claim.object();
    return parts;
}

// The winner's contact form: address and mobile number, stored as typed.
Get_UserDetail& build_contact_form(eng::Scene& s, eng::Object& can, eng::Object& screen) {
    eng::Object& body = window(s, can, "UserDetail_Window", "WINNER DETAILS", {0.5f, 0.5f}, {0, 0},
                               {1100, 800}, kGold);
    close_cross(s, body, "UserDetail_Close_BT", can);
    text(s, body, "UserDetail_Info", "Well flown! Tell us how to reach you.", {0.5f, 1}, {0, -175},
         {1000, 56}, 42, {1, 1, 1, 1}, eng::TextAlign::MiddleCenter, false);
    auto& detail = screen.add<Get_UserDetail>();
    detail.UserDetail_Can = &can;
    text(s, body, "Address_Caption", "ADDRESS", {0.5f, 1}, {-260, -260}, {380, 44}, 32, kLabel,
         eng::TextAlign::MiddleLeft);
    detail.Address =
        &profile_parts::name_input(s, body, "Address", {0, 40}, {900, 100}, "House, street, city");
    detail.Address->character_limit = kAddressLimit;
    text(s, body, "Mobile_NO_Caption", "MOBILE NO", {0.5f, 1}, {-260, -440}, {380, 44}, 32, kLabel,
         eng::TextAlign::MiddleLeft);
    detail.Mobile_NO = &profile_parts::name_input(s, body, "Mobile_NO", {0, -140}, {900, 100},
                                                  "At least 10 digits");
    detail.Mobile_NO->character_limit = kMobileLimit;
    button(
        s, body, "WinnerDataUpload", "SUBMIT", {0.5f, 0}, {0, 85}, {360, 112}, kGreen,
        [&detail] {
            click_sound();
            detail.WinnerDataUpload();
        },
        52);
    return detail;
}

// The login line in the header: the guest's or the player's picture and the reward text.
void build_login_line(eng::Scene& s, eng::Object& can, Daily_Weekly_Ranking& r) {
    eng::Object& pill =
        panel(s, can, "Login_Line", {1, 1}, {-290, -60}, {540, 92}, {0, 0, 0, 0.45f}, 46);
    eng::Image& guest = picture(s, pill, "Login_Profile_Img_Guest", tournament_art::guest_avatar(),
                                {0, 0.5f}, {50, 0}, {80, 80});
    eng::Object& player = s.create("Login_Profile_Img_Player", &pill);
    place(player, {0, 0.5f}, {50, 0}, {80, 80});
    auto& pi = player.add<eng::Image>(eng::Color{1, 1, 1, 1});
    pi.raycast_target = false;
    pi.texture = art::avatar_texture(1);
    player.add<Selected_Avtar_IMG>().All_Avtar_Image = art::avatar_textures();
    player.set_active(false);
    r.Login_Profile_Img = {&guest.object(), &player};
    r.Login_Reward_TXT = &text(s, pill, "Login_Reward_TXT", "Login To Get 500 Coin", {0.5f, 0.5f},
                               {40, 0}, {440, 70}, 34, kGold);
}

}  // namespace

void build_tournament_panel(HomeBuild& b) {
    eng::Scene& s = b.scene;

    // The records the scene was given; the holder outlives the screen's panel.
    auto& calling = s.create("CallingScript").add<CallingScript>();
    const Tournament_Records& given = Scene_Tournament_Records();
    calling.user = given.user;
    calling.evnt = given.evnt;
    calling.winner = given.winner;
    s.create("RateUS_Share").add<RateUS_Share>();
    s.create("LeaderBoad_Achievement_Manage").add<LeaderBoad_Achievement_Manage>();

    eng::Object& can = canvas(s, "Tournament_Can", home_order::kFullPanel, false);
    eng::Object& bg = s.create("Tournament_BG", &can);
    bg.add<eng::RectTransform>().stretch();
    auto& bgi = bg.add<eng::Image>(eng::Color{1, 1, 1, 1});
    bgi.texture = tournament_art::backdrop(1);
    auto& theme = bg.add<IND_PAK_UI>();
    theme.All_Sprite = {tournament_art::backdrop(1), tournament_art::backdrop(2)};
    theme.Validate_Components();

    auto& ranking = can.add<Daily_Weekly_Ranking>();

    // The header band: back, title, the login line.
    panel(s, can, "Tournament_Header", {0.5f, 1}, {0, -60}, {1920, 120},
          {0.02f, 0.02f, 0.06f, 0.6f}, 0);
    picture(s, can, "Tournament_Title_Icon", home_art::icon_trophy(), {0.5f, 1}, {-328, -60},
            {76, 76}, kGold);
    text(s, can, "Tournament_Title", "TOURNAMENTS", {0.5f, 1}, {30, -60}, {560, 110}, 66, kGold);
    button(
        s, can, "Tournament_Close_BT", "BACK", {0, 1}, {150, -60}, {240, 96}, kRed,
        [&can] {
            click_sound();
            can.set_active(false);
        },
        44);
    build_login_line(s, can, ranking);

    // The countdown to the tournament start.
    eng::Object& pill =
        panel(s, can, "Event_Timer_Pill", {0.5f, 1}, {0, -188}, {1040, 78}, {0, 0, 0, 0.5f}, 39);
    picture(s, pill, "Event_Timer_Clock", dialog_art::clock_face(), {0, 0.5f}, {52, 0}, {54, 54},
            kGold);
    eng::Text& label =
        text(s, pill, "timerLabel", "", {0.5f, 0.5f}, {30, 0}, {940, 70}, 40, {1, 1, 1, 1});
    label.object().add<Event_Timer>().timerLabel = &label;

    // The dialogs over the screen.
    BoardParts daily = build_board(s, "Daily_Can", "Daily", "DAILY LEADERBOARD");
    BoardParts weekly = build_board(s, "Weekly_Can", "Weekly", "WEEKLY LEADERBOARD");
    eng::Object& try_again =
        notice(s, "TryAginSomeTime_Can", "TRY AGAIN", "The leaderboard is not ready yet.",
               "Please try again some time.", home_art::icon_trophy());
    // The home screen's no-connection notice serves here too when it has one that
    // draws over this screen.
    eng::Object* offline = b.home ? b.home->No_Internet_Can : nullptr;
    const eng::Canvas* over = offline ? offline->get<eng::Canvas>() : nullptr;
    if (!over || over->sort_order <= home_order::kFullPanel)
        offline = &notice(s, "No_Internet_Can", "NO CONNECTION", "The boards need the internet.",
                          "Check your connection and try again.", home_art::icon_wifi_off());
    eng::Object& form_can = modal(s, "UserDetail_Can", home_order::kDialog, 0.7f);
    build_contact_form(s, form_can, can);

    CardParts day = build_card(
        s, can, kDailyCard,
        {"Daily",
         "DAILY TOURNAMENT",
         "Most kites cut today",
         "YESTERDAY'S WINNER",
         "YesterDay",
         "BT_DailyTounament",
         {0.98f, 0.55f, 0.12f, 1},
         {0.62f, 0.18f, 0.08f, 1},
         kOrange,
         {0.2f, 0.68f, 0.36f, 1},
         {0.03f, 0.3f, 0.15f, 1}},
        [&ranking] { ranking.BT_DailyTounament(); }, form_can);
    CardParts week = build_card(
        s, can, kWeeklyCard,
        {"Weekly",
         "WEEKLY TOURNAMENT",
         "Most kites cut this week",
         "LAST WEEK'S WINNER",
         "LastWeek",
         "BT_WeeklyTounament",
         {0.42f, 0.3f, 0.85f, 1},
         {0.16f, 0.08f, 0.4f, 1},
         kTeal,
         {0.42f, 0.3f, 0.85f, 1},
         {0.16f, 0.08f, 0.4f, 1}},
        [&ranking] { ranking.BT_WeeklyTounament(); }, form_can);

    ranking.Daily_Can = daily.can;
    ranking.Weekly_Can = weekly.can;
    ranking.No_Internet_Can = offline;
    ranking.TryAginSomeTime_Can = &try_again;
    ranking.Login_Required_BTN_Obj = {day.login_required, week.login_required};
    ranking.Daily_PlayerName_TXT = daily.names;
    ranking.Daily_CUT_TXT = daily.cuts;
    ranking.Daily_User_Rank_Obj = daily.highlights;
    ranking.Weekly_PlayerName_TXT = weekly.names;
    ranking.Weekly_CUT_TXT = weekly.cuts;
    ranking.Weekly_User_Rank_Obj = weekly.highlights;
    ranking.Last_Rank_Obj_DailyWeekly = {daily.own_line, weekly.own_line};
    ranking.Last_Rank_TXT_DailyWeekly = {daily.own_rank, weekly.own_rank};
    ranking.YesterDay_Winner_TXT = day.winner;
    ranking.LastWeek_Winner_TXT = week.winner;
    ranking.ClaimBT_Obj_DailyWeekly = {day.claim, week.claim};
    ranking.Server_Data_BTN_Obj = {day.live, week.live};
    ranking.Server_Winner_Data_BTN_Obj = {day.winner_mark, week.winner_mark};
}
