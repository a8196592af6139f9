/*
 * Runs the match from a networked object. Once the client is in a room, on_frame spawns the local
 * kite and sends getPlayer, whose handler rebuilds the list of player views and starts the clock.
 * A one-second timer rebuilds the score board from the room's scores, store flags bring in
 * departures noted by NetworkHandler, and the clock's game-over event leads to the end panels.
 * Calls to the other client leave through send_call and arrive at the handlers set in
 * register_calls. on_created must run first: it registers those handlers and publishes the
 * instance that other classes look up.
 */
#include "online/Player_Spawner.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "online/CountdownTimer.h"
#include "online/ScoreExtensions.h"
#include "online/ScoreManager.h"
#include "online/match_call.h"
#include "online/match_properties.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"
#include "platform/net/multiplayer_client.h"
#include "platform/net/network_view.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "presentation/Sound_Manager.h"
#include "state/Match_History.h"
#include "state/PrefKeys.h"
#include "state/play_flags.h"

Player_Spawner* Player_Spawner::instance = nullptr;

namespace {

void show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}

eng::MultiplayerClient& mp() {
    return eng::multiplayer();
}

// Board entries stand one under the other from the container's top.
constexpr float kEntryPitch = 64;

void place_entry(eng::Object& o, int row) {
    // Keeps the template's x and sets y by row: row 2 stands at -128. An object without a
    // RectTransform stays where it is.
    if (auto* rt = o.get<eng::RectTransform>())
        rt->anchored_position = {rt->anchored_position.x, -kEntryPitch * static_cast<float>(row)};
}

}  // namespace

// ---- the room's accessors, for the kites ----

void Player_Spawner::SetScore(const eng::NetPlayer& player, int score) {
    ScoreExtensions::SetScore(player, score);
}
void Player_Spawner::SetCounty(const eng::NetPlayer& player, int country) {
    ScoreExtensions::SetCounty(player, country);
}
void Player_Spawner::SetPosition(const eng::NetPlayer& player, int position) {
    ScoreExtensions::SetPosition(player, position);
}
int Player_Spawner::GetPosition(const eng::NetPlayer& player) const {
    return ScoreExtensions::GetPosition(player);
}

std::vector<eng::Object*> Player_Spawner::all_player() const {
    std::vector<eng::Object*> out;
    for (int id : player_views_)
        if (eng::NetworkView* v = eng::NetworkView::find(id))
            if (!v->object().destroy_requested()) out.push_back(&v->object());
    return out;
}

// Returns indices, not scores: {30, 10, 20} gives {1, 2, 0}. Equal scores keep their input order,
// so tied players do not swap places between rebuilds while the room's order stays the same.
std::vector<int> Player_Spawner::Ascending_Order(const std::vector<int>& scores) {
    std::vector<int> order(scores.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return scores[static_cast<size_t>(a)] < scores[static_cast<size_t>(b)];
    });
    return order;
}

// ---- creation and enabling ----

void Player_Spawner::on_created() {
    instance = this;
    MatchState::current = this;
    // The overlay stays up until on_frame finds two live players and a clock whose time has been
    // assigned.
    show(waitBg, true);
    Environment_ID = ScoreExtensions::GetEnvironment_ID(mp().local_player());
    show(Tie_Img, false);
    Match_Win_Loos = Load_Match_History(eng::prefs());
    // This scene is an online room: a cut kite falls by its own flag.
    if (Sound_Manager* sm = Sound_Manager::instance)
        sm->currentStatus = Sound_Manager::Status::online;
    register_calls();
}

void Player_Spawner::on_destroyed() {
    // The timer's callback holds this pointer, so it has to be cancelled before the object goes.
    // At shutdown the engine may already be gone.
    if (score_timer_)
        if (eng::Engine* e = eng::Engine::current()) e->scheduler().cancel_timer(score_timer_);
    // Compared with this first, so that if a new controller has registered before the old one is
    // destroyed, its pointers survive.
    if (instance == this) instance = nullptr;
    if (MatchState::current == this) MatchState::current = nullptr;
}

