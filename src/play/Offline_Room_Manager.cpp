/*
 * Sets up the AI room's opponent, keeps two score lines in step with Player_Camera's cut counters,
 * and closes the match with a result board and an optional rematch. Creation loads the match
 * history and the opponent's looks; on_start then places the computer kite and starts the score
 * timer. ShowEndScoreBoard fills both panels and hands the cut counts to CompareScore, which
 * decides the result and writes one history entry. A rematch passes through stored preferences:
 * PlayAgain sets them before loading a scene, and choose_opponent_looks reads them when the next
 * room is created.
 */
#include "play/Offline_Room_Manager.h"

#include <cstdlib>
#include <iostream>

#include "flight/Player_Camera.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/shine_effect.h"
#include "platform/ui/text.h"
#include "play/Playarea.h"
#include "state/Match_History.h"
#include "state/PrefKeys.h"

Offline_Room_Manager* Offline_Room_Manager::instance = nullptr;

namespace {

// The player's own line is pure green, as a room's score board marks the local player.
constexpr eng::Color kOwnLine{0, 1, 0, 1};

void show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}
void set(eng::Text* t, const std::string& s) {
    if (t) t->set_text(s);
}
// A board text read back as a whole number, as the end board compares its two cut counts.
int read_int(const eng::Text* t) {
    // A missing text, or one that does not begin with a number, counts as 0.
    return t ? std::atoi(t->text().c_str()) : 0;
}

// Element `i` of a picture set onto `img`; an index outside the set changes nothing.
void show_picture(eng::Image* img, const std::vector<Offline_Room_Manager::Picture>& set, int i) {
    if (img && i >= 0 && i < static_cast<int>(set.size()))
        img->texture = set[static_cast<size_t>(i)];
}

// The winner's medal (element 0) or the loser's (element 1), and the winner's shine.
void show_medal(GameOverPanel& p, bool winner) {
    show_picture(p.medal, p.Medal_Pictures, winner ? 0 : 1);
    // The shines are only switched on here; a call for the loser leaves them as they were.
    if (winner) {
        if (p.Medal_Shine) p.Medal_Shine->set_enabled(true);
        if (p.Flag_Shine) p.Flag_Shine->set_enabled(true);
    }
}

void show_status(GameOverPanel& p, const char* status, bool winner_img) {
    set(p.status, status);
    show(p.Winner_Img, winner_img);
}

}  // namespace

std::string Offline_Room_Manager::Score_Line_Name(const std::string& name) {
    // Characters, not bytes: a name in another script is cut between its letters.
    size_t chars = 0, i = 0;
    while (i < name.size()) {
        // Tested before another character is taken, so the cut needs a 15th one: 14 letters come
        // back whole, 15 letters come back as the first 14 plus ".".
        if (chars == kScoreNameChars) return name.substr(0, i) + ".";
        const auto c = static_cast<unsigned char>(name[i]);
        // The UTF-8 lead byte tells how many bytes the character takes. A stray continuation byte
        // (0x80 to 0xBF) counts as a character of one byte, so the loop always moves on. A
        // sequence broken off at the end can carry i past the size, which ends the loop and
        // returns the name whole.
        i += c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        ++chars;
    }
    return name;
}

// ---- creation and first enable ----

void Offline_Room_Manager::on_created() {
    instance = this;
    current = this;
    Match_Win_Loos = Load_Match_History(eng::prefs());
    choose_opponent_looks();
    show(Tie_Img, false);
}

void Offline_Room_Manager::choose_opponent_looks() {
    eng::PrefStore& p = eng::prefs();
    if (p.get_int(keys::M_OFFLINE_PLAY_AGAIN) == 1) {
        // A rematch: the same opponent comes back, and the next room draws anew.
        p.set_int(keys::M_OFFLINE_PLAY_AGAIN, 0);
        AI_KITE_INDEX = p.get_int(keys::M_AI_KITE_INDEX);
        AI_Character_Cloth_INDEX = p.get_int(keys::M_AI_Character_Cloth_INDEX);
        AI_Dori_INDEX = p.get_int(keys::M_AI_Dori_INDEX);
        return;
    }
    eng::Random& r = eng::random();
    // The upper bound is exclusive, hence the + 1: kites run from 1 to 15, lines from 1 to 11, but
    // clothes from 0 to 4.
    AI_KITE_INDEX = r.range(1, kKites + 1);
    AI_Character_Cloth_INDEX = r.range(0, kClothes + 1);
    AI_Dori_INDEX = r.range(1, kLines + 1);
    // Stored right away, because a rematch builds a new controller after a scene load and can only
    // get these numbers back from the preferences.
    p.set_int(keys::M_AI_KITE_INDEX, AI_KITE_INDEX);
    p.set_int(keys::M_AI_Character_Cloth_INDEX, AI_Character_Cloth_INDEX);
    p.set_int(keys::M_AI_Dori_INDEX, AI_Dori_INDEX);
}

