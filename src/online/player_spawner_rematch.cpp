// Player_Spawner: the rematch handshake that reloads the room for both players, and the
// pause and resume of either player's app.
#include <algorithm>
#include <cctype>
#include <string>

#include "online/CountdownTimer.h"
#include "online/Player_Spawner.h"
#include "online/ScoreExtensions.h"
#include "online/match_call.h"
#include "platform/core/object.h"
#include "platform/net/multiplayer_client.h"
#include "platform/net/network_view.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "state/PrefKeys.h"

namespace {

void show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}

// A missing panel reads as hidden, so the code that depends on it being open is skipped.
bool shown(const eng::Object* o) {
    return o && o->active_self();
}

// The parameter is unsigned char because toupper is undefined for negative values other than EOF,
// and a nickname's non-ASCII bytes can be negative where char is signed.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// The seconds the asking player waits before giving up on an answer.
constexpr double kGiveUpSeconds = 12;

}  // namespace

// Runs on the asking phone. The question goes to the other player, the answer timer starts on both
// phones, and a local sequence closes the wait if neither an answer nor the timer has done so.
void Player_Spawner::WaitForConfirmation() {
    canWait = true;
    show(WaitingForRequest, true);
    eng::MultiplayerClient& mp = eng::multiplayer();
    send_call(match_calls::WantToPlayAgain.method, {eng::RpcArg::of(mp.nickname())});
    send_call(match_calls::WaitingTimeConfirmation.method, {eng::RpcArg::of(confirmWaitTime)});
    eng::start_sequence(*this, Give_Up_Waiting());
}

// Whether the waiting panel is still open is the only test here: a refusal or an expired timer has
// already hidden it, and then this does nothing. Nothing is sent to the other player.
eng::Task Player_Spawner::Give_Up_Waiting() {
    co_await eng::wait(kGiveUpSeconds);
    if (shown(WaitingForRequest)) {
        show(WaitingForRequest, false);
        if (againPlayBt) againPlayBt->set_interactable(false);
    }
}

void Player_Spawner::WantToPlayAgain(std::string nickname) {
    show(messagePopUp, true);
    if (requestPopUptxt)
        requestPopUptxt->set_text("<color=red>" + upper(nickname) +
                                  " </color>WANTS TO PLAY AGAIN ARE YOU INTERESTED ?");
}

void Player_Spawner::WaitingTimeConfirmation(float /*wait*/) {
    canStartWaitTime = true;
}

void Player_Spawner::show_denied(const std::string& name) {
    show(requestDenied, true);
    if (requestDeniedTxt)
        requestDeniedTxt->set_text("<color=red>" + name + "</color> DOES NOT WANTS TO PLAY AGAIN");
}

// Both phones run this on their own frame time, and the open panel decides the role: the waiting
// panel marks the asker, the message popup the player asked. With neither open, expiry changes
// nothing visible.
void Player_Spawner::run_answer_timer(float dt) {
    if (!canStartWaitTime) return;
    confirmWaitTime -= dt;
    if (confirmWaitTime > 0) return;
    // The timer is stopped and refilled before either branch runs, so expiry is handled once and
    // the next question starts from the full time.
    canStartWaitTime = false;
    confirmWaitTime = waitForConfirmation;
    if (shown(WaitingForRequest)) {
        // The question went unanswered: the other player is taken to have refused.
        show(messagePopUp, false);
        show(WaitingForRequest, false);
        if (againPlayBt) againPlayBt->set_interactable(false);
        std::string name;
        if (otherPlayerIsLeave) {
            name = eng::prefs().get_string(keys::LeavePlayerName);
        } else {
            // The opponent's name is taken from the owner of a kite that is not this client's; if
            // no such kite exists, the name stays empty.
            for (eng::Object* o : all_player())
                if (auto* v = o->get<eng::NetworkView>(); v && !v->is_mine())
                    name = v->owner().nickname;
        }
        show_denied(name);
    } else if (shown(messagePopUp)) {
        // This player never answered: that is a refusal.
        show(messagePopUp, false);
        send_call(match_calls::SendBackConfirmation.method,
                  {eng::RpcArg::of(eng::multiplayer().nickname()), eng::RpcArg::of(false)});
        if (againPlayBt) againPlayBt->set_interactable(false);
    }
}

// Hiding the popup also disarms the timer's refusal branch, so an answer given in time is not
// followed by an automatic refusal when the countdown ends.
void Player_Spawner::getConfirmationFromPlayer(bool accepted) {
    show(messagePopUp, false);
    send_call(match_calls::SendBackConfirmation.method,
              {eng::RpcArg::of(eng::multiplayer().nickname()), eng::RpcArg::of(accepted)});
}

// Runs on the phone that asked. A refusal ends the handshake here; an acceptance clears the scores
// and then calls for the restart.
void Player_Spawner::SendBackConfirmation(std::string nickname, bool accepted) {
    if (!accepted) {
        show_denied(upper(nickname));
        show(WaitingForRequest, false);
        return;
    }
    // Scores are cleared through the kites' owners, so this must happen before the restart, which
    // destroys the networked objects.
    for (eng::Object* o : all_player())
        if (auto* v = o->get<eng::NetworkView>()) ScoreExtensions::SetScore(v->owner(), 0);
    send_call(match_calls::RestartGameON.method);
}

// The master removes the old networked objects before sending the scene call; other clients return
// at once and wait for the scene to follow.
void Player_Spawner::RestartGameON() {
    eng::MultiplayerClient& mp = eng::multiplayer();
    if (!mp.is_master_client()) return;
    mp.destroy_all();
    send_call(match_calls::LoadMyScene.method, {eng::RpcArg::of(std::string("Loading"))});
    eng::start_sequence(*this, Pause_Queue_Next_Frame());
}

// The one-frame wait keeps the queue running during the frame in which LoadMyScene is sent;
// stopping it at once could hold back that very call.
eng::Task Player_Spawner::Pause_Queue_Next_Frame() {
    co_await eng::next_frame();
    eng::multiplayer().set_message_queue_running(false);
}

void Player_Spawner::LoadMyScene(std::string scene) {
    eng::MultiplayerClient& mp = eng::multiplayer();
    if (mp.is_master_client()) mp.load_level(scene);
}

// ---- pause and resume ----

void Player_Spawner::on_app_paused() {
    send_call(match_calls::PauseGame.method);
}

void Player_Spawner::on_app_resumed() {
    send_call(match_calls::ResumeGame.method);
}

// Pauses are not counted: a repeated pause changes nothing further, and a single resume clears
// them all.
void Player_Spawner::PauseGame() {
    show(waitBg, true);
    if (Timer) Timer->set_enabled(false);
}

// Calls the handlers directly, so only this phone's overlay and clock change and nothing is sent.
void Player_Spawner::Other_Player_Waiting(bool waiting) {
    if (waiting)
        PauseGame();
    else
        ResumeGame();
}

void Player_Spawner::ResumeGame() {
    show(waitBg, false);
    if (Timer) Timer->set_enabled(true);
}
