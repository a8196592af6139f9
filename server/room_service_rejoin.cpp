// A second chance after a dropped connection: the player's place (actor number,
// properties, objects, buffered calls) is kept for the grace while the others see it
// inactive, and a new connection with the place's secret takes it back.
#include <cstdio>

#include "server/room_service.h"

namespace srv {

using namespace eng::wire;

std::string RoomService::new_secret() {
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(secrets_()),
                  static_cast<unsigned long long>(secrets_()));
    return text;
}

void RoomService::hold_place(Session& s, double now) {
    Room& room = *s.room;
    Member* me = room.member(s.actor);
    if (!me) return;
    me->session = 0;
    me->held_until = now + config_.reconnect_grace;
    held_.push_back({me->held_until, room.key(), me->actor});
    s.room = nullptr;
    s.actor = 0;
    broadcast(room, encode(PlayerActivity{me->actor, false}), 0);
    if (log_.enabled(LogLevel::Debug))
        log_.debug("session " + std::to_string(s.id) + " dropped; actor " +
                   std::to_string(me->actor) + " of '" + room.name() + "' kept for " +
                   std::to_string(config_.reconnect_grace) + " s");
}

void RoomService::expire_places(double now) {
    while (!held_.empty() && held_.front().until <= now) {
        const HeldPlace place = held_.front();
        held_.pop_front();
        auto it = rooms_.find(place.room_key);
        if (it == rooms_.end()) continue;
        Room& room = *it->second;
        const Member* m = room.member(place.actor);
        // Taken back meanwhile (or held again since, with a later deadline).
        if (!m || !m->inactive() || m->held_until != place.until) continue;
        remove_member(room, place.actor, true);
    }
}

void RoomService::rejoin(Session& s, const Rejoin& m, double now) {
    if (s.room) {
        fail(s, Op::Rejoin, ErrorCode::AlreadyInRoom);
        return;
    }
    // The secret is long enough not to be guessed; the join allowance keeps anyone from trying.
    if (!s.joins.take(now)) {
        fail(s, Op::Rejoin, ErrorCode::RateLimited, "too many joins by name");
        return;
    }
    auto it = rooms_.find(room_key(s.app_version, m.room));
    Member* me = it == rooms_.end() ? nullptr : it->second->member(m.actor);
    if (!me || !me->inactive() || me->rejoin_secret.empty() || me->rejoin_secret != m.secret) {
        fail(s, Op::Rejoin, ErrorCode::RoomNotFound, m.room);
        return;
    }
    Room& room = *it->second;
    if (s.in_lobby) leave_lobby(s, true);
    me->session = s.id;
    me->held_until = 0;
    me->rejoin_secret = new_secret();
    s.room = &room;
    s.actor = me->actor;
    s.nickname = me->nickname;
    RoomJoined joined;
    joined.created = false;
    joined.local_actor = me->actor;
    joined.room = room.snapshot();
    send(s, encode(joined));
    send(s, encode(RejoinSecret{me->rejoin_secret}));
    // Its objects and calls come back as a late joiner's replay brings them.
    for (const BufferedEvent& e : room.buffer()) send(s, e.bytes);
    for (const Member& other : room.members())
        if (other.inactive()) send(s, encode(PlayerActivity{other.actor, false}));
    broadcast(room, encode(PlayerActivity{me->actor, true}), me->actor);
    if (log_.enabled(LogLevel::Debug))
        log_.debug("session " + std::to_string(s.id) + " took back actor " +
                   std::to_string(me->actor) + " of '" + room.name() + "'");
}

}  // namespace srv
