// The AI room's own screens: the live score lines and the emoji chat on the HUD, the hint
// arrows, and the end score board with its rematch. In the look of the play scene's dialogs.
#include <string>

#include "home/Selected_Avtar_IMG.h"
#include "online/Emoji_Dialog_Manage.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/text.h"
#include "play/Offline_Room_Manager.h"
#include "play/Playarea.h"
#include "scenes/art/avatar_art.h"
#include "scenes/art/flag_art.h"
#include "scenes/art/room_art.h"
#include "scenes/art/ui_art.h"
#include "scenes/emoji_chat.h"
#include "scenes/play_build.h"
#include "scenes/play_dialogs_art.h"
#include "scenes/play_dialogs_ui.h"
#include "state/PrefKeys.h"

using namespace dialog_ui;

namespace {

// The score board: in the left column under the line and speed read-outs, the chat button
// under it.
constexpr eng::Vec2 kScoreBoardPos{32, -330};
constexpr eng::Vec2 kScoreBoardSize{430, 130};
// The end board: centred, its foot on the controls' floor, clear of the banner.
constexpr eng::Vec2 kBoardSize{1560, 900};
constexpr float kBoardY = kControlsFloor + kBoardSize.y / 2 - eng::kCanvasHeight / 2;
// Each half's centre, from the board's centre.
constexpr float kHalfX = 390;
constexpr eng::Vec2 kHalfSize{700, 560};
constexpr float kHalfY = -10;

std::function<void()> clicked(Playarea* play, std::function<void()> fn) {
    return [play, fn = std::move(fn)] {
        if (play) play->BT_ButtonSound();
        fn();
    };
}

eng::ui::TextStyle line_style() {
    return {.font = 30,
            .color = {1, 1, 1, 1},
            .align = eng::TextAlign::MiddleLeft,
            .bold = true,
            .shadow = true,
            .wrap = false};
}

// One half of the end board. `prefix` names its objects ("Player" or "Opponent").
GameOverPanel build_half(eng::Scene& s, eng::Object& board, const std::string& prefix, float x,
                         int country, eng::Object*& spotlight) {
    GameOverPanel p;
    // The winner's light behind the half: the play-scene controller's ScorePart1/ScorePart2.
    eng::Object& glow = panel(s, board, "ScorePart_" + prefix, {0.5f, 0.5f}, {x, kHalfY},
                              kHalfSize + eng::Vec2{28, 28}, kGold.with_alpha(0.85f), 44);
    picture(s, glow, "ScorePart_" + prefix + "_Rays", dialog_art::glow(), {0.5f, 1}, {0, -120},
            {640, 260});
    glow.set_active(false);
    spotlight = &glow;

    eng::Object& half =
        panel(s, board, prefix + "_Half", {0.5f, 0.5f}, {x, kHalfY}, kHalfSize, kInset, 36);
    eng::Object& card = panel(s, half, prefix + "_Card", {0.5f, 1}, {0, -130}, {660, 230},
                              kWindowHeader.with_alpha(0.9f), 30);

    // Avatar in a ring, the name and the flag beside it.
    eng::Image& ring = picture(s, card, prefix + "_Avatar_Ring", art::disc_texture(), {0, 0.5f},
                               {110, 0}, {186, 186}, {1, 1, 1, 0.9f});
    eng::Image& avatar = picture(s, ring.object(), prefix + "_Selected_Avtar_IMG",
                                 art::avatar_texture(1), {0.5f, 0.5f}, {0, 0}, {170, 170});
    p.Selected_Avtar_IMG = &avatar;
    p.Avatar_Pictures = art::avatar_textures();
    p.playerName = &text(s, card, prefix + "_playerName", "", {0, 0.5f}, {420, 40}, {410, 60}, 38,
                         {1, 1, 1, 1}, eng::TextAlign::MiddleLeft);
    eng::Image& flag = picture(s, card, prefix + "_flag", art::flag_texture(country), {0, 0.5f},
                               {275, -44}, {96, 64});
    p.flag = &flag;
    p.Flag_Shine = &flag.object().add<eng::ShineEffect>();
    p.Flag_Shine->set_enabled(false);
    text(s, card, prefix + "_Country", country == 1 ? "INDIA" : "PAKISTAN", {0, 0.5f}, {460, -44},
         {260, 50}, 30, kLabel, eng::TextAlign::MiddleLeft);

    // Medal, status and the winner's trophy.
    eng::Image& medal = picture(s, half, prefix + "_medal", art::medal_texture(false), {0, 1},
                                {120, -305}, {150, 150});
    p.medal = &medal;
    p.Medal_Pictures = {art::medal_texture(true), art::medal_texture(false)};
    p.Medal_Shine = &medal.object().add<eng::ShineEffect>();
    p.Medal_Shine->set_enabled(false);
    p.status = &text(s, half, prefix + "_status", "", {0.5f, 1}, {0, -305}, {300, 90}, 64);
    eng::Image& trophy = picture(s, half, prefix + "_Winner_Img", art::trophy_texture(), {1, 1},
                                 {-120, -305}, {150, 150});
    trophy.object().set_active(false);
    p.Winner_Img = &trophy.object();

    // Kites cut and coins.
    eng::Object& cuts =
        panel(s, half, prefix + "_Cuts", {0.5f, 0}, {-165, 95}, {310, 150}, kWindow, 24);
    text(s, cuts, prefix + "_Cuts_Caption", "KITES CUT", {0.5f, 1}, {0, -30}, {290, 40}, 28,
         kLabel);
    p.cutKite = &text(s, cuts, prefix + "_cutKite", "0", {0.5f, 0.5f}, {0, -18}, {290, 90}, 72);
    eng::Object& coins =
        panel(s, half, prefix + "_Coins", {0.5f, 0}, {165, 95}, {310, 150}, kWindow, 24);
    text(s, coins, prefix + "_Coins_Caption", "COINS", {0.5f, 1}, {0, -30}, {290, 40}, 28, kLabel);
    picture(s, coins, prefix + "_Coin_Icon", dialog_art::coin(), {0, 0.5f}, {60, -18}, {64, 64});
    p.coinEarned =
        &text(s, coins, prefix + "_coinEarned", "0", {0.5f, 0.5f}, {30, -18}, {220, 90}, 72, kGold);
    return p;
}

// The panel over the board while the rematch's answer is awaited: a canvas of its own, above
// the board.
eng::Object& build_waiting(eng::Scene& s) {
    eng::Object& wait = modal(s, "WaitingForRequest", 42, 0.45f);
    eng::Object& win =
        window(s, wait, "Waiting_Window", "REMATCH", {0.5f, 0.5f}, {0, 40}, {900, 480}, kGold);
    const std::string name = eng::prefs().get_string(keys::OFFLINE_AI_NAME);
    text(s, win, "Waiting_TXT",
         "Waiting for " + (name.empty() ? "the other player" : name) + " to accept...",
         {0.5f, 0.5f}, {0, -10}, {840, 70}, 40, {1, 1, 1, 1});
    eng::Image& avatar =
        picture(s, win, "Waiting_Avatar", nullptr, {0.5f, 0}, {0, 110}, {120, 120});
    // The searching look: every avatar in turn, as while a room fills.
    auto& cycle = avatar.object().add<Selected_Avtar_IMG>();
    cycle.All_Avtar_Image = art::avatar_textures();
    cycle.Random_Change = true;
    return wait;
}

}  // namespace

