/*
 * Turns the tournament records held by CallingScript::Instance into what the screen shows. At
 * start the marks are hidden, then switched on as far as the records allow, and the winners' names
 * are filled in. A board button bundles one tournament's fields into a Board, which Open_Board and
 * Fill_Board treat the same way for daily and weekly. Filling leaves a rank id behind, which
 * on_frame reads to highlight the row, unless the player is a guest.
 */
#include "social/Daily_Weekly_Ranking.h"

#include <iostream>

#include "platform/core/object.h"
#include "platform/device/reachability.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"
#include "social/Board_Name.h"
#include "social/CallingScript.h"
#include "state/PrefKeys.h"

Daily_Weekly_Ranking* Daily_Weekly_Ranking::Instance = nullptr;

namespace {

// The static empty record lets callers hold a reference and read empty lists when there is no
// holder, instead of testing for null.
const PostData::EventDescription1& events() {
    static const PostData::EventDescription1 none;
    return CallingScript::Instance ? CallingScript::Instance->evnt.data : none;
}

const PostData::GetWinner& winners() {
    static const PostData::GetWinner none;
    return CallingScript::Instance ? CallingScript::Instance->winner.data : none;
}

// Only the first entry counts, and only status 1 means running; an empty list means no event.
bool running(const std::vector<PostData::EventData>& list) {
    return !list.empty() && list.front().status == 1;
}

// An index past the end of a short scene list gives null, which show, set and Show_Board_Name all
// ignore.
template <class T>
T* at(const std::vector<T*>& v, size_t i) {
    return i < v.size() ? v[i] : nullptr;
}

void show(eng::Object* o, bool on) {
    if (o && o->active_self() != on) o->set_active(on);
}

void set(eng::Text* t, const std::string& s) {
    if (t && t->text() != s) t->set_text(s);
}

// Kites cut as the board shows them: nothing cut yet reads "-".
std::string score_text(int score) {
    return score > 0 ? std::to_string(score) : "-";
}

}  // namespace

// The fields of one board, so that the daily and weekly steps are written once.
struct Daily_Weekly_Ranking::Board {
    const std::vector<PostData::EventData>& events;
    const std::vector<PostData::WinnersData>& winners;
    const PostData::WinnersData& own;
    const std::vector<eng::Text*>& names;
    const std::vector<eng::Text*>& cuts;
    int& rank_id;
    size_t line;  // element of the two-element arrays: 0 daily, 1 weekly
    eng::Object* panel;
};

// Binds references to the records and to this object's own fields. rank_id is writable, so filling
// the board updates Daily_PlayerRANK_ID directly.
Daily_Weekly_Ranking::Board Daily_Weekly_Ranking::daily_board() {
    return Board{events().daily,
                 winners().daily_winners,
                 winners().user_daily_rank,
                 Daily_PlayerName_TXT,
                 Daily_CUT_TXT,
                 Daily_PlayerRANK_ID,
                 0,
                 Daily_Can};
}

Daily_Weekly_Ranking::Board Daily_Weekly_Ranking::weekly_board() {
    return Board{events().weekly,
                 winners().weekly_winners,
                 winners().user_weekly_rank,
                 Weekly_PlayerName_TXT,
                 Weekly_CUT_TXT,
                 Weekly_PlayerRANK_ID,
                 1,
                 Weekly_Can};
}

void Daily_Weekly_Ranking::on_start() {
    Daily_PlayerRANK_ID = 0;
    Weekly_PlayerRANK_ID = 0;
    if (!Instance) Instance = this;
    for (size_t i = 0; i < 2; ++i) {
        show(at(Server_Data_BTN_Obj, i), false);
        show(at(Server_Winner_Data_BTN_Obj, i), false);
    }
    // The records were given with the scene, so they are filled by now.
    Server_BTN_Enable_True();
}

void Daily_Weekly_Ranking::on_destroyed() {
    if (Instance == this) Instance = nullptr;
}

// The order matters: the board marks may be switched on first, and last week's winners then switch
// both off again. A mark whose condition fails is mostly left as it was, which is why on_start
// hides all four beforehand.
void Daily_Weekly_Ranking::Server_BTN_Enable_True() {
    const PostData::EventDescription1& e = events();
    const PostData::GetWinner& w = winners();
    if (running(e.daily)) {
        show(at(Server_Data_BTN_Obj, 0), !w.daily_winners.empty());
        show(at(Server_Winner_Data_BTN_Obj, 0), true);
        Fill_Winner(false);
        std::clog << " Not NULLLLLLLLLLLLLLLLL\n";
    }
    if (running(e.weekly) && !w.weekly_winners.empty()) show(at(Server_Data_BTN_Obj, 1), true);
    if (!e.last_week_winner.empty()) {
        std::clog << " Not NULLLLLLLLLLLLLLLLL\n"
                  << "Last Week Ranking\n";
        show(at(Server_Winner_Data_BTN_Obj, 1), true);
        Fill_Winner(true);
        // The week is over: its boards are closed.
        show(at(Server_Data_BTN_Obj, 0), false);
        show(at(Server_Data_BTN_Obj, 1), false);
    }
}