void Offline_Room_Manager::on_start() {
    // These first lines show the full name and " - "; the first GetPlayerScore replaces them with
    // " : " and the player's shortened name.
    eng::PrefStore& p = eng::prefs();
    set(score, " " + p.get_string(keys::MAIN_Player_NAME) + " - " +
                   std::to_string(Player_Camera::TotalKite_Cutting));
    if (score) score->color = kOwnLine;
    set(score1, " " + p.get_string(keys::OFFLINE_AI_NAME) + " - " +
                    std::to_string(Player_Camera::Offline_AI_score));
    if (eng::Engine* e = eng::Engine::current())
        score_timer_ = e->scheduler().add_timer(
            *this, [this] { GetPlayerScore(); }, kScoreRefresh, kScoreRefresh);
    if (!AI_POS.empty()) {
        // The side drawn here also decides which arrow Show_AI_Hint_Arrow lights later.
        AI_Spawn_ID = eng::random().range(0, static_cast<int>(AI_POS.size()));
        show(AI_POS[static_cast<size_t>(AI_Spawn_ID)], true);
    }
}

void Offline_Room_Manager::on_destroyed() {
    // Cleared only while they still point here, so a controller created before this one goes keeps
    // its place.
    if (instance == this) instance = nullptr;
    if (current == this) current = nullptr;
    // The timer's callback captures this, so it must not outlive the object.
    if (score_timer_)
        if (eng::Engine* e = eng::Engine::current()) e->scheduler().cancel_timer(score_timer_);
    score_timer_ = 0;
}

// ---- the live score lines ----

void Offline_Room_Manager::GetPlayerScore() {
    eng::PrefStore& p = eng::prefs();
    set(score, " " + Score_Line_Name(p.get_string(keys::MAIN_Player_NAME)) + " : " +
                   std::to_string(Player_Camera::TotalKite_Cutting));
    if (score) score->color = kOwnLine;
    set(score1, " " + p.get_string(keys::OFFLINE_AI_NAME) + " : " +
                    std::to_string(Player_Camera::Offline_AI_score));
}

// ---- the end board ----

void Offline_Room_Manager::ShowEndScoreBoard() {
    eng::PrefStore& p = eng::prefs();
    const int cuts = Player_Camera::TotalKite_Cutting;
    set(GameOverPanel1.cutKite, std::to_string(cuts));
    set(GameOverPanel1.coinEarned, std::to_string(Playarea::kCoinsPerCut * cuts));
    set(GameOverPanel1.playerName, p.get_string(keys::MAIN_Player_NAME));
    // The hook is tested before it is called, because calling an empty std::function throws.
    if (p.get_string(keys::LoggedType) == "Facebook" && Profile_Picture &&
        GameOverPanel1.Selected_Avtar_IMG)
        if (Picture pic = Profile_Picture()) GameOverPanel1.Selected_Avtar_IMG->texture = pic;

    // The opponent's coins are shown for the look of it; nobody is paid them.
    const int theirs = Player_Camera::Offline_AI_score;
    set(GameOverPanel2.cutKite, std::to_string(theirs));
    set(GameOverPanel2.coinEarned, std::to_string(Playarea::kCoinsPerCut * theirs));
    set(GameOverPanel2.playerName, p.get_string(keys::OFFLINE_AI_NAME));
    show_picture(GameOverPanel2.Selected_Avtar_IMG, GameOverPanel2.Avatar_Pictures,
                 p.get_int(keys::OFFLINE_AI_AVTAR_ID));

    CompareScore(read_int(GameOverPanel1.cutKite), read_int(GameOverPanel2.cutKite));
}

