// The room directory of a single server node, in memory.
#pragma once

#include <map>
#include <unordered_map>

#include "server/room_directory.h"

namespace srv {

class LocalRoomDirectory : public RoomDirectory {
  public:
    bool claim(const std::string& key) override;
    void release(const std::string& key) override;
    void update(const RoomListing& listing) override;
    std::optional<std::string> pick_random(const std::string& app_version,
                                           const eng::wire::PropertyList& expected) override;

    // Rooms currently claimed.
    size_t size() const { return listings_.size(); }

  private:
    std::unordered_map<std::string, RoomListing> listings_;
    // Joinable rooms (open, visible, not full) by version, oldest first.
    std::map<std::string, std::map<uint64_t, std::string>> joinable_;
};

}  // namespace srv
