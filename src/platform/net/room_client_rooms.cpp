// The lobby, rooms, players and properties of the room client.
#include <algorithm>
#include <cstdio>

#include "platform/net/room_client.h"
#include "platform/net/wire_convert.h"

namespace eng {

using namespace wire;

// ---- requests ----

bool RoomClient::join_lobby() {
    // Only one lobby or room request may wait for its answer at a time, because pending_ has room
    // for one. A client in a room has to leave it first.
    if (!connected() || room_ || pending_ != Pending::None) return false;
    // Nothing is recorded until the send has succeeded, so after a failed send pending_ is still
    // None and the caller can simply try again.
    if (!send(JoinLobby{})) return false;
    pending_ = Pending::Lobby;
    pending_op_ = Op::JoinLobby;
    state_ = ClientState::JoiningLobby;
    return true;
}

bool RoomClient::leave_lobby() {
    // The request claims no pending_ slot and leaves in_lobby_ as it is, so a room can still be
    // requested straight after it.
    if (!connected() || !in_lobby_) return false;
    return send(LeaveLobby{});
}

std::vector<RoomInfo> RoomClient::room_list() const {
    std::vector<RoomInfo> out;
    out.reserve(room_list_.size());
    // The result is a copy of the cache, which on_room_list() keeps to open, visible rooms and
    // on_room_joined() empties.
    for (const auto& [name, info] : room_list_) out.push_back(info);
    return out;
}

bool RoomClient::create_room(const std::string& name, const eng::RoomOptions& options) {
    if (!connected() || room_ || pending_ != Pending::None) return false;
    CreateRoom m;
    m.name = name;
    // Clamped before the cast, since narrowing first would wrap: -1 would become 255, while this
    // way it is sent as 0. A max_players of 0 is read by current_room() as kMaxPlayersPerRoom.
    m.options.max_players =
        static_cast<uint8_t>(std::clamp(options.max_players, 0, kMaxPlayersPerRoom));
    m.options.visible = options.visible;
    m.options.open = options.open;
    m.options.cleanup_on_leave = options.cleanup_on_leave;
    m.options.properties = to_wire(options.properties);
    m.options.lobby_properties = options.lobby_properties;
    if (!send(m)) return false;
    pending_ = Pending::Room;
    pending_op_ = Op::CreateRoom;
    state_ = ClientState::JoiningRoom;
    return true;
}

bool RoomClient::join_room(const std::string& name) {
    if (!connected() || room_ || pending_ != Pending::None) return false;
    if (!send(JoinRoom{name})) return false;
    pending_ = Pending::Room;
    pending_op_ = Op::JoinRoom;
    state_ = ClientState::JoiningRoom;
    return true;
}

bool RoomClient::join_random_room(const NetProperties& expected) {
    // The same gate as for creating or joining by name: the three share Pending::Room, and
    // pending_op_ tells them apart.
    if (!connected() || room_ || pending_ != Pending::None) return false;
    if (!send(JoinRandomRoom{to_wire(expected)})) return false;
    pending_ = Pending::Room;
    pending_op_ = Op::JoinRandomRoom;
    state_ = ClientState::JoiningRoom;
    return true;
}

bool RoomClient::leave_room() {
    // A second call while the first is unanswered returns false. room_ stays filled until
    // on_room_left() clears it, so the room and player queries keep answering in the meantime.
    if (!connected() || !room_ || pending_ == Pending::Leave) return false;
    if (!send(LeaveRoom{})) return false;
    pending_ = Pending::Leave;
    state_ = ClientState::LeavingRoom;
    return true;
}

RoomInfo RoomClient::current_room() const {
    RoomInfo r;
    if (!room_) return r;
    r.name = room_->name;
    // Counts inactive players too, since on_player_activity() only flags them and keeps their
    // entries.
    r.player_count = static_cast<int>(room_->members.size());
    r.max_players = room_->max_players == 0 ? kMaxPlayersPerRoom : room_->max_players;
    r.open = room_->open;
    r.visible = room_->visible;
    r.properties = room_->properties;
    return r;
}

void RoomClient::set_room_open(bool open) {
    if (!room_) return;
    // The local copy changes at once, so current_room() shows the new value before the service
    // answers; on_room_flags() later overwrites it with what the service reports.
    room_->open = open;
    // The fields go in pairs, a change mark and a value: the first pair carries open, and the
    // second is marked false so that visibility is left out of the request.
    send(SetRoomFlags{true, open, false, true});
}

void RoomClient::set_room_visible(bool visible) {
    if (!room_) return;
    room_->visible = visible;
    send(SetRoomFlags{false, true, true, visible});
}

void RoomClient::set_room_properties(const NetProperties& changes) {
    if (!room_ || changes.empty()) return;
    // Seen here at once; the service's echo then tells everyone, this client too.
    room_->properties.merge(changes);
    send(SetRoomProperties{to_wire(changes)});
}

void RoomClient::set_player_properties(int actor, const NetProperties& changes) {
    if (!room_ || changes.empty()) return;
    auto it = room_->members.find(actor);
    // An actor number that is not in the room is ignored and nothing is sent.
    if (it == room_->members.end()) return;
    it->second.properties.merge(changes);
    send(SetPlayerProperties{actor, to_wire(changes)});
}

// ---- players ----

NetPlayer RoomClient::local_player() const {
    if (!room_) return {};
    // The local player has an entry in members like everyone else, so the ordinary lookup serves.
    return player(room_->local_actor);
}

NetPlayer RoomClient::player(int actor) const {
    if (!room_) return {};
    auto it = room_->members.find(actor);
    // Outside a room or for an unknown actor the answer is a default NetPlayer, so callers cannot
    // rely on the returned record naming a member.
    if (it == room_->members.end()) return {};
    return make_player(actor, it->second);
}

std::vector<NetPlayer> RoomClient::players() const {
    std::vector<NetPlayer> out;
    if (!room_) return out;
    for (const auto& [actor, m] : room_->members) out.push_back(make_player(actor, m));
    return out;
}

NetPlayer RoomClient::master_client() const {
    return room_ ? player(room_->master) : NetPlayer{};
}

bool RoomClient::is_master_client() const {
    // The last test matters when both numbers are 0: they are equal, yet nobody is master, so the
    // answer is false.
    return room_ && room_->master == room_->local_actor && room_->local_actor != 0;
}

// ---- events ----

void RoomClient::on_welcome(const Welcome& m) {
    welcomed_ = true;
    restart_clock(m.server_time);
    backoff_.reset();
    // Read before the two flags are cleared below; clearing them keeps a later welcome from
    // joining the lobby again on its own.
    bool rejoin = reconnecting_ && rejoin_lobby_;
    reconnecting_ = false;
    rejoin_lobby_ = false;
    state_ = ClientState::Connected;
    last_error_.clear();
    // Listeners hear of the connection before any automatic request goes out. One of them may
    // start its own request here, which is why pending_ is tested again before the rejoin.
    notify([](MultiplayerListener& l) { l.on_connected(); });
    // Back after a drop: the room first, if the service still keeps our place.
    if (rejoin_ && !room_ && pending_ == Pending::None &&
        send(wire::Rejoin{rejoin_->room, rejoin_->actor, rejoin_->secret})) {
        pending_ = Pending::Room;
        pending_op_ = Op::Rejoin;
        state_ = ClientState::JoiningRoom;
        // The lobby has to wait, as join_lobby() would be refused while the rejoin is pending.
        rejoin = false;
    }
    if (rejoin) join_lobby();
}

void RoomClient::on_room_list(const RoomList& m) {
    for (const RoomListEntry& e : m.entries) {
        RoomInfo info;
        info.name = e.name;
        info.player_count = e.player_count;
        info.max_players = e.max_players;
        info.open = e.open;
        info.visible = e.visible;
        info.removed = e.removed;
        info.properties = from_wire(e.properties);
        // A removed, closed or hidden room leaves the cache but is still added to the changes. An
        // entry with open false, for instance, vanishes from room_list() while listeners receive
        // it with info.open false.
        if (e.removed || !e.open || !e.visible) {
            room_list_.erase(e.name);
        } else {
            room_list_[e.name] = info;
        }
        // Moved only now, after the cache has taken its copy.
        list_changes_.push_back(std::move(info));
    }
    // Entries pile up in list_changes_ while more is set: two messages of 50 and 20 entries end in
    // one callback with 70.
    if (m.more) return;  // one update, told once
    std::vector<RoomInfo> changes;
    // Emptied before the listeners run, so the next update starts from a clean list.
    changes.swap(list_changes_);
    notify([&](MultiplayerListener& l) { l.on_room_list_update(changes); });
}

void RoomClient::on_room_joined(const RoomJoined& m) {
    settle_claim(true);
    pending_ = Pending::None;
    rejoin_.reset();
    // Remembered because the flag is cleared now, while on_left_lobby is told only once the new
    // room is in place.
    const bool was_in_lobby = in_lobby_;
    in_lobby_ = false;
    room_list_.clear();
    RoomData r;
    r.name = m.room.name;
    r.max_players = m.room.options.max_players;
    r.open = m.room.options.open;
    r.visible = m.room.options.visible;
    r.cleanup_on_leave = m.room.options.cleanup_on_leave;
    r.properties = from_wire(m.room.options.properties);
    r.lobby_properties = m.room.options.lobby_properties;
    for (const MemberInfo& mi : m.room.members)
        r.members[mi.actor] = Member{mi.nickname, from_wire(mi.properties)};
    r.master = m.room.master;
    r.local_actor = m.local_actor;
    r.scene = m.room.scene;
    // The room is built aside and put in place whole, replacing any earlier one. update_control()
    // and the callbacks below read room_, so they must come after this.
    room_ = std::move(r);
    state_ = ClientState::InRoom;
    update_control();
    if (was_in_lobby) notify([](MultiplayerListener& l) { l.on_left_lobby(); });
    if (m.created) notify([](MultiplayerListener& l) { l.on_created_room(); });
    // The order for listeners is lobby left, room created, room joined. room_ is tested again
    // afterwards, since a listener may have acted on the room.
    notify([](MultiplayerListener& l) { l.on_joined_room(); });
    // A late joiner goes where the room is; what follows (the replay) waits for it.
    if (scene_sync_ && room_ && !room_->scene.empty()) on_scene_load(room_->scene);
}

void RoomClient::on_op_failed(const OpFailed& m) {
    last_error_ = m.reason;
    const int code = static_cast<int>(m.code);
    Op op = static_cast<Op>(m.request);
    // A refused ticket is the refusal of the request it stood for.
    const bool claim_answer = claimed_ && (op == Op::ClaimTicket || op == *claimed_);
    // From here on the refusal counts as that of the original request. If claimed_ holds JoinRoom
    // and ClaimTicket is refused, op becomes JoinRoom and on_join_room_failed is told.
    if (claim_answer && op == Op::ClaimTicket) op = *claimed_;
    auto settle = [this] {
        // Cleared before the listeners are told, so that a failure callback can start a new
        // request at once instead of being turned away by the pending_ test.
        pending_ = Pending::None;
        state_ = resting_state();
    };
    switch (op) {
        case Op::CreateRoom:
            settle();
            notify([&](MultiplayerListener& l) { l.on_create_room_failed(code, m.reason); });
            break;
        case Op::JoinRoom:
            settle();
            notify([&](MultiplayerListener& l) { l.on_join_room_failed(code, m.reason); });
            break;
        case Op::JoinRandomRoom:
            settle();
            notify([&](MultiplayerListener& l) { l.on_join_random_failed(code, m.reason); });
            break;
        case Op::Rejoin:
            // The place is gone (the grace ran out): the player starts over from the lobby.
            rejoin_.reset();
            settle();
            [[fallthrough]];
        case Op::JoinLobby:
        case Op::LeaveRoom:
            settle();
            [[fallthrough]];
        // Everything without a callback of its own ends here. A refusal that arrives directly,
        // such as one for a property change, leaves pending_ and state_ alone, because that
        // request never claimed them and a join may still be under way.
        default: {
            const std::string name(op_name(op));
            std::fprintf(stderr, "net: %s refused: %s\n", name.c_str(), m.reason.c_str());
            notify([&](MultiplayerListener& l) { l.on_request_failed(name, code, m.reason); });
        }
    }
    if (claim_answer) settle_claim(false);
}

void RoomClient::on_room_left() {
    pending_ = Pending::None;
    // Without this a later welcome would try to return to the room just left.
    rejoin_.reset();
    // Comes before the callback, so room queries made in on_left_room already give their empty
    // answers.
    clear_room();
    state_ = resting_state();
    notify([](MultiplayerListener& l) { l.on_left_room(); });
}

void RoomClient::clear_room() {
    if (!room_) return;
    // Dropped first, so that update_control() at the end passes master 0 and finds no actor
    // present.
    room_.reset();
    objects_.clear();
    my_blocks_.clear();
    loading_scene_.clear();
    world_->despawn_all();
    update_control();
}

void RoomClient::update_control() {
    const int master = room_ ? room_->master : 0;
    // The check reads members at the time it is called, and an inactive member still counts as
    // present.
    world_->update_control(master,
                           [this](int actor) { return room_ && room_->members.count(actor) > 0; });
}

void RoomClient::on_player_joined(const PlayerJoined& m) {
    if (!room_) return;
    // An entry already held for this actor is overwritten. It must be in place before player() can
    // find it.
    room_->members[m.member.actor] = Member{m.member.nickname, from_wire(m.member.properties)};
    update_control();
    const NetPlayer p = player(m.member.actor);
    notify([&](MultiplayerListener& l) { l.on_player_entered(p); });
}

void RoomClient::on_player_left(const PlayerLeft& m) {
    if (!room_) return;
    auto it = room_->members.find(m.actor);
    if (it == room_->members.end()) return;
    // Copied before the erase, which ends the life of the entry, so listeners still get his
    // nickname and properties.
    NetPlayer gone = make_player(m.actor, it->second);
    // room_->master may still name him at this point; the successor is announced through
    // on_master_changed().
    gone.is_master = false;
    room_->members.erase(it);
    update_control();
    notify([&](MultiplayerListener& l) { l.on_player_left(gone); });
}

void RoomClient::on_player_activity(const PlayerActivity& m) {
    if (!room_) return;
    auto it = room_->members.find(m.actor);
    // A repeated report is dropped: with active true and inactive already false, both sides are
    // false and no listener is called.
    if (it == room_->members.end() || it->second.inactive == !m.active) return;
    it->second.inactive = !m.active;
    const NetPlayer p = player(m.actor);
    if (m.active) {
        notify([&](MultiplayerListener& l) { l.on_player_active(p); });
    } else {
        notify([&](MultiplayerListener& l) { l.on_player_inactive(p); });
    }
}

void RoomClient::on_master_changed(const MasterChanged& m) {
    if (!room_) return;
    room_->master = m.actor;
    update_control();
    // If the new master is not among the members, listeners receive a default NetPlayer.
    const NetPlayer p = player(m.actor);
    notify([&](MultiplayerListener& l) { l.on_master_client_switched(p); });
}

void RoomClient::on_player_properties(const PlayerPropertiesChanged& m) {
    if (!room_) return;
    auto it = room_->members.find(m.actor);
    if (it == room_->members.end()) return;
    const NetProperties changes = from_wire(m.changes);
    it->second.properties.merge(changes);
    // Looked up after the merge; changes carries only the keys that were sent.
    const NetPlayer p = player(m.actor);
    notify([&](MultiplayerListener& l) { l.on_player_properties_update(p, changes); });
}

void RoomClient::on_room_properties(const RoomPropertiesChanged& m) {
    if (!room_) return;
    const NetProperties changes = from_wire(m.changes);
    // The client that made the change has merged it already in set_room_properties(), but its
    // listeners are told only here, when the echo arrives.
    room_->properties.merge(changes);
    notify([&](MultiplayerListener& l) { l.on_room_properties_update(changes); });
}

void RoomClient::on_room_flags(const RoomFlagsChanged& m) {
    if (!room_) return;
    // Both flags are taken over silently; no listener is called for them.
    room_->open = m.open;
    room_->visible = m.visible;
}

}  // namespace eng
