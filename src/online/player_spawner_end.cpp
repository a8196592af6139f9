// Player_Spawner: the end of a match — the other player's leave notice, the two end panels,
// win, loss or tie, and the five-result history.
#include <algorithm>
#include <string>

#include "online/Player_Spawner.h"
#include "online/ScoreExtensions.h"
#include "platform/core/object.h"
#include "platform/net/multiplayer_client.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/Match_History.h"
#include "state/PrefKeys.h"
#include "state/play_flags.h"

namespace {

// Panels are optional: a null object is skipped, so callers need no checks.
void show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}

// Entry `index` of a picture list, the last one for an index past it, none for an empty list.
Player_Spawner::Picture pick(const std::vector<Player_Spawner::Picture>& list, int index) {
    if (list.empty()) return nullptr;
    // Both ends are clamped: with three pictures, index 7 gives 2 and index -1 gives 0. The size
    // is cast to int first so that the comparison stays signed.
    return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

void set_text(eng::Text* t, const std::string& s) {
    if (t) t->set_text(s);
}

}  // namespace

// Level counts favour the local player: 3 against 3 gives 1, while 2 against 3 gives 2. These
// codes are the digits kept in the match history.
int Player_Spawner::Result_Code(int local_cuts, int opponent_cuts) {
    return local_cuts >= opponent_cuts ? 1 : 2;
}

// Waits one second, then holds 3, 2 and 1 for a second each, so the end panels appear about four
// seconds after the start. The countdown runs even without its text object.
eng::Task Player_Spawner::Leave_Sequence() {
    co_await eng::wait(1);
    for (int left = 3; left >= 1; --left) {
        if (leavingTxt)
            leavingTxt->set_text("Other Player is Disconnected \n Leaving room in " +
                                 std::to_string(left));
        co_await eng::wait(1);
    }
    show(LeavingBg, false);
    PlayFlags::CHK_ShowResult = 1;
    ShowEndScoreBoard();
}

// Fills one side's panel, skipping widgets that are not set. Pictures go through pick, so avatar
// 0, which becomes index -1, shows the first picture. The coin figure is only displayed; nothing
// is credited here.
void Player_Spawner::fill_panel(GameOverPanel& panel, int country, int score,
                                const std::string& name, int avatar) {
    // Any country other than 1 is the second.
    const int c = country == 1 ? 0 : 1;
    if (panel.flagImage) panel.flagImage->texture = pick(Flag_Images, c);
    if (panel.cutKiteBg) panel.cutKiteBg->texture = pick(Panel_Backgrounds, c);
    if (panel.coinEarnedBg) panel.coinEarnedBg->texture = pick(Panel_Backgrounds, c);
    set_text(panel.cutKite, std::to_string(score));
    set_text(panel.coinEarned, std::to_string(score * kCoinsPerCut));
    set_text(panel.playerName, name);
    if (panel.Selected_Avtar_IMG)
        panel.Selected_Avtar_IMG->texture = pick(All_Avtar_Image, avatar - 1);
}

// Panel 1 and s1 belong to the local player, panel 2 and s2 to the opponent, on both paths.
// show_result relies on that order to tell a win from a loss.
void Player_Spawner::ShowEndScoreBoard() {
    eng::MultiplayerClient& mp = eng::multiplayer();
    eng::PrefStore& p = eng::prefs();
    int s1 = 0, s2 = 0;
    const std::vector<eng::NetPlayer> players = mp.players();
    // After a leave the opponent is no longer read from the room: his score, country, name and
    // avatar come from the store, so they must be saved there before this runs. The first listed
    // player is taken as the local one.
    if (otherPlayerIsLeave) {
        if (!players.empty()) {
            const eng::NetPlayer& me = players.front();
            s1 = ScoreExtensions::GetScore(me);
            fill_panel(GameOverPanel1, ScoreExtensions::GetCountry(me), s1, me.nickname,
                       ScoreExtensions::GetAvtar(me));
        }
        s2 = p.get_int(keys::LeavingPlayerScore);
        fill_panel(GameOverPanel2, p.get_int(keys::LeavingPlayerCountry), s2,
                   p.get_string(keys::LeavePlayerName), p.get_int(keys::LeavingPlayerAvtar));
    } else {
        // If only the local player is listed, s2 stays 0 and panel 2 keeps its earlier contents.
        for (const eng::NetPlayer& pl : players) {
            const int score = ScoreExtensions::GetScore(pl);
            (pl.is_local ? s1 : s2) = score;
            fill_panel(pl.is_local ? GameOverPanel1 : GameOverPanel2,
                       ScoreExtensions::GetCountry(pl), score, pl.nickname,
                       ScoreExtensions::GetAvtar(pl));
        }
    }
    show_result(s1, s2);
}

void Player_Spawner::show_result(int s1, int s2) {
    GameOverPanel* panels[2] = {&GameOverPanel1, &GameOverPanel2};
    auto medal = [this](GameOverPanel& g, int which) {
        if (g.medal) g.medal->texture = pick(Medal_Images, which);
    };
    // A tie gives both panels picture 1, the one a loser gets, and goes into the history as 1, the
    // same code as a win.
    if (s1 == s2) {
        for (GameOverPanel* g : panels) {
            medal(*g, 1);
            show(g->shine, true);
            if (g->flagImage) g->flagImage->color = {1, 1, 1, 1};
            set_text(g->status, "Tie");
            show(g->Winner_Img, false);
        }
        show(ScorePart1, true);
        show(ScorePart2, true);
        show(Tie_Img, true);
        save_result(1);
        return;
    }
    const bool won = s1 > s2;
    GameOverPanel& winner = won ? GameOverPanel1 : GameOverPanel2;
    GameOverPanel& loser = won ? GameOverPanel2 : GameOverPanel1;
    medal(winner, 0);
    medal(loser, 1);
    show(winner.shine, true);
    show(loser.shine, false);
    show(won ? ScorePart1 : ScorePart2, true);
    set_text(winner.status, "Winner");
    show(winner.Winner_Img, true);
    set_text(loser.status, "Loser");
    show(loser.Winner_Img, false);
    show(Tie_Img, false);
    save_result(Result_Code(s1, s2));
}

void Player_Spawner::save_result(int result) {
    // A match goes into the history once, however its end was reached (clock, then a leave).
    if (result_saved_) return;
    // The first result stands: if the clock ended the match at 2 against 3, a later leave may
    // redraw the panels but the history keeps its 2.
    result_saved_ = true;
    Save_Match_Result(eng::prefs(), Match_Win_Loos, result);
}