void Offline_Room_Manager::CompareScore(int score1, int score2) {
    Playarea* play = Playarea::Instance;
    // The comparison is strict, so 3 to 3 gives won = false: the opponent is first dressed as the
    // winner, and the tie block below then overwrites both halves. The parameter score1 hides the
    // text field of the same name.
    const bool won = score1 > score2;
    show_medal(GameOverPanel1, won);
    show_medal(GameOverPanel2, !won);
    if (play) show(won ? play->ScorePart1 : play->ScorePart2, true);
    GameOverPanel& winner = won ? GameOverPanel1 : GameOverPanel2;
    GameOverPanel& loser = won ? GameOverPanel2 : GameOverPanel1;
    show_status(winner, "Winner", true);
    show_status(loser, "Loser", false);
    // Returning here keeps a decided match to one history entry; a tie makes its own at the end.
    if (score1 != score2) {
        Save_Match_Result(won ? kWonOrTied : kLost);
        return;
    }

    // A tie: both sides take the winner's medal, nobody the winner's image.
    for (GameOverPanel* p : {&GameOverPanel1, &GameOverPanel2}) {
        show_medal(*p, true);
        if (p->flag) p->flag->color = {1, 1, 1, 1};
        show_status(*p, "Tie", false);
    }
    if (play) {
        show(play->ScorePart1, true);
        show(play->ScorePart2, true);
    }
    show(Tie_Img, true);
    Save_Match_Result(kWonOrTied);
}

// The leading :: selects the free function; without it the name would resolve to this one-argument
// member and the call would not compile.
void Offline_Room_Manager::Save_Match_Result(int Val) {
    ::Save_Match_Result(eng::prefs(), Match_Win_Loos, Val);
}

// ---- the rematch ----

void Offline_Room_Manager::WaitForConfirmation() {
    // Only raises the flag; on_frame does the counting, and a second press while waiting does not
    // restart it.
    canWait = true;
}

void Offline_Room_Manager::on_frame() {
    if (!canWait) return;
    if (eng::Engine* e = eng::Engine::current())
        waitForConfirmation -= static_cast<float>(e->time().delta());
    // The counter falls from 10 to 7, so the answer comes after about 3 seconds of frame time.
    // Without a running engine it stands still and the request stays pending.
    if (waitForConfirmation > static_cast<float>(waitForAiPlayer)) return;
    // The made-up opponent always says yes.
    canWait = false;
    waitForConfirmation = kConfirmationStart;
    std::clog << "Time is up\n";
    show(WaitingForRequest, false);
    PlayAgain();
}

void Offline_Room_Manager::PlayAgain() {
    eng::PrefStore& p = eng::prefs();
    p.set_int(keys::M_OFFLINE_PLAY_AGAIN, 1);
    p.set_int(keys::ONLINE_MODE, 1);
    p.set_int(keys::MODE_SELECT, 1);
    // Playarea's mode tests let this key outrank ONLINE_MODE, so with both at 1 the next game is
    // the AI room, not the online one.
    p.set_int(keys::OFFLINE_ROOM_JOIN, 1);
    if (eng::Engine* e = eng::Engine::current()) e->load_scene("Loading");
}

void Offline_Room_Manager::PlayWithOthers() {
    eng::prefs().set_int(keys::PlayWithOthers, 1);
}

// ---- hints and emoji ----

void Offline_Room_Manager::hide_arrows() {
    for (eng::Object* a : AI_Hint_Arrow)
        if (a) a->set_active(false);
}

void Offline_Room_Manager::Show_AI_Hint_Arrow() {
    hide_arrows();
    // Side 0 lights arrow 0, and any other side lights arrow 1.
    if (eng::Object* a = AI_Hint_Arrow[AI_Spawn_ID != 0 ? 1 : 0]) a->set_active(true);
    eng::start_sequence(*this, Wait_Hide_Hint());
}

eng::Task Offline_Room_Manager::Wait_Hide_Hint() {
    co_await eng::wait(kHintSeconds);
    hide_arrows();
}

void Offline_Room_Manager::Chat_Show_Emoji(int emoji_val) {
    if (!Emoji_Obj) return;
    // A number outside the set keeps the previous picture, but the emoji is still shown.
    if (emoji_val >= 0 && emoji_val < static_cast<int>(All_Emoji.size()))
        Emoji_Obj->texture = All_Emoji[static_cast<size_t>(emoji_val)];
    Emoji_Obj->object().set_active(true);
    eng::start_sequence(*this, Wait_Hide_Emoji());
}

eng::Task Offline_Room_Manager::Wait_Hide_Emoji() {
    co_await eng::wait(kEmojiSeconds);
    if (Emoji_Obj) Emoji_Obj->object().set_active(false);
}
