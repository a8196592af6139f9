// Player_Camera, online rooms: the re-flying countdown of a cut kite and the launch slots the
// players take after it.
#include <cstdio>
#include <string>

#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/net/multiplayer_client.h"
#include "platform/net/network_view.h"
#include "platform/ui/text.h"
#include "state/online_match_state.h"

namespace {

// The kite of a player object: its child at index 2.
FlyingKite* kite_of_player(eng::Object* root) {
    eng::Object* k = root ? root->child(2) : nullptr;
    return k ? k->get<FlyingKite>() : nullptr;
}

// An object without a view counts as not owned here.
bool owned_here(eng::Object& root) {
    const eng::NetworkView* v = root.get<eng::NetworkView>();
    return v && v->is_mine();
}

eng::NetPlayer owner_of(eng::Object* root) {
    const eng::NetworkView* v = root ? root->get<eng::NetworkView>() : nullptr;
    return v ? v->owner() : eng::NetPlayer{};
}

// With no launch point the object keeps its place.
void move_to(eng::Object* root, eng::Object* launch) {
    if (!root || !launch) return;
    root->set_position(launch->position());
    root->set_rotation(launch->rotation());
}

}  // namespace

// Two different slots out of 0 to 2 leave one free, and the player moves there unless the roll r
// is 3, which keeps his slot. For l = 0, o = 1, a roll of 5 gives slot 2, arrow 0 and direction 1;
// a roll of 3 gives slot 0 with the same arrows. In every row the arrow and the direction sent are
// opposites, so the two players are pointed opposite ways.
Player_Camera::Slot_Choice Player_Camera::Choose_Launch_Slot(int l, int o, int r) {
    struct Row {
        int l, o, slot, arrow, sent, kept_arrow, kept_sent;
    };
    // (L, O) -> the free slot with its arrow and direction, and the arrow and direction when
    // the slot is kept.
    static constexpr Row kRows[] = {
        {0, 1, 2, 0, 1, 0, 1}, {0, 2, 1, 1, 0, 1, 0}, {1, 0, 2, 0, 1, 1, 0},
        {1, 2, 0, 1, 0, 1, 0}, {2, 0, 1, 1, 0, 0, 1}, {2, 1, 0, 0, 1, 0, 1},
    };
    for (const Row& row : kRows) {
        if (row.l != l || row.o != o) continue;
        if (r == 3) return {l, row.kept_arrow, row.kept_sent, true};
        return {row.slot, row.arrow, row.sent, true};
    }
    // Equal slots, or one outside 0 to 2, match no row: the player keeps slot l and no arrow is
    // shown or sent.
    return {l, 0, 0, false};
}

// A call during a running countdown changes nothing, so a death reported twice neither restarts
// the time nor resets the kite twice.
void Player_Camera::Delay_PlayerRepan() {
    if (respawn_ && eng::sequence_running(respawn_)) return;
    Respan_Delay_TIME = 4;
    if (Respawning_Wait_Dialog) Respawning_Wait_Dialog->set_active(true);
    respawn_ = eng::start_sequence(*this, Respawn_Countdown());
}

// The text counts 4, 3, 2, 1, one second each. After a DeathPlayer message the dead mark arrives
// separately, with SendDeadData, so the loop also waits for that.
eng::Task Player_Camera::Respawn_Countdown() {
    FlyingKite* kite = LookObj ? LookObj->get<FlyingKite>() : nullptr;
    do {
        if (Respawning_info_TXT)
            Respawning_info_TXT->set_text("<size=50>RE-FLYING IN</size> " +
                                          std::to_string(Respan_Delay_TIME) + " SECONDS");
        co_await eng::wait(1);
        Respan_Delay_TIME -= 1;
        // Fetched again after each wait, because the followed object may have changed or gone in
        // that second.
        kite = LookObj ? LookObj->get<FlyingKite>() : nullptr;
        // The number may fall below zero until the kite is marked dead.
    } while (Respan_Delay_TIME > 0 || !kite || !kite->isDeath);

    eng::Object* local = nullptr;
    eng::Object* other = nullptr;
    // Sorts the players by ownership; with more than one on a side, the last one listed is used.
    if (MatchState* m = MatchState::current)
        for (eng::Object* p : m->all_player()) (owned_here(*p) ? local : other) = p;
    FlyingKite* lk = kite_of_player(local);
    FlyingKite* ok = kite_of_player(other);
    // Has to be read before the reset below clears isDeath on the local kite.
    const bool both_down = lk && ok && lk->isDeath && ok->isDeath;
    // The slots are settled before Reset_Kite, because the ResetDoori it sends places the kite at
    // its owner's current slot.
    changePositionLocalPlayer(owner_of(local), owner_of(other), local, other, both_down);

    if (kite) {
        kite->Health = 100;
        kite->Reset_Kite();
        kite->IS_Patch_Start_Dhil = kite->IS_Patch_Start_Khech = false;
        kite->isDeath = false;
        kite->IS_KITE_PATCH = 0;
    }
    if (Respawning_Wait_Dialog) Respawning_Wait_Dialog->set_active(false);
    respawn_ = 0;
}

// With val set, both kites are down and the players return to fixed slots; otherwise only the
// local player takes a new slot, chosen against the other's.
void Player_Camera::changePositionLocalPlayer(const eng::NetPlayer& playerL,
                                              const eng::NetPlayer& playerO,
                                              eng::Object* rootLocalObj,
                                              eng::Object* otherPlayerObject, bool val) {
    MatchState* m = MatchState::current;
    if (!m) return;
    FlyingKite* local_kite = kite_of_player(rootLocalObj);
    if (val) {
        // Both down: the master's player back to slot 0, the other to slot 1.
        if (playerL.valid() && playerO.valid() && (playerL.is_master || playerO.is_master)) {
            m->SetPosition(playerL, playerL.is_master ? 0 : 1);
            m->SetPosition(playerO, playerO.is_master ? 0 : 1);
        }
        // Runs after the slots are recorded, since each player is moved to the slot the match
        // state holds for him. If neither player is a valid master, the slots stay as they were.
        for (eng::Object* p : m->all_player())
            move_to(p, m->Launch_Point(m->GetPosition(owner_of(p))));
        if (local_kite) local_kite->ChangePosition();
        if (FlyingKite* other_kite = kite_of_player(otherPlayerObject))
            other_kite->ChangePosition();
        return;
    }
    const int l = m->GetPosition(playerL);
    const int o = m->GetPosition(playerO);
    const Slot_Choice c = Choose_Launch_Slot(l, o, eng::random().range(0, 7));
    if (c.known) {
        m->Show_AI_Hint_Arrow(c.arrow_here);
        if (local_kite) local_kite->SendDirection(c.direction_sent);
    }
    m->Span_ID = c.slot;
    std::printf("lOCAL ID : %d\nOTHER ID : %d\n", l, o);
    std::printf("sET pOSITION %d\n", m->Span_ID);
    // Recorded before ChangePosition is sent, because its handler looks the slot up by owner and
    // not from the message.
    m->SetPosition(playerL, m->Span_ID);
    move_to(rootLocalObj, m->Launch_Point(m->Span_ID));
    if (local_kite) local_kite->ChangePosition();
}
