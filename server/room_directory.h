// Where matchmaking looks rooms up: which names are taken, which rooms a join-random
// may pick, what the lobby lists, which loop runs each room, and the one-time tickets
// that hand a client to that loop. It holds only what matchmaking needs, so it can be
// shared: by the worker loops of one process (in memory) or by several server
// processes (an outside store). The rooms themselves stay in the memory of the loop
// that runs them.
//
// Every loop keeps its own RoomDirectory object; objects that share a store see each
// other's changes. A loop calls it only from its own thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/value.h"

namespace srv {

// A loop that runs rooms, as clients reach it.
struct RoomHost {
    // Unique among every loop sharing the store, e.g. "<server id>/<worker>".
    std::string id;
    // The address clients connect to; empty: the address they already use.
    std::string host;
    uint16_t port = 0;
};

// The matchmaking facts of one room.
struct RoomListing {
    std::string key;  // app_version, '\x1f', name
    std::string app_version;
    std::string name;
    // Creation order across the whole store (oldest first), as claim() gave it.
    uint64_t serial = 0;
    int player_count = 0;
    int max_players = 0;
    bool open = true;
    bool visible = true;
    bool full = false;
    eng::wire::PropertyList lobby_properties;
    // The RoomHost::id of the loop running the room.
    std::string host_id;
};

// What a hand-over ticket grants: the request the client made where it was, carried
// out by the loop the ticket names, for the client that was given it.
struct TicketGrant {
    std::string host_id;  // the only loop that may redeem it
    std::string app_version;
    std::string nickname;
    // The client's request, encoded as it was sent (JoinRoom, JoinRandomRoom,
    // CreateRoom or JoinLobby).
    std::vector<uint8_t> request;
};

// Whether join-random may pick the room: open, visible and with a place free.
inline bool joinable(const RoomListing& l) {
    return l.open && l.visible && !l.full;
}

// The game version part of a room key (the key is the version, '\x1f', the name).
inline std::string version_of(const std::string& key) {
    const size_t cut = key.find('\x1f');
    return cut == std::string::npos ? std::string() : key.substr(0, cut);
}

class RoomDirectory {
  public:
    virtual ~RoomDirectory() = default;

    // ---- rooms ----
    // Reserves a room key for the loop `host_id`; its creation serial, or nothing when a
    // room already holds the key.
    virtual std::optional<uint64_t> claim(const std::string& key, const std::string& host_id) = 0;
    // Gives a key back when its room closes.
    virtual void release(const std::string& key) = 0;
    // Records a claimed room's current facts (an unclaimed key is ignored).
    virtual void update(const RoomListing& listing) = 0;
    // A claimed room by key.
    virtual std::optional<RoomListing> find(const std::string& key) = 0;
    // The oldest room of `app_version` that is open, visible, not full and whose
    // lobby properties include `expected`; nothing when none fits.
    virtual std::optional<RoomListing> pick_random(const std::string& app_version,
                                                   const eng::wire::PropertyList& expected) = 0;
    // Every claimed room of `app_version`, oldest first.
    virtual std::vector<RoomListing> list(const std::string& app_version) = 0;
    // Grows whenever a room is claimed, updated or released: a lobby re-reads the list
    // only when it moved.
    virtual uint64_t generation() = 0;

    // ---- the loops that run rooms ----
    // Announces (or renews) a loop.
    virtual void register_host(const RoomHost& host) = 0;
    // A loop stops: it and its rooms are gone.
    virtual void unregister_host(const std::string& id) = 0;
    // A live loop by id.
    virtual std::optional<RoomHost> host(const std::string& id) = 0;
    // Every live loop.
    virtual std::vector<RoomHost> hosts() = 0;
    // Housekeeping, called every pass of the lobby loop (it paces itself): renews this
    // process's loops and forgets the rooms of loops that stopped renewing.
    virtual void maintain() = 0;

    // ---- hand-over tickets ----
    // Stores a one-time ticket for `ttl_seconds`.
    virtual void issue_ticket(const std::string& ticket, const TicketGrant& grant,
                              double ttl_seconds) = 0;
    // Takes the ticket out (it cannot be used twice); nothing when it is unknown, spent,
    // expired or meant for another loop than `host_id` (that spends it as well).
    virtual std::optional<TicketGrant> redeem_ticket(const std::string& ticket,
                                                     const std::string& host_id) = 0;
};

}  // namespace srv
