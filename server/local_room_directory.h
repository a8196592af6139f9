// The room directory of one server process, in memory. Objects made with the same
// store share it, so the lobby loop and the worker loops of one process see one
// directory; a mutex keeps their threads apart.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "server/room_directory.h"

namespace srv {

class LocalRoomDirectory : public RoomDirectory {
  public:
    struct Store;
    // A directory of its own.
    LocalRoomDirectory();
    // A directory sharing `store` with the other objects made with it.
    explicit LocalRoomDirectory(std::shared_ptr<Store> store);
    ~LocalRoomDirectory() override;
    // A new store for objects to share.
    static std::shared_ptr<Store> make_store();
    const std::shared_ptr<Store>& store() const { return store_; }

    std::optional<uint64_t> claim(const std::string& key, const std::string& host_id) override;
    void release(const std::string& key) override;
    void update(const RoomListing& listing) override;
    std::optional<RoomListing> find(const std::string& key) override;
    std::optional<RoomListing> pick_random(const std::string& app_version,
                                           const eng::wire::PropertyList& expected) override;
    std::vector<RoomListing> list(const std::string& app_version) override;
    uint64_t generation() override;

    void register_host(const RoomHost& host) override;
    void unregister_host(const std::string& id) override;
    std::optional<RoomHost> host(const std::string& id) override;
    std::vector<RoomHost> hosts() override;
    void maintain() override;

    void issue_ticket(const std::string& ticket, const TicketGrant& grant,
                      double ttl_seconds) override;
    std::optional<TicketGrant> redeem_ticket(const std::string& ticket,
                                             const std::string& host_id) override;

    // Rooms currently claimed.
    size_t size() const;

  private:
    std::shared_ptr<Store> store_;
    std::chrono::steady_clock::time_point last_maintain_{};
};

}  // namespace srv