void build_room_score_lines(PlayBuild& b, Offline_Room_Manager& room) {
    if (!b.hud) return;
    eng::Scene& s = b.scene;
    const eng::Vec2 top_left{0, 1};
    eng::Object& board = eng::ui::panel(s, *b.hud, "Room_Score_Board", top_left, kScoreBoardPos,
                                        kScoreBoardSize, kHudPanel, 24, top_left);
    const eng::Vec2 line_size{kScoreBoardSize.x - 28, 52};
    room.score = &eng::ui::label(s, board, "Player_Score_TXT", "", top_left, {16, -12}, line_size,
                                 line_style(), top_left);
    room.score1 = &eng::ui::label(s, board, "Opponent_Score_TXT", "", top_left, {16, -66},
                                  line_size, line_style(), top_left);

    // The emoji pops up beside the player's line.
    eng::Image& bubble =
        picture(s, *b.hud, "Emoji_Obj", nullptr, top_left,
                {kScoreBoardPos.x + kScoreBoardSize.x + 80, kScoreBoardPos.y - 40}, {130, 130});
    bubble.object().set_active(false);
    room.Emoji_Obj = &bubble;
    room.All_Emoji = art::emoji_textures();

    build_emoji_chat(b, room.All_Emoji);
}

void build_room_hint_arrows(PlayBuild& b, Offline_Room_Manager& room) {
    if (!b.hud) return;
    eng::Scene& s = b.scene;
    // Side 0 is the roof on the right, side 1 the roof on the left; the arrows stand inside the
    // read-outs and buttons along the edges.
    const struct {
        const char* name;
        eng::Vec2 anchor;
        float x, turn;
    } arrows[2] = {{"AI_Hint_Arrow_0", {1, 0.5f}, -620, -90},
                   {"AI_Hint_Arrow_1", {0, 0.5f}, 620, 90}};
    for (int i = 0; i < 2; ++i) {
        eng::Object& o = panel(s, *b.hud, arrows[i].name, arrows[i].anchor, {arrows[i].x, 40},
                               {200, 190}, kHudPanel, 30);
        eng::Image& arrow = picture(s, o, std::string(arrows[i].name) + "_Head",
                                    art::arrow_texture(), {0.5f, 1}, {0, -65}, {100, 100}, kGold);
        arrow.object().set_local_euler({0, 0, arrows[i].turn});
        text(s, o, std::string(arrows[i].name) + "_TXT", "OPPONENT", {0.5f, 0}, {0, 38}, {190, 44},
             30, {1, 1, 1, 1});
        o.set_active(false);
        room.AI_Hint_Arrow[static_cast<size_t>(i)] = &o;
    }
}

