/*
 * Lays the online match's screens over an already built play scene and hands the widgets to the
 * controllers that drive them. The HUD step adds the clock, the empty score and emoji columns, the
 * arrows and the notices; the results step puts a two-card window on the play controller's result
 * canvas. Score and emoji rows are not built there: they are registered as templates, and the
 * player controller receives their names and the columns meant for them. Button callbacks hold
 * references to the controllers, so those must outlive the buttons.
 */
#include "scenes/online_panels.h"

#include <string>

#include "online/CountdownTimer.h"
#include "online/Player_Spawner.h"
#include "online/ScoreManager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "play/Playarea.h"
#include "scenes/art/avatar_art.h"
#include "scenes/art/flag_art.h"
#include "scenes/art/match_art.h"
#include "scenes/art/room_art.h"
#include "scenes/art/ui_art.h"
#include "scenes/emoji_chat.h"
#include "scenes/play_build.h"
#include "scenes/play_dialogs_art.h"
#include "scenes/play_dialogs_ui.h"

using namespace dialog_ui;

namespace {

// Anchors are fractions of the parent with y growing upward, so offsets from a top anchor are
// negative to go down.
const eng::Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kMid{0.5f, 0.5f};

// Index is the country number minus one: element 0 is country 1, element 1 is country 2.
std::vector<Picture> flags() {
    return {art::flag_texture(1), art::flag_texture(2)};
}

// A score line: the flag, then "name : cuts".
eng::Object& build_score_entry(eng::Scene& s, eng::Object* parent) {
    // The row sits at offset 0,0 and does no spacing of its own, so several rows in one parent
    // overlap unless something moves them apart.
    eng::Object& row =
        eng::ui::placed(s, *parent, "Score_Entry", kTopLeft, {0, 0}, {360, 56}, kTopLeft);
    eng::ui::paint(row, {0, 0, 0, 0.35f}, nullptr, 14);
    // Only the flag and text side of ScoreManager is wired here; the emoji row wires the other
    // side. Code in that class has to allow for either set of pointers being unassigned.
    auto& sm = row.add<ScoreManager>();
    sm.flag = &picture(s, row, "flag", nullptr, {0, 0.5f}, {34, 0}, {48, 32});
    sm.Scoretext = &text(s, row, "Scoretext", "", {0, 0.5f}, {210, 0}, {280, 50}, 30, {1, 1, 1, 1},
                         eng::TextAlign::MiddleLeft);
    sm.flagImages = flags();
    return row;
}

// An emoji line beside a score line: the bubble, and the player's own send button.
eng::Object& build_emoji_entry(eng::Scene& s, eng::Object* parent) {
    eng::Object& row =
        eng::ui::placed(s, *parent, "Emoji_Entry", kTopLeft, {0, 0}, {130, 56}, kTopLeft);
    auto& sm = row.add<ScoreManager>();
    eng::Image& bubble = picture(s, row, "Emoji_Obj", nullptr, {0, 0.5f}, {34, 0}, {64, 64});
    bubble.object().set_active(false);
    sm.Emoji_Obj = &bubble.object();
    sm.All_Emoji = art::emoji_textures();
    // Capturing sm by reference binds to the component on the row, not to this function's local
    // name, so the callback stays valid after the builder returns, as long as the component lives.
    eng::Button& send =
        eng::ui::button(s, row, "BT_Send_Emoji", {0, 0.5f}, {100, 0}, {52, 52},
                        {0.1f, 0.12f, 0.2f, 0.8f}, 26, [&sm] { sm.BT_Send_Emoji(); });
    // Uses the second emoji as the button's face, so the emoji set must hold at least two
    // textures.
    picture(s, send.object(), "BT_Send_Emoji_Icon", art::emoji_textures()[1], kMid, {0, 0},
            {40, 40});
    sm.Chat_BT = &send;
    sm.flagImages = flags();
    return row;
}

// A full-screen notice: a dim veil with a message pill.
eng::Object& notice(eng::Scene& s, const std::string& name, int order, eng::Text** label,
                    const std::string& str) {
    // Returns the canvas, so showing or hiding the notice acts on veil and pill together. Pass a
    // null label when the text never changes. The pill's name is built from the notice's name, and
    // build_rematch looks it up by that string.
    eng::Object& can = canvas(s, name, order, false);
    veil(s, can, 0.45f);
    eng::Object& pill = panel(s, can, name + "_Pill", kMid, {0, 0}, {1100, 260}, kWindow, 40, true);
    eng::Text& t = text(s, pill, name + "_TXT", str, kMid, {0, 0}, {1040, 220}, 54);
    if (label) *label = &t;
    return can;
}

// The numbering is the reverse of the AI room's, where arrow 0 stands on the right. The art points
// up when unturned, so 90 degrees about z turns it left and -90 right.
void build_hint_arrows(eng::Scene& s, eng::Object& hud, Player_Spawner& m) {
    for (int i = 0; i < 2; ++i) {
        // Arrow 0 on the left edge pointing left, arrow 1 on the right edge pointing right.
        const bool right = i == 1;
        eng::Image& a = picture(s, hud, "AI_Hint_Arrow_" + std::to_string(i), art::arrow_texture(),
                                {right ? 1.0f : 0.0f, 0.55f}, {right ? -110.0f : 110.0f, 0},
                                {130, 130}, {1, 0.85f, 0.25f, 0.95f});
        a.object().set_local_euler({0, 0, right ? -90.0f : 90.0f});
        a.object().set_active(false);
        m.AI_Hint_Arrow[static_cast<size_t>(i)] = &a.object();
    }
}

void build_rematch(eng::Scene& s, Player_Spawner& m) {
    eng::Object& ask = notice(s, "messagePopUp", 60, &m.requestPopUptxt, "");
    m.messagePopUp = &ask;
    eng::Object& pill = *ask.find_child("messagePopUp_Pill");
    // Raises the text to make room for the buttons: its centre goes from 130 to 170 above the
    // pill's foot, while the buttons reach from 15 to 105.
    m.requestPopUptxt->object().get<eng::RectTransform>()->anchored_position = {0, 40};
    button(s, pill, "getConfirmationFromPlayer_true", "YES", {0.5f, 0}, {-160, 60}, {260, 90},
           kGreen, [&m] { m.getConfirmationFromPlayer(true); });
    button(s, pill, "getConfirmationFromPlayer_false", "NO", {0.5f, 0}, {160, 60}, {260, 90}, kRed,
           [&m] { m.getConfirmationFromPlayer(false); });

    eng::Object& denied = notice(s, "requestDenied", 61, &m.requestDeniedTxt, "");
    m.requestDenied = &denied;
    m.requestDeniedTxt->object().get<eng::RectTransform>()->anchored_position = {0, 40};
    // OK only hides this notice; the controller is not told.
    button(s, *denied.find_child("requestDenied_Pill"), "requestDenied_OK", "OK", {0.5f, 0},
           {0, 60}, {260, 90}, kSlate, [&denied] { denied.set_active(false); });

    m.WaitingForRequest = &notice(s, "WaitingForRequest", 59, nullptr, "WAITING FOR THE ANSWER...");
}

}  // namespace

