// Where matchmaking looks rooms up: which names are taken and which rooms a
// join-random may pick. It holds only what matchmaking needs, so a second
// implementation can share it between several server nodes; the rooms themselves
// stay in the memory of the node that runs them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/value.h"

namespace srv {

// The matchmaking facts of one room.
struct RoomListing {
    std::string key;
    std::string app_version;
    uint64_t serial = 0;
    bool open = true;
    bool visible = true;
    bool full = false;
    eng::wire::PropertyList lobby_properties;
};

class RoomDirectory {
  public:
    virtual ~RoomDirectory() = default;
    // Reserves a room key; false when a room already holds it.
    virtual bool claim(const std::string& key) = 0;
    // Gives a key back when its room closes.
    virtual void release(const std::string& key) = 0;
    // Records a claimed room's current facts.
    virtual void update(const RoomListing& listing) = 0;
    // The oldest room of `app_version` that is open, visible, not full and whose
    // lobby properties include `expected`; nothing when none fits.
    virtual std::optional<std::string> pick_random(const std::string& app_version,
                                                   const eng::wire::PropertyList& expected) = 0;
};

}  // namespace srv
