// The lobby: who watches the room list (per game version) and the changes they are
// owed. Changes collect during one pass of the event loop and go out together at its
// end, one message (or a few, for long lists) shared by every watcher.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "protocol/codec.h"
#include "server/outbox.h"
#include "server/room.h"

namespace srv {

class Lobby {
  public:
    explicit Lobby(bool list_full_rooms) : list_full_rooms_(list_full_rooms) {}

    // Whether the lobby shows a room: visible, open, not empty and (unless configured
    // otherwise) not full. Invisible rooms are never listed, not even as removals.
    bool listable(const Room& room) const;

    void add(SessionId session, const std::string& app_version);
    void remove(SessionId session, const std::string& app_version);
    size_t watchers(const std::string& app_version) const;

    // The whole list as a newcomer first sees it, as messages.
    std::vector<eng::wire::Bytes> full_list(const std::vector<const Room*>& rooms) const;
    // Something a listing shows may have changed.
    void touch(const Room& room) { dirty_.insert(room.key()); }
    // The room is going away; a listed room leaves a removal entry.
    void forget(Room& room);
    // Sends what changed since the last flush; `find` looks rooms up by key.
    void flush(Outbox& out, const std::function<Room*(const std::string&)>& find);

    // Splits entries into messages that respect the count and size bounds.
    static std::vector<eng::wire::Bytes> pack(const std::vector<eng::wire::RoomListEntry>& entries);
    // The listing of a room as the lobby shows it.
    static eng::wire::RoomListEntry entry(const Room& room, bool removed);

  private:
    bool list_full_rooms_;
    std::unordered_map<std::string, std::vector<SessionId>> watchers_;  // by game version
    std::unordered_set<std::string> dirty_;
    std::unordered_map<std::string, std::vector<eng::wire::RoomListEntry>> removals_;
};

}  // namespace srv