void Player_Spawner::on_enabled() {
    // The timer is not stopped on disabling, so the check keeps a second enabling from adding
    // another one.
    if (!score_timer_)
        score_timer_ = eng::Engine::current()->scheduler().add_timer(
            *this, [this] { GetPlayerScore(); }, 1.0, 1.0);
    if (!emoji_board_built_) {
        emoji_board_built_ = true;
        build_emoji_board();
        if (GameOverPanel1.playerName)
            GameOverPanel1.playerName->set_text(eng::prefs().get_string(keys::MAIN_Player_NAME));
        // The lobby card stored this name when it was set up for a remote player, so it is read
        // from the store and not from the room.
        if (GameOverPanel2.playerName)
            GameOverPanel2.playerName->set_text(
                eng::prefs().get_string(keys::Opponent_Player_Name_Save));
    }
    // Added on each enabling and removed in on_disabled; keeping the pair matched prevents a
    // double call when the clock ends.
    game_over_listener_ = CountdownTimer::Add_countdownGameOver([this] { on_game_over(); });
}

void Player_Spawner::on_disabled() {
    CountdownTimer::Remove_countdownGameOver(game_over_listener_);
    game_over_listener_ = 0;
}

void Player_Spawner::register_calls() {
    eng::NetworkView* v = object().get<eng::NetworkView>();
    if (!v) return;
    v->on_rpc(match_calls::getPlayer.method, [this] { getPlayer(); });
    v->on_rpc(match_calls::SendEmoji_Other.method, this, &Player_Spawner::SendEmoji_Other);
    v->on_rpc(match_calls::WantToPlayAgain.method, this, &Player_Spawner::WantToPlayAgain);
    v->on_rpc(match_calls::WaitingTimeConfirmation.method, this,
              &Player_Spawner::WaitingTimeConfirmation);
    v->on_rpc(match_calls::SendBackConfirmation.method, this,
              &Player_Spawner::SendBackConfirmation);
    v->on_rpc(match_calls::RestartGameON.method, [this] { RestartGameON(); });
    v->on_rpc(match_calls::LoadMyScene.method, this, &Player_Spawner::LoadMyScene);
    v->on_rpc(match_calls::PauseGame.method, [this] { PauseGame(); });
    v->on_rpc(match_calls::ResumeGame.method, [this] { ResumeGame(); });
}

void Player_Spawner::send_call(const char* method, std::vector<eng::RpcArg> args) {
    eng::NetworkView* v = object().get<eng::NetworkView>();
    if (!v) return;
    // The table supplies the target, so callers name just the method. Names are compared by
    // content, and one that is not in the table sends nothing. The arguments are moved once at
    // most, since the loop returns right after sending.
    for (const MatchCall* c :
         {&match_calls::getPlayer, &match_calls::SendEmoji_Other, &match_calls::WantToPlayAgain,
          &match_calls::WaitingTimeConfirmation, &match_calls::SendBackConfirmation,
          &match_calls::RestartGameON, &match_calls::LoadMyScene, &match_calls::PauseGame,
          &match_calls::ResumeGame})
        if (std::string_view(c->method) == method) {
            mp().rpc(*v, c->method, c->target, std::move(args));
            return;
        }
}

// ---- every frame ----