// Must run before a row is spawned by either template name.
void register_online_entries(eng::Engine& engine) {
    engine.register_template(kScoreEntryTemplate, build_score_entry);
    engine.register_template(kEmojiEntryTemplate, build_emoji_entry);
}

// Needs b.hud to be set, as it is dereferenced without a check. The clock and the controller are
// linked here too: the clock gets its text, the controller gets the clock.
void build_online_hud(PlayBuild& b, Player_Spawner& m, CountdownTimer& clock) {
    eng::Scene& s = b.scene;
    eng::Object& hud = *b.hud;

    // The match clock, beside the cut counter.
    eng::Object& clock_panel =
        panel(s, hud, "Match_Clock_Panel", kTop, {300, -88}, {250, 120}, kHudPanel, 24);
    text(s, clock_panel, "Match_Clock_Label", "TIME", kTop, {0, -24}, {230, 36}, 26, kLabel);
    eng::Text& t =
        text(s, clock_panel, "CountdownTimer_TXT", "", kMid, {0, -14}, {240, 80}, 60, {1, 1, 1, 1});
    clock.Text = &t;
    m.Timer = &clock;

    // The boards, under the speed figures on the left.
    eng::Object& boards =
        eng::ui::placed(s, hud, "Score_Board", kTopLeft, {32, -330}, {520, 140}, kTopLeft);
    // The columns share the 520-wide board: scores take 0 to 360, emoji 370 to 510. Rows in both
    // are 56 tall, so equal spacing keeps each emoji line level with its score line, and two rows
    // use 112 of the 140 height.
    m.scoreContent =
        &eng::ui::placed(s, boards, "scoreContent", kTopLeft, {0, 0}, {360, 140}, kTopLeft);
    m.EmojiContent =
        &eng::ui::placed(s, boards, "EmojiContent", kTopLeft, {370, 0}, {140, 140}, kTopLeft);
    m.scorePref = kScoreEntryTemplate;
    m.EmojiPref = kEmojiEntryTemplate;

    build_hint_arrows(s, hud, m);
    build_emoji_chat(b, art::emoji_textures());

    // Canvas orders decide which notice covers which: waiting 50, leaving 55, then the rematch set
    // at 59 to 61, with the refusal on top.
    m.waitBg = &notice(s, "waitBg", 50, nullptr, "WAITING FOR THE OTHER PLAYER...");
    m.LeavingBg = &notice(s, "LeavingBg", 55, &m.leavingTxt,
                          "Other Player is Disconnected \n Leaving room in 3");
    build_rematch(s, m);
}

