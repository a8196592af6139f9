/*
 * Runs a timed fight between the local kite and another player's on the client whose line was
 * entered. A trigger leads to Start_Patch, which locks both kites and starts a sequence; the
 * sequence drains both health bars step by step and hands over to resolve, which compares
 * strengths and sends the result. A nonzero sequence_ means a fight is running here. The opponent
 * is kept as a view id and looked up again after each wait, because his kite may vanish meanwhile;
 * abandon then frees the local kite. The static live_ lets an incoming patch message find the
 * detector that last started a fight.
 */
#include "flight/kite_cut_detection_Online.h"

#include <algorithm>
#include <cstdio>

#include "flight/Camera_Follow.h"
#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/net/multiplayer_client.h"
#include "platform/net/network_view.h"
#include "platform/physics/collider.h"
#include "presentation/Sound_Manager.h"
#include "state/play_flags.h"

namespace {

Sound_Manager* sound() {
    eng::Engine* e = eng::Engine::current();
    if (!e || !e->find("SOUND")) return nullptr;
    return Sound_Manager::instance;
}

// The kite of the player whose object holds `o`: his flyer's kite.
FlyingKite* kite_of_player(eng::Object& o) {
    // The collider may sit anywhere in the player's object, so the search starts at its root; if
    // no flyer leads to a kite, the collider's own object is tried.
    if (auto* flyer = o.root().get_in_children<Camera_Follow>())
        if (flyer->LookObj)
            if (auto* k = flyer->LookObj->get<FlyingKite>()) return k;
    return o.get<FlyingKite>();
}

}  // namespace

// With the flag at 1, 3 against 3 wins and 2 against 3 loses; with the flag at 0, even 5 against 3
// loses.
bool kite_cut_detection_Online::Local_Player_Wins(float local_tap, float enemy_tap,
                                                  int local_patch_flag) {
    return local_tap >= enemy_tap && local_patch_flag == 1;
}

bool kite_cut_detection_Online::Keeps_Simultaneous_Start(bool local_is_master) {
    return local_is_master;
}

void kite_cut_detection_Online::on_destroyed() {
    // Another detector may have started a fight since, and its entry must stay.
    if (live_ == this) live_ = nullptr;
}

void kite_cut_detection_Online::Competing_Start(const eng::NetPlayer& sender) {
    kite_cut_detection_Online* d = live_;
    if (!d || !d->Resolving()) return;
    if (Keeps_Simultaneous_Start(eng::multiplayer().is_master_client())) {
        std::printf("patch: %s started the same fight; the master's stands\n",
                    sender.nickname.c_str());
        return;
    }
    std::printf("patch: %s (master) resolves this fight; ours is dropped\n",
                sender.nickname.c_str());
    // Both kites stay patched: the master's messages bring the result and clear the flags.
    eng::stop_sequence(d->sequence_);
    // With the id at 0 this detector no longer counts as resolving, so on_frame takes over and
    // frees the kite if the room empties before the result arrives.
    d->sequence_ = 0;
}

void kite_cut_detection_Online::on_frame() {
    if (!MainKite || Resolving() || MainKite->IS_KITE_PATCH == 0) return;
    // Locked by another client's fight: it can only end while that client is in the room.
    eng::MultiplayerClient& mp = eng::multiplayer();
    if (mp.in_room() && mp.players().size() < 2) abandon();
}

void kite_cut_detection_Online::abandon() {
    if (sequence_) eng::stop_sequence(sequence_);
    sequence_ = 0;
    opponent_view_ = 0;
    if (!MainKite) return;
    // Only a kite that was locked and still alive gets its health back; a dead one is left to the
    // countdown.
    if (MainKite->IS_KITE_PATCH != 0 && !MainKite->isDeath) MainKite->Health = 100;
    MainKite->IS_KITE_PATCH = 0;
    MainKite->IS_Patch_Start_Dhil = MainKite->IS_Patch_Start_Khech = false;
    FlyingKite::KitePatch = 0;
}

FlyingKite* kite_cut_detection_Online::opponent() const {
    eng::NetworkView* v = opponent_view_ ? eng::NetworkView::find(opponent_view_) : nullptr;
    // A kite already marked for destruction counts as gone, so the fight does not write to it.
    if (!v || v->object().destroy_requested()) return nullptr;
    return v->object().get<FlyingKite>();
}

