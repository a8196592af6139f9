// The room directory kept in Redis, shared by every server process pointed at the
// same Redis: names are claimed there (so two servers cannot both hold one), listings
// are kept per version, and each loop's registration expires unless its process
// renews it, taking that loop's rooms out of every reader's view. One object per
// loop, each with its own connection; a Redis that is away makes the calls fail
// (claims refused, lookups empty, tickets not found), never the loop. The keys and
// records are described in docs/redis.md.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "server/redis/redis_connection.h"
#include "server/redis/redis_host_renewals.h"
#include "server/redis/redis_url.h"
#include "server/room_directory.h"
#include "server/server_log.h"

namespace srv {

struct RedisDirectoryOptions {
    // How long a loop's registration lives unless renewed, and how often maintain()
    // renews them and drops the rooms of loops that stopped.
    int host_ttl_ms = 3000;
    int maintain_interval_ms = 1000;
    // Joinable rooms a join-random reads from Redis at a time while none fits.
    int pick_page = 32;
    RedisTimeouts timeouts;
};

class RedisRoomDirectory : public RoomDirectory {
  public:
    // Does not connect yet: the first call (or connect()) does.
    RedisRoomDirectory(RedisUrl url, const std::string& server_id,
                       RedisDirectoryOptions options = {});
    ~RedisRoomDirectory() override;

    // Connects now; false with `error` (no password in it) when Redis cannot be reached.
    bool connect(std::string* error) { return redis_.connect(error); }
    // Where failures are logged (stderr by default).
    ServerLog& log() { return log_; }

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

  private:
    using Clock = std::chrono::steady_clock;

    bool write_host(const RoomHost& host);
    bool write_update(const RoomListing& listing);
    // Does again what may not have reached Redis; false while it still cannot.
    bool settle_owed();
    // The listings of a flat reply of {key, serial, host, version, facts} tuples,
    // starting at element `first`.
    std::vector<RoomListing> listings_of(const redisReply* reply, size_t first);

    RedisDirectoryOptions options_;
    ServerLog log_;
    RedisConnection redis_;
    std::shared_ptr<RedisHostRenewals> renewals_;
    Clock::time_point last_sweep_{};
    // Releases that may not have reached Redis, by key: a claim that got no answer may
    // have been made all the same (then released only while the loop named still holds
    // the key), a release that got none may not have been.
    std::map<std::string, std::optional<std::string>> owed_releases_;
    // The last update of a room that did not reach Redis, sent again by maintain().
    std::map<std::string, RoomListing> owed_updates_;
    uint64_t last_generation_ = 0;
};

// A directory on the Redis at `url` (redis://[[user]:password@]host[:port][/db]) for
// a loop of the server process `server_id`; nullptr with `error` when the URL is bad
// or Redis cannot be reached.
std::unique_ptr<RoomDirectory> make_redis_directory(const std::string& url,
                                                    const std::string& server_id,
                                                    std::string* error);

}  // namespace srv
