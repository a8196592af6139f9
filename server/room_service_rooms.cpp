// The lobby, creating, joining and leaving rooms, nicknames and properties.
#include "protocol/byte_writer.h"
#include "protocol/display_name.h"
#include "server/room_service.h"

namespace srv {

using namespace eng::wire;

namespace {

// Encoded size of a property table, as it would travel in a snapshot.
size_t table_bytes(const PropertyList& table) {
    // Measuring by really encoding into a scratch writer keeps the limits true to the wire format,
    // with no separate size sum to maintain.
    ByteWriter w;
    w.props(table, 255);
    return w.bytes().size();
}

// Whether a table may grow to `merged`.
bool table_fits(const PropertyList& merged) {
    // Callers pass the whole table as it would stand after the change, not the changes alone. The
    // count is tested first, so a table with too many entries is refused without being encoded.
    return merged.size() <= kMaxProperties && table_bytes(merged) <= kMaxPropertyTableBytes;
}

// Whether what a room with these properties would show in the lobby stays light.
bool listing_fits(const PropertyList& table, const std::vector<std::string>& listed_keys) {
    // Only properties whose key is listed count against this limit, so a room can hold large
    // unlisted properties up to the table limit.
    PropertyList shown;
    for (const Property& p : table)
        for (const std::string& k : listed_keys)
            if (k == p.key) shown.push_back(p);
    return table_bytes(shown) <= kMaxListedPropertyBytes;
}

// The identity a client keeps across reconnects, as far as the server can tell.
std::string identity_of(const std::string& app_version, const std::string& nickname) {
    // The separator keeps different pairs apart: without it, version "1" with nickname "2x" and
    // version "12" with nickname "x" would share one guess record.
    return app_version + '\x1f' + nickname;
}

}  // namespace

// The same name under two app versions gives two keys, so versions neither see nor block each
// other's rooms. Loops sharing a directory claim and look up names by this key, so they must all
// build it alike.
std::string RoomService::room_key(const std::string& app_version, const std::string& name) {
    // Names cannot hold control characters, so this separator cannot be forged.
    return app_version + '\x1f' + name;
}

// Sends the refusal itself, so a caller that gets false just returns; a second fail would answer
// the request twice.
bool RoomService::in_room(Session& s, Op request) {
    if (s.room) return true;
    fail(s, request, ErrorCode::NotInRoom);
    return false;
}

// Only the master client changes what the room is: its flags and its properties.
bool RoomService::is_master(Session& s, Op request) {
    // This has to come first: the next line dereferences s.room.
    if (!in_room(s, request)) return false;
    if (s.room->master() == s.actor) return true;
    fail(s, request, ErrorCode::NotAllowed, "only the master client");
    return false;
}

// Others see the nickname of whoever enters a room: it must be one they can read.
bool RoomService::presentable(Session& s, Op request) {
    if (valid_display_name(s.nickname, kMaxNicknameBytes)) return true;
    fail(s, request, ErrorCode::InvalidName, "set a nickname first");
    return false;
}

void RoomService::join_lobby(Session& s, double now) {
    if (s.room) {
        fail(s, Op::JoinLobby, ErrorCode::AlreadyInRoom);
        return;
    }
    // The hand-over copies the raw request bytes, so the lobby loop can replay this join. It
    // happens before the allowance is taken, so being sent on costs the client nothing here.
    if (!role_.lobby) {
        hand_over(s, role_.lobby_host);
        return;
    }
    // Every join sends the whole list: it is not free to repeat.
    if (!s.lobby_joins.take(now)) {
        fail(s, Op::JoinLobby, ErrorCode::RateLimited, "too many lobby joins");
        return;
    }
    s.in_lobby = true;
    send(s, encode(LobbyJoined{}));
    // A loop without rooms of its own has nothing to list, so the list comes from the directory;
    // otherwise it is built from the local rooms of the client's own version.
    if (!role_.rooms) {
        for (const Bytes& b : directory_lobby_.add(s.id, s.app_version, *directory_)) send(s, b);
        return;
    }
    std::vector<const Room*> rooms;
    for (const auto& [serial, room] : rooms_in_order_)
        if (room->app_version() == s.app_version) rooms.push_back(room);
    for (const Bytes& b : lobby_.full_list(rooms)) send(s, b);
    lobby_.add(s.id, s.app_version);
}

// Both lobbies are told because one flag covers either. With tell set, LobbyLeft goes out even if
// the session was not in the lobby; hand_over passes false.
void RoomService::leave_lobby(Session& s, bool tell) {
    if (s.in_lobby) {
        s.in_lobby = false;
        lobby_.remove(s.id, s.app_version);
        directory_lobby_.remove(s.id, s.app_version);
    }
    if (tell) send(s, encode(LobbyLeft{}));
}

// Call this after the change, since it copies the room as it stands now. Other loops judge joins
// by this listing, so a change to flags, player count or listed properties without this call would
// leave them deciding on old values.
void RoomService::room_changed(Room& room) {
    RoomListing l;
    l.key = room.key();
    l.app_version = room.app_version();
    l.name = room.name();
    l.serial = room.serial();
    l.player_count = static_cast<int>(room.player_count());
    l.max_players = static_cast<int>(room.max_players());
    l.open = room.options().open;
    l.visible = room.options().visible;
    l.full = room.full();
    l.lobby_properties = room.lobby_properties();
    directory_->update(l);
    lobby_.touch(room);
}

void RoomService::create_room(Session& s, CreateRoom& m, double now) {
    if (s.room) {
        fail(s, Op::CreateRoom, ErrorCode::AlreadyInRoom);
        return;
    }
    if (!presentable(s, Op::CreateRoom)) return;
    // An empty name is allowed and asks for a generated one such as "room-7", chosen by the loop
    // that will run the room.
    if (!m.name.empty() && !valid_display_name(m.name, kMaxRoomNameBytes)) {
        fail(s, Op::CreateRoom, ErrorCode::InvalidName, "room name");
        return;
    }
    if (!table_fits(m.options.properties) ||
        !listing_fits(m.options.properties, m.options.lobby_properties)) {
        fail(s, Op::CreateRoom, ErrorCode::TooLarge, "room properties");
        return;
    }
    if (!role_.rooms) {
        // The lobby loop answers what it can tell; the worker claims the name for good.
        if (!m.name.empty() && directory_->find(room_key(s.app_version, m.name))) {
            fail(s, Op::CreateRoom, ErrorCode::NameTaken, m.name);
            return;
        }
        std::optional<RoomHost> worker = pick_worker(s.app_version, now);
        if (!worker) {
            fail(s, Op::CreateRoom, ErrorCode::ServerFull, "no loop runs rooms");
            return;
        }
        // Counts the room before the worker has made it, so creations between two recounts spread
        // out. With A and B at 2 rooms each, the first goes to A, making it 3, and the next finds
        // B with fewer.
        ++worker_rooms_[worker->id];
        hand_over(s, *worker);
        return;
    }
    if (static_cast<int>(rooms_.size()) >= config_.max_rooms) {
        fail(s, Op::CreateRoom, ErrorCode::ServerFull, "too many rooms");
        return;
    }
    // All refusals come before this claim or from its failure. Nothing below returns without
    // making the room, which keeps a claimed name from being left with no room to release it.
    std::optional<uint64_t> claimed;
    if (m.name.empty()) {
        claimed = claim_new_name(s.app_version, m.name);
    } else {
        claimed = directory_->claim(room_key(s.app_version, m.name), role_.host_id);
    }
    if (!claimed) {
        fail(s, Op::CreateRoom, ErrorCode::NameTaken, m.name);
        return;
    }
    const std::string key = room_key(s.app_version, m.name);
    const uint64_t serial = *claimed;
    auto room = std::make_unique<Room>(key, m.name, s.app_version, std::move(m.options), serial);
    // Taken before the pointer moves into the map. The Room itself stays put on the heap, so this
    // reference, rooms_in_order_ and each session's room pointer hold until close_room.
    Room& r = *room;
    rooms_[key] = std::move(room);
    rooms_in_order_[serial] = &r;
    if (log_.enabled(LogLevel::Debug))
        log_.debug("room '" + r.name() + "' created by session " + std::to_string(s.id));
    enter(s, r, true);
}

void RoomService::join_room(Session& s, const JoinRoom& m, double now) {
    if (s.room) {
        fail(s, Op::JoinRoom, ErrorCode::AlreadyInRoom);
        return;
    }
    if (!presentable(s, Op::JoinRoom)) return;
    // Joining by name is how private codes are used, so it is the guessing door:
    // every attempt costs the client, every failure costs its address and its name.
    const std::string identity = identity_of(s.app_version, s.nickname);
    // The allowance is spent even when the guess wait then refuses. A refusal here is not recorded
    // as a failed guess.
    if (!s.joins.take(now) || guesses_.wait(s.address, identity, now) > 0) {
        fail(s, Op::JoinRoom, ErrorCode::RateLimited, "too many joins by name");
        return;
    }
    const std::string key = room_key(s.app_version, m.name);
    auto it = rooms_.find(key);
    // A room on another loop is judged by what the directory says of it; the loop
    // that runs it checks again when the client arrives.
    std::optional<RoomListing> elsewhere;
    if (it == rooms_.end()) elsewhere = directory_->find(key);
    // A listing that names this loop, though it has no such room, counts as not found; handing
    // over would only send the client back here.
    if (elsewhere && elsewhere->host_id == role_.host_id) elsewhere.reset();
    std::optional<RoomHost> target;
    if (elsewhere) target = directory_->host(elsewhere->host_id);
    const bool found = it != rooms_.end() || target.has_value();
    // When found is false the listing may be empty, so found is tested before it is read. A
    // listing whose host is unknown also ends up as not found.
    const bool open = it != rooms_.end() ? it->second->options().open : found && elsewhere->open;
    const bool full = it != rooms_.end() ? it->second->full() : found && elsewhere->full;
    const bool visible =
        it != rooms_.end() ? it->second->options().visible : found && elsewhere->visible;
    ErrorCode refuse = ErrorCode::None;
    if (!found) {
        refuse = ErrorCode::RoomNotFound;
    } else if (!open) {
        refuse = ErrorCode::RoomClosed;
    } else if (full) {
        refuse = ErrorCode::RoomFull;
    }
    // A private room says nothing about itself to a stranger: closed, full, or under
    // guessing and asked by someone who failed lately, it is simply not there.
    if (found && !visible &&
        (refuse != ErrorCode::None || !guesses_.may_reveal(s.address, identity, now)))
        refuse = ErrorCode::RoomNotFound;
    // Each refusal counts as a failure, a full public room included. A full visible room answers
    // RoomFull and a full hidden one RoomNotFound, but both are recorded alike.
    if (refuse != ErrorCode::None) {
        guesses_.failed(s.address, identity, now);
        fail(s, Op::JoinRoom, refuse, m.name);
        return;
    }
    if (it == rooms_.end()) {
        hand_over(s, *target);
        return;
    }
    enter(s, *it->second, false);
}

void RoomService::join_random(Session& s, const JoinRandomRoom& m) {
    if (s.room) {
        fail(s, Op::JoinRandomRoom, ErrorCode::AlreadyInRoom);
        return;
    }
    if (!presentable(s, Op::JoinRandomRoom)) return;
    std::optional<RoomListing> picked = directory_->pick_random(s.app_version, m.expected);
    auto it = picked ? rooms_.find(picked->key) : rooms_.end();
    if (picked && it == rooms_.end() && picked->host_id != role_.host_id) {
        if (std::optional<RoomHost> target = directory_->host(picked->host_id)) {
            hand_over(s, *target);
            return;
        }
    }
    // The directory's pick is checked again against the room itself. A pick whose host is unknown
    // also lands here and is answered as no match.
    if (it == rooms_.end() || it->second->full() || !it->second->options().open) {
        fail(s, Op::JoinRandomRoom, ErrorCode::NoMatchFound);
        return;
    }
    enter(s, *it->second, false);
}

void RoomService::enter(Session& s, Room& room, bool created) {
    if (s.in_lobby) leave_lobby(s, true);
    // Added before the snapshot is taken, so the joiner finds itself in the room it receives.
    Member& me = room.add_member(s.id, s.nickname);
    s.room = &room;
    s.actor = me.actor;
    RoomJoined joined;
    joined.created = created;
    joined.local_actor = me.actor;
    joined.room = room.snapshot();
    send(s, encode(joined));
    me.rejoin_secret = new_secret();
    send(s, encode(RejoinSecret{me.rejoin_secret}));
    // The late joiner's replay, in the order the room saw it.
    for (const BufferedEvent& e : room.buffer()) send(s, e.bytes);
    if (!created) {
        broadcast(room, encode(PlayerJoined{{me.actor, me.nickname, me.properties}}), me.actor);
    }
    room_changed(room);
}

// The session must be in a room. It is detached first, with the actor number saved, because
// remove_member may destroy the room and would leave s.room dangling.
void RoomService::leave_room(Session& s, bool dropped) {
    Room& room = *s.room;
    const int32_t actor = s.actor;
    s.room = nullptr;
    s.actor = 0;
    remove_member(room, actor, dropped);
}

void RoomService::remove_member(Room& room, int32_t actor, bool dropped) {
    const bool master_moved = room.remove_member(actor);
    // After close_room the reference is dead, so this returns at once; callers must not touch the
    // room after remove_member either.
    if (room.empty()) {
        close_room(room);
        return;
    }
    broadcast(room, encode(PlayerLeft{actor, dropped}), 0);
    if (master_moved) broadcast(room, encode(MasterChanged{room.master()}), 0);
    // Without cleanup the objects stay, and pose lets the master client move those whose owner is
    // gone.
    if (room.options().cleanup_on_leave) {
        for (int32_t first : room.objects_of(actor)) destroy_object(room, first, 0);
        room.remove_calls_of(actor);
    }
    room_changed(room);
}

// The room's key and serial are needed by the steps before the last, so erasing it from rooms_
// must stay at the end. Releasing the key lets the name be claimed again.
void RoomService::close_room(Room& room) {
    if (log_.enabled(LogLevel::Debug)) log_.debug("room '" + room.name() + "' closed");
    lobby_.forget(room);
    directory_->release(room.key());
    rooms_in_order_.erase(room.serial());
    rooms_.erase(room.key());  // destroys `room`
}

void RoomService::set_nickname(Session& s, SetNickname& m) {
    if (!valid_display_name(m.nickname, kMaxNicknameBytes)) {
        fail(s, Op::SetNickname, ErrorCode::InvalidName,
             "a nickname must show something and carry no markup or direction marks");
        return;
    }
    s.nickname = std::move(m.nickname);
    if (!s.room) return;
    // The member keeps its own copy, which rejoin later restores to the new session.
    if (Member* me = s.room->member(s.actor)) me->nickname = s.nickname;
    broadcast(*s.room, encode(NicknameChanged{s.actor, s.nickname}), s.actor);
}

void RoomService::set_player_properties(Session& s, SetPlayerProperties& m) {
    if (!in_room(s, Op::SetPlayerProperties)) return;
    Member* target = s.room->member(m.actor);
    if (!target) {
        fail(s, Op::SetPlayerProperties, ErrorCode::UnknownActor, std::to_string(m.actor));
        return;
    }
    // Merging into a copy leaves the player's table untouched if the result is too large.
    PropertyList merged = target->properties;
    merge_properties(merged, m.changes);
    if (!table_fits(merged)) {
        fail(s, Op::SetPlayerProperties, ErrorCode::TooLarge, "player properties");
        return;
    }
    target->properties = std::move(merged);
    // Everyone, the sender included, sees the change in the order the server applied it.
    broadcast(*s.room, encode(PlayerPropertiesChanged{m.actor, s.actor, std::move(m.changes)}), 0);
}

void RoomService::set_room_properties(Session& s, SetRoomProperties& m) {
    if (!is_master(s, Op::SetRoomProperties)) return;
    Room& room = *s.room;
    PropertyList merged = room.options().properties;
    merge_properties(merged, m.changes);
    if (!table_fits(merged) || !listing_fits(merged, room.options().lobby_properties)) {
        fail(s, Op::SetRoomProperties, ErrorCode::TooLarge, "room properties");
        return;
    }
    room.options().properties = std::move(merged);
    // Worked out before the broadcast, which moves the changes away. If no listed key was touched,
    // the lobby listing is the same and needs no update.
    bool listed_key = false;
    for (const Property& p : m.changes)
        for (const std::string& k : room.options().lobby_properties)
            if (k == p.key) listed_key = true;
    broadcast(room, encode(RoomPropertiesChanged{s.actor, std::move(m.changes)}), 0);
    if (listed_key) room_changed(room);
}

void RoomService::set_room_flags(Session& s, const SetRoomFlags& m) {
    if (!is_master(s, Op::SetRoomFlags)) return;
    Room& room = *s.room;
    // Each flag changes only if its set_ marker is on, while the broadcast carries both current
    // values. With set_open on, open false and set_visible off, the room closes and its visibility
    // stays as it was.
    if (m.set_open) room.options().open = m.open;
    if (m.set_visible) room.options().visible = m.visible;
    broadcast(room, encode(RoomFlagsChanged{s.actor, room.options().open, room.options().visible}),
              0);
    room_changed(room);
}

}  // namespace srv