void kite_cut_detection_Online::on_trigger_enter(eng::Collider& other) {
    Start_Patch(other);
}

void kite_cut_detection_Online::Start_Patch(eng::Collider& other) {
    if (!MainKite || other.object().tag() != "Player") return;
    if (MainKite->IS_KITE_PATCH != 0 || PlayFlags::CHK_ALERT_OPEN != 0 || MainKite->isDeath) return;
    FlyingKite* enemy = kite_of_player(other.object());
    // An enemy without a view could not be sent any of the fight's messages.
    if (!enemy || enemy == MainKite || !enemy->view) return;
    // Set here at once rather than when the messages come back, so a second trigger meanwhile is
    // turned away by the check above.
    MainKite->IS_KITE_PATCH = enemy->IS_KITE_PATCH = 1;
    MainKite->Health = enemy->Health = 100;
    // Every client, later joiners too, marks both kites as patched.
    MainKite->sendPatchData(1);
    enemy->sendPatchData(1);
    patch_time = kSteps;
    opponent_view_ = enemy->View_Id();
    // Only the local player's line starts fights: this is the one a competing start meets.
    live_ = this;
    sequence_ = eng::start_sequence(*this, NEW_Wait_Cuting_Online());
}

// Four steps of 0.5 s take both bars from 100 through 75, 50 and 25 to 0 in 2 s.
eng::Task kite_cut_detection_Online::NEW_Wait_Cuting_Online() {
    while (true) {
        MainKite->DoVibrate();
        co_await eng::wait(kStepSeconds);
        FlyingKite* enemy = opponent();
        if (!enemy) {
            // The other player left in the middle: nobody is left to fight.
            abandon();
            co_return;
        }
        patch_time -= 1;
        MainKite->Health -= kHealthPerStep;
        const float h = enemy->Health - kHealthPerStep;
        // Both kites are sent the same value, computed from the enemy's bar, so the two bars stay
        // equal on every client.
        MainKite->PassHealth(h);
        enemy->PassHealth(h);
        enemy->Health = h;
        if (patch_time <= 0) break;
    }
    // Cleared before resolve, whose call to abandon would otherwise stop the sequence it is
    // running in.
    sequence_ = 0;
    resolve();
}

void kite_cut_detection_Online::resolve() {
    // The lookup reads opponent_view_, so it has to come before the id is cleared.
    FlyingKite* enemy = opponent();
    opponent_view_ = 0;
    if (!enemy) {
        abandon();
        return;
    }
    FlyingKite& me = *MainKite;
    MAX_Player_TAP = std::max(me.Main_onDhil, me.Main_onKhech);
    MAX_Enemy_TAP = std::max(enemy->onDhil, enemy->onKhech);
    if (Local_Player_Wins(MAX_Player_TAP, MAX_Enemy_TAP, me.IS_KITE_PATCH)) {
        me.Health = 100;
        Player_Camera::TotalKite_Cutting += 1;
        me.CutScoreAdd(Player_Camera::TotalKite_Cutting);
        me.IS_Patch_Start_Dhil = me.IS_Patch_Start_Khech = false;
        if (Sound_Manager* sm = sound()) sm->KaipoChe_Sound();
        me.IS_KITE_PATCH = enemy->IS_KITE_PATCH = 0;
        me.sendPatchData(0);
        enemy->sendPatchData(0);
        me.SendDeathData();
        enemy->isDeath = true;
        enemy->Health = 0;
        enemy->myPlayerisDead(0);
        // Must follow SendDeathData, whose handler sets this kite's health to 0 on the other
        // clients.
        me.ResetHealthAfterPathc(100);
    } else {
        me.Health = 0;
        // Set before the countdown starts, since the countdown ends only once the kite is dead.
        me.isDeath = true;
        me.IS_KITE_PATCH = 0;
        if (Player_Camera* cam = Player_Camera::instance) cam->Delay_PlayerRepan();
        enemy->IS_KITE_PATCH = 0;
        me.myPlayerisDead(0);
        enemy->ScoreUpdate();
        me.sendPatchData(0);
        enemy->sendPatchData(0);
        enemy->Health = 100;
        if (Sound_Manager* sm = sound()) sm->Bhaibhai_Sound();
    }
}