// A known winner's name is also stored under the key, so it can still be shown when a later list
// is empty; with nothing stored either, Default_Winner_Name appears. The claim button is touched
// only when the list has a winner.
void Daily_Weekly_Ranking::Fill_Winner(bool last_week) {
    const auto& list = last_week ? winners().last_week_winner : winners().yesterday_winner;
    eng::Text* label = last_week ? LastWeek_Winner_TXT : YesterDay_Winner_TXT;
    const char* key = last_week ? keys::LastWeek_Winner_Name : keys::YesterDay_Winner_Name;
    eng::Object* claim = at(ClaimBT_Obj_DailyWeekly, last_week ? 1 : 0);
    eng::PrefStore& p = eng::prefs();
    if (!list.empty()) {
        const PostData::WinnersData& first = list.front();
        Show_Board_Name(label, first.user_fname);
        p.set_string(key, first.user_fname);
        // A player without a service id is nobody's winner, even against a record
        // that has no id either.
        const std::string me = p.get_string(keys::USER_ID_GET);
        const bool mine = !me.empty() && first.user_id == me;
        show(claim, mine);
        if (mine) set(label, "YOU");
        return;
    }
    const std::string stored = p.get_string(key);
    Show_Board_Name(label, stored.empty() ? Default_Winner_Name : stored);
}

void Daily_Weekly_Ranking::BT_DailyTounament() {
    Open_Board(daily_board());
}

void Daily_Weekly_Ranking::BT_WeeklyTounament() {
    Open_Board(weekly_board());
}

void Daily_Weekly_Ranking::Open_Board(const Board& b) {
    if (!eng::network_reachable()) {
        show(No_Internet_Can, true);
        return;
    }
    Fill_Board(b);
    // With no winners in the records the try-again panel opens in place of an empty board.
    show(b.winners.empty() ? TryAginSomeTime_Can : b.panel, true);
}

void Daily_Weekly_Ranking::Daily_WithLogin() {
    Fill_Board(daily_board());
}

void Daily_Weekly_Ranking::Weekly_WithLogin() {
    Fill_Board(weekly_board());
}

// Works only while the event runs; otherwise the rows and the rank id keep their last contents.
void Daily_Weekly_Ranking::Fill_Board(const Board& b) {
    if (!running(b.events)) return;
    for (size_t i = 0; i < Board_Rows; ++i) {
        set(at(b.names, i), "");
        set(at(b.cuts, i), "");
    }
    // Ranks 1-10 only: the eleventh row is the player's, and a longer list from the
    // service must neither overwrite it nor run past the board.
    for (size_t i = 0; i < b.winners.size() && i < Own_Row; ++i) {
        Show_Board_Name(at(b.names, i), b.winners[i].user_fname);
        set(at(b.cuts, i), score_text(b.winners[i].user_score));
    }
    // A positive rank from the records replaces the remembered one; zero or less falls back to
    // rank_id.
    int r = b.own.user_rank;
    if (r > 0)
        b.rank_id = r;
    else
        r = b.rank_id;
    if (r <= Own_Row) {
        show(at(Last_Rank_Obj_DailyWeekly, b.line), false);
        return;
    }
    // With rank 37, for example, the own-rank line reads "37", rank_id becomes 11, and row index
    // 10 takes the player's name and cuts, so Highlight_Row marks the eleventh row.
    show(at(Last_Rank_Obj_DailyWeekly, b.line), true);
    set(at(Last_Rank_TXT_DailyWeekly, b.line), std::to_string(r));
    b.rank_id = Own_Row_Rank_ID;
    Show_Board_Name(at(b.names, Own_Row), b.own.user_fname);
    set(at(b.cuts, Own_Row), score_text(b.own.user_score));
}

void Daily_Weekly_Ranking::on_frame() {
    eng::PrefStore& p = eng::prefs();
    const bool rewarded = p.get_int(keys::OneTimeLogin_Reward) != 0;
    if (p.get_string(keys::User_Name, Guest_Name) == Guest_Name) {
        set(Login_Reward_TXT, rewarded ? "Login" : "Login To Get 500 Coin");
        Guest_Look();
        return;
    }
    set(Login_Reward_TXT, rewarded ? "Logout" : "Login To Get 500 Coin");
    show(at(Login_Profile_Img, 0), false);
    show(at(Login_Profile_Img, 1), true);
    show(at(Login_Required_BTN_Obj, 0), false);
    show(at(Login_Required_BTN_Obj, 1), false);
    Highlight_Row(Daily_User_Rank_Obj, Daily_PlayerRANK_ID);
    Highlight_Row(Weekly_User_Rank_Obj, Weekly_PlayerRANK_ID);
}

// Rank ids start at 1 and marks at 0, so rank 3 lights marks[2], and 0 changes nothing. The early
// return when the mark is already on means the others are cleared only when the row changes.
void Daily_Weekly_Ranking::Highlight_Row(const std::vector<eng::Object*>& marks, int rank_id) {
    if (rank_id < 1 || rank_id > Own_Row_Rank_ID) return;
    eng::Object* mark = at(marks, static_cast<size_t>(rank_id - 1));
    if (!mark || mark->active_self()) return;
    for (eng::Object* m : marks) show(m, false);
    show(mark, true);
}

// Runs every frame for a guest, so own-rank lines or claim buttons switched on by filling a board
// or a winner disappear again.
void Daily_Weekly_Ranking::Guest_Look() {
    show(at(Login_Profile_Img, 0), true);
    show(at(Login_Profile_Img, 1), false);
    for (size_t i = 0; i < 2; ++i) {
        show(at(Login_Required_BTN_Obj, i), true);
        show(at(Last_Rank_Obj_DailyWeekly, i), false);
        show(at(ClaimBT_Obj_DailyWeekly, i), false);
    }
    for (eng::Object* m : Daily_User_Rank_Obj) show(m, false);
    for (eng::Object* m : Weekly_User_Rank_Obj) show(m, false);
}