void Player_Spawner::on_frame() {
    eng::PrefStore& p = eng::prefs();
    // isSpawn is set after a successful spawn, so a failed try is repeated on the next frame.
    if (mp().in_room() && !isSpawn) spawn_local_player();

    // Counts live player objects found by the last getPlayer, not room members, so a member whose
    // kite has not been spawned yet does not count.
    const bool both = all_player().size() > 1;
    if (Timer && Timer->Text) show(&Timer->Text->object(), both);
    // While the other player's app is away the clock is held and the overlay stays up.
    if (Timer && Timer->enabled() && Timer->isTimeAssign && both) show(waitBg, false);

    if (p.get_int(keys::Connnected) == 1 && mp().in_room() && mp().players().size() > 1)
        p.set_int(keys::Connnected, 0);

    if (p.get_int(keys::LeavingOtherPlayer) == 1) {
        // Reset first, so one departure starts one Leave_Sequence. Cancelling the timer then
        // freezes the score board, because another rebuild would work from the members still in
        // the room.
        p.set_int(keys::LeavingOtherPlayer, 0);
        if (score_timer_) eng::Engine::current()->scheduler().cancel_timer(score_timer_);
        otherPlayerIsLeave = true;
        show(LeavingBg, true);
        eng::start_sequence(*this, Leave_Sequence());
    }

    run_answer_timer(static_cast<float>(eng::Engine::current()->time().delta()));
}

// ---- spawning ----

void Player_Spawner::spawn_local_player() {
    if (Player_POS.empty()) return;
    const bool master = mp().is_master_client();
    // The master takes launch point 0 and the other player draws from 1 upwards, so with two or
    // more points they do not start at the same place.
    const int slot = master ? 0 : eng::random().range(1, 3);
    // The index is clamped to the list, but Span_ID and the published position keep the drawn
    // slot: with two launch points, slot 2 starts at point 1 and is still published as 2.
    eng::Object* launch = Launch_Point(std::min(slot, static_cast<int>(Player_POS.size()) - 1));
    if (!launch) return;
    eng::Object* o = mp().instantiate(player_Prefeb, launch->position(), launch->rotation());
    if (!o) return;
    isSpawn = true;
    Span_ID = slot;
    (master ? mainPlayer : EnemyPlayer) = o;
    ScoreExtensions::SetPosition(mp().local_player(), Span_ID);
    // Sent after the object exists, because the getPlayer handler searches the scene for tagged
    // player objects.
    send_call(match_calls::getPlayer.method);
    Environment_ID = ScoreExtensions::GetEnvironment_ID(mp().local_player());
}

void Player_Spawner::getPlayer() {
    // Rebuilt from nothing, so repeated calls, one for each client that spawns, leave no duplicate
    // ids.
    player_views_.clear();
    if (eng::Engine* e = eng::Engine::current())
        for (eng::Object* o : e->find_all_with_tag("Player")) {
            // The players' root objects; their kites carry the tag too.
            if (o->parent()) continue;
            eng::NetworkView* v = o->get<eng::NetworkView>();
            if (!v || v->view_id == 0) continue;
            player_views_.push_back(v->view_id);
            const eng::NetPlayer owner = v->owner();
            o->set_name(owner.nickname);
            // Each run puts the owners' scores back to 0, so nothing scored before the last player
            // spawned counts.
            ScoreExtensions::SetScore(owner, 0);
        }
    if (Timer) Timer->StartTimer();
}

// ---- score board and emoji ----

