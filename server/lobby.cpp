/*
 * Room changes are gathered by key and turned into list messages for the watchers of each game
 * version. touch() only marks a room; flush() looks it up again and compares what should show with
 * room.listed, which records what the list last said. forget() writes the removal itself, because
 * the room will no longer be there at the flush. full_list() goes by room.listed too, not by the
 * room's present state.
 */
#include "server/lobby.h"

#include <algorithm>

#include "protocol/byte_writer.h"

namespace srv {

using namespace eng::wire;

bool Lobby::listable(const Room& room) const {
    const RoomOptions& o = room.options();
    return o.visible && o.open && !room.empty() && (list_full_rooms_ || !room.full());
}

void Lobby::add(SessionId session, const std::string& app_version) {
    auto& list = watchers_[app_version];
    if (std::find(list.begin(), list.end(), session) == list.end()) list.push_back(session);
}

void Lobby::remove(SessionId session, const std::string& app_version) {
    auto it = watchers_.find(app_version);
    if (it == watchers_.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), session), list.end());
    if (list.empty()) watchers_.erase(it);
}

size_t Lobby::watchers(const std::string& app_version) const {
    auto it = watchers_.find(app_version);
    return it == watchers_.end() ? 0 : it->second.size();
}

RoomListEntry Lobby::entry(const Room& room, bool removed) {
    RoomListEntry e;
    e.name = room.name();
    e.player_count = static_cast<uint8_t>(room.player_count());
    e.max_players = static_cast<uint8_t>(room.max_players());
    e.open = room.options().open;
    e.visible = room.options().visible;
    e.removed = removed;
    if (!removed) e.properties = room.lobby_properties();
    return e;
}

// Yields at least one message, even for no entries, and sets `more` on all but the last so the
// receiver knows when the list is complete.
std::vector<Bytes> Lobby::pack(const std::vector<RoomListEntry>& entries) {
    std::vector<Bytes> out;
    RoomList msg;
    size_t bytes = 16;
    auto emit = [&](bool more) {
        msg.more = more;
        out.push_back(encode(msg));
        msg.entries.clear();
        bytes = 16;
    };
    for (const RoomListEntry& e : entries) {
        // This encoding is only for measuring; emit() encodes the entry again within its message.
        ByteWriter w;
        RoomListEntry::fields(w, e);
        const size_t size = w.bytes().size();
        // An entry too big for the bound still goes out, alone: an empty message is never closed
        // early.
        if (!msg.entries.empty() && (msg.entries.size() == kMaxRoomListEntries ||
                                     bytes + size > kMaxServerMessageBytes - 64))
            emit(true);
        msg.entries.push_back(e);
        bytes += size;
    }
    emit(false);
    return out;
}

std::vector<Bytes> Lobby::full_list(const std::vector<const Room*>& rooms) const {
    std::vector<RoomListEntry> entries;
    for (const Room* r : rooms)
        if (r->listed) entries.push_back(entry(*r, false));
    return pack(entries);
}

// Call it while the room is still intact, as the entry copies its name and options.
void Lobby::forget(Room& room) {
    dirty_.erase(room.key());
    if (room.listed) {
        room.listed = false;
        removals_[room.app_version()].push_back(entry(room, true));
    }
}

void Lobby::flush(Outbox& out, const std::function<Room*(const std::string&)>& find) {
    if (dirty_.empty() && removals_.empty()) return;
    std::unordered_map<std::string, std::vector<RoomListEntry>> changes = std::move(removals_);
    // A moved-from map is valid but its content is unspecified, so it is emptied explicitly.
    removals_.clear();
    // Removals are already in `changes`, ahead of these. If a listed room closes and its name is
    // taken again in the same pass, watchers read the removal first and end up with the new room.
    for (const std::string& key : dirty_) {
        Room* room = find(key);
        if (!room) continue;
        const bool show = listable(*room);
        // Listing state is kept even while nobody watches, so a newcomer's full list
        // and the later changes agree.
        if (show) {
            room->listed = true;
            changes[room->app_version()].push_back(entry(*room, false));
        } else if (room->listed) {
            room->listed = false;
            changes[room->app_version()].push_back(entry(*room, true));
        }
    }
    dirty_.clear();
    for (auto& [version, entries] : changes) {
        auto w = watchers_.find(version);
        // Changes for a version nobody watches are dropped; a later watcher starts from the full
        // list.
        if (w == watchers_.end() || entries.empty()) continue;
        for (const Bytes& b : pack(entries)) out.send(w->second, kReliableChannel, b);
    }
}

}  // namespace srv