void build_room_score_board(PlayBuild& b, Offline_Room_Manager& room) {
    if (!b.play) return;
    eng::Scene& s = b.scene;
    Playarea& play = *b.play;
    const int country = eng::prefs().get_int(keys::IND_PAK_MODE_SELECT) == 1 ? 1 : 2;

    eng::Object& can = modal(s, "LVL_Failed_Can_QuickMode", 40, 0.35f);
    eng::Object& board = window(s, can, "Room_Result_Window", "MATCH OVER", {0.5f, 0.5f},
                                {0, kBoardY}, kBoardSize, kGold);
    // The medal set the halves take their pictures from, kept hidden on the board: element 0
    // the winner's medal, element 1 the loser's.
    eng::Object& medals = eng::ui::placed(s, board, "Medal_Set", {0.5f, 0.5f}, {0, 0}, {1, 1});
    picture(s, medals, "Winner_Medal", art::medal_texture(true), {0.5f, 0.5f}, {0, 0}, {1, 1});
    picture(s, medals, "Loser_Medal", art::medal_texture(false), {0.5f, 0.5f}, {0, 0}, {1, 1});
    medals.set_active(false);
    room.GameOverPanel1 = build_half(s, board, "Player", -kHalfX, country, play.ScorePart1);
    // The made-up opponent flies for the other country, as its kite does.
    room.GameOverPanel2 =
        build_half(s, board, "Opponent", kHalfX, country == 1 ? 2 : 1, play.ScorePart2);
    // The player's own avatar, or the profile picture the room controller puts there.
    auto& own = room.GameOverPanel1.Selected_Avtar_IMG->object().add<Selected_Avtar_IMG>();
    own.All_Avtar_Image = room.GameOverPanel1.Avatar_Pictures;

    text(s, board, "Versus_TXT", "VS", {0.5f, 0.5f}, {0, 120}, {70, 80}, 48, kLabel);
    eng::Image& tie =
        picture(s, board, "Tie_Img", art::tie_badge_texture(), {0.5f, 0.5f}, {0, -60}, {150, 150});
    text(s, tie.object(), "Tie_Img_TXT", "DRAW", {0.5f, 0}, {0, -34}, {150, 50}, 36, kGold);
    room.Tie_Img = &tie.object();

    // Home, play with others, and the rematch.
    eng::Button& home = button(s, board, "Home_Button", "HOME", {0.5f, 0}, {-520, 80}, {260, 100},
                               kRed, clicked(&play, [&play] { play.BT_Home(); }));
    eng::Button& others = button(s, board, "PlayWithOther_Button", "PLAY WITH OTHERS", {0.5f, 0},
                                 {-60, 80}, {520, 100}, kTeal,
                                 clicked(&play,
                                         [&room, &play] {
                                             room.PlayWithOthers();
                                             play.BT_Home_PlayerSearching();
                                             play.BT_Home();
                                         }),
                                 40);
    eng::Object& waiting = build_waiting(s);
    eng::Button& again =
        button(s, board, "PlayAgain_Button", "REMATCH", {0.5f, 0}, {440, 80}, {380, 100}, kGreen,
               clicked(&play,
                       [&room, &waiting] {
                           waiting.set_active(true);
                           room.WaitForConfirmation();
                       }),
               44);
    room.WaitingForRequest = &waiting;
    play.Home_Button = &home.object();
    play.PlayWithOther_Button = &others.object();
    play.PlayAgain_Button = &again.object();
    play.LVL_Failed_Can_QuickMode = &can;
}