void Player_Spawner::GetPlayerScore() {
    eng::Engine* e = eng::Engine::current();
    if (!e || !scoreContent) return;
    // The entries are destroyed and both lists cleared together, so no pointer to a dead entry
    // remains. Building anew also drops players who have left.
    for (ScoreManager* s : allPlayerScore) e->destroy(s->object());
    allPlayerScore.clear();
    tmpScore.clear();
    // One snapshot serves both the scores and the loop below, so an index from Ascending_Order
    // refers to the same player in each.
    const std::vector<eng::NetPlayer> players = mp().players();
    std::vector<int> scores;
    for (const eng::NetPlayer& pl : players) scores.push_back(ScoreExtensions::GetScore(pl));
    // The container lays entries out in creation order: lowest score first.
    int row = 0;
    for (int i : Ascending_Order(scores)) {
        const eng::NetPlayer& pl = players[static_cast<size_t>(i)];
        eng::Object* o = e->instantiate(scorePref, {}, eng::Quat::identity(), scoreContent);
        ScoreManager* s = o ? o->get<ScoreManager>() : nullptr;
        if (!s) continue;
        o->set_name(std::to_string(scores[static_cast<size_t>(i)]));
        // The row advances for entries that were really made, so a failed one leaves no gap.
        // Scores 30 and 10 put 10 at the top and 30 at y -64.
        place_entry(*o, row++);
        s->Initalize(pl, ScoreExtensions::GetCountry(pl), scores[static_cast<size_t>(i)]);
        allPlayerScore.push_back(s);
        tmpScore.emplace_back(s, scores[static_cast<size_t>(i)]);
    }
    // Unlike the entries on screen, tmpScore ends with the highest score first.
    std::stable_sort(tmpScore.begin(), tmpScore.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
}

void Player_Spawner::build_emoji_board() {
    eng::Engine* e = eng::Engine::current();
    if (!e || !EmojiContent) return;
    int row = 0;
    for (const eng::NetPlayer& pl : mp().players()) {
        eng::Object* o = e->instantiate(EmojiPref, {}, eng::Quat::identity(), EmojiContent);
        ScoreManager* s = o ? o->get<ScoreManager>() : nullptr;
        if (!s) continue;
        place_entry(*o, row++);
        const int score = ScoreExtensions::GetScore(pl);
        o->set_name("Emoji_" + pl.nickname);
        s->Initalize(pl, ScoreExtensions::GetCountry(pl), score);
        allPlayerEmoji.push_back(s);
    }
}

void Player_Spawner::WaitFor_SendEmoji(int val) {
    send_call(match_calls::SendEmoji_Other.method, {eng::RpcArg::of(val)});
    const std::vector<eng::NetPlayer> players = mp().players();
    // Entries are paired with players by position, in the order the board was built. Both sizes
    // bound the loop because the room's list can change after that.
    for (size_t i = 0; i < players.size() && i < allPlayerEmoji.size(); ++i)
        allPlayerEmoji[i]->Chat_Show_Emoji(players[i], val);
}

void Player_Spawner::SendEmoji_Other(int val) {
    const std::vector<eng::NetPlayer> players = mp().players();
    for (size_t i = 0; i < players.size() && i < allPlayerEmoji.size(); ++i)
        allPlayerEmoji[i]->Chat_Show_Emoji_OtherPlayer(players[i], val);
}

// ---- hint arrows ----

void Player_Spawner::Show_AI_Hint_Arrow(int val) {
    // Any value other than 0 selects arrow 1, so the index stays inside the pair and 1 - shown is
    // the other arrow.
    const size_t shown = val != 0 ? 1 : 0;
    show(AI_Hint_Arrow[shown], true);
    show(AI_Hint_Arrow[1 - shown], false);
    // Without stopping the earlier sequence, an arrow shown four seconds after another would be
    // hidden after one second instead of five.
    if (hint_) eng::stop_sequence(hint_);
    hint_ = eng::start_sequence(*this, Hide_Hint_Arrows());
}

eng::Task Player_Spawner::Hide_Hint_Arrows() {
    co_await eng::wait(kHintSeconds);
    show(AI_Hint_Arrow[0], false);
    show(AI_Hint_Arrow[1], false);
    // Marks that no hide sequence is pending, so the next hint does not try to stop a finished
    // one.
    hint_ = 0;
}

// ---- the way home ----

void Player_Spawner::Leave_Match() {
    // A client spawns as master or as the other player, so the pointer that is set is its own
    // kite. It is destroyed while the client is still in the room, as the removal goes through the
    // multiplayer client.
    if (eng::Object* mine = mainPlayer ? mainPlayer : EnemyPlayer) mp().destroy(*mine);
    mainPlayer = EnemyPlayer = nullptr;
    mp().leave_room();
}

// ---- the clock's end ----

void Player_Spawner::on_game_over() {
    PlayFlags::CHK_ShowResult = 1;
    // The end panels wait for the clock's own flag; the event alone sets just CHK_ShowResult.
    if (Timer && Timer->gameIsOver) ShowEndScoreBoard();
}
