// The room list of a loop that runs no rooms of its own (the lobby loop of a server
// with workers): what the room directory lists, so rooms on every loop and every
// server sharing the directory are shown, diffed against what the watchers were last
// sent. The directory is re-read only when its generation moved.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "protocol/codec.h"
#include "server/outbox.h"
#include "server/room_directory.h"

namespace srv {

class DirectoryLobby {
  public:
    explicit DirectoryLobby(bool list_full_rooms) : list_full_rooms_(list_full_rooms) {}

    // A watcher joins; returns the whole list as it stands, as messages.
    std::vector<eng::wire::Bytes> add(SessionId session, const std::string& app_version,
                                      RoomDirectory& directory);
    void remove(SessionId session, const std::string& app_version);
    // Sends the watchers what changed since the last flush.
    void flush(Outbox& out, RoomDirectory& directory);

    // Whether the lobby shows the room (the rules of Lobby::listable, on a listing).
    bool listable(const RoomListing& listing) const;
    static eng::wire::RoomListEntry entry(const RoomListing& listing, bool removed);

  private:
    struct Shown {
        uint64_t serial = 0;
        eng::wire::RoomListEntry entry;
    };
    struct Version {
        std::vector<SessionId> watchers;
        std::unordered_map<std::string, Shown> shown;  // by room key, as last sent
    };
    std::unordered_map<std::string, Shown> read(const std::string& app_version,
                                                RoomDirectory& directory) const;

    bool list_full_rooms_;
    std::unordered_map<std::string, Version> versions_;  // only versions with watchers
    uint64_t generation_ = 0;
};

}  // namespace srv