namespace {

// Both out pointers must be non-null. The box's own image is handed out beside the number so that
// the background can be changed later.
void stat(eng::Scene& s, eng::Object& card, const std::string& name, const std::string& caption,
          eng::Vec2 pos, eng::Text** value, eng::Image** bg) {
    eng::Object& box = panel(s, card, name, kTop, pos, {250, 150}, kInset, 20);
    *bg = box.get<eng::Image>();
    text(s, box, name + "_Label", caption, kTop, {0, -26}, {240, 40}, 26, kLabel);
    *value = &text(s, box, name + "_TXT", "0", kMid, {0, -14}, {240, 90}, 64);
}

// The frame is a sibling made before the card, so it lies behind it; at 600x500 against 570x470 it
// shows as a 15-unit border. As it is not a child of the card, hiding the card would leave it
// visible.
void build_end_panel(eng::Scene& s, eng::Object& win, int which, eng::Vec2 pos,
                     Player_Spawner::GameOverPanel& g, eng::Object** score_part) {
    const std::string n = "GameOverPanel" + std::to_string(which);
    // The winner's frame behind the card.
    eng::Object& frame = panel(s, win, "ScorePart" + std::to_string(which), kTop, pos, {600, 500},
                               dialog_ui::kGold.with_alpha(0.85f), 44);
    frame.set_active(false);
    *score_part = &frame;
    eng::Object& card = panel(s, win, n, kTop, pos, {570, 470}, kWindow, 36);
    g.shine =
        &picture(s, card, n + "_shine", dialog_art::glow(), kTop, {0, -90}, {520, 170}).object();
    g.shine->set_active(false);
    // Flag, avatar and medal start without a texture and must be given one before the result is
    // shown.
    g.flagImage = &picture(s, card, n + "_flagImage", nullptr, kTop, {-170, -80}, {120, 80});
    g.Selected_Avtar_IMG =
        &picture(s, card, n + "_Selected_Avtar_IMG", nullptr, kTop, {0, -90}, {140, 140});
    g.medal = &picture(s, card, n + "_medal", nullptr, kTop, {175, -85}, {110, 110});
    g.playerName = &text(s, card, n + "_playerName", "", kTop, {0, -200}, {540, 60}, 40);
    g.status = &text(s, card, n + "_status", "", kTop, {0, -258}, {540, 56}, 44, kGold);
    g.Winner_Img = &picture(s, card, n + "_Winner_Img", dialog_art::reward_kite(kGold, kOrange),
                            kTop, {-210, -258}, {60, 60})
                        .object();
    g.Winner_Img->set_active(false);
    // Two 250-wide boxes at -135 and 135 leave a 20-unit gap between them and 25 at each side of
    // the card.
    stat(s, card, n + "_cutKite", "KITES CUT", {-135, -380}, &g.cutKite, &g.cutKiteBg);
    stat(s, card, n + "_coinEarned", "COINS", {135, -380}, &g.coinEarned, &g.coinEarnedBg);
}

}  // namespace

// The play controller's result canvas must already exist, since it is dereferenced at once.
void build_online_results(PlayBuild& b, Player_Spawner& m) {
    eng::Scene& s = b.scene;
    Playarea& play = *b.play;
    eng::Object& can = *play.LVL_Failed_Can_QuickMode;
    // The room's result replaces the single game's window on the same canvas, which the
    // play controller opens when the match result is to be shown.
    for (const auto& part : can.children())
        if (part->name().rfind("LVL_Failed", 0) == 0) part->set_active(false);
    // The loop above hides only direct children whose names start with "LVL_Failed"; this window's
    // name must not, or it would be hidden too if the loop ran later.
    eng::Object& win =
        window(s, can, "Online_Result_Window", "MATCH OVER", kMid, {0, 10}, {1340, 900}, kGold);
    build_end_panel(s, win, 1, {-340, -390}, m.GameOverPanel1, &m.ScorePart1);
    build_end_panel(s, win, 2, {340, -390}, m.GameOverPanel2, &m.ScorePart2);
    // Copied after both cards are built, because build_end_panel is what fills the pointers. Both
    // controllers then switch the same two frames.
    play.ScorePart1 = m.ScorePart1;
    play.ScorePart2 = m.ScorePart2;
    m.Tie_Img = &text(s, win, "Tie_Img", "TIE!", kTop, {0, -440}, {140, 90}, 64, kGold).object();
    m.Tie_Img->set_active(false);
    // Order matters in these sets: flags follow the country number, and medal 0 is the winner's,
    // medal 1 the loser's.
    m.Flag_Images = flags();
    m.Panel_Backgrounds = art::panel_backgrounds();
    m.All_Avtar_Image = art::avatar_textures();
    // The AI room's medals and emoji: one set for both rooms.
    m.Medal_Images = {art::medal_texture(true), art::medal_texture(false)};
    button(s, win, "BT_Home", "HOME", {0.5f, 0}, {-200, 80}, {300, 100}, kRed,
           [&play] { play.BT_Home(); });
    // Unlike the AI room's rematch button, this one does not open the waiting notice itself; it
    // only calls the controller.
    m.againPlayBt = &button(
        s, win, "WaitForConfirmation", "PLAY AGAIN", {0.5f, 0}, {200, 80}, {340, 100}, kGreen,
        [&m] { m.WaitForConfirmation(); }, 40);
}
