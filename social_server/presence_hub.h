// Who of the presence clients is connected, with which status, whom each watches and the
// events waiting for each. Plain data: the service holds it under its lock and decides,
// with the store, who may watch whom (friends only).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace social_server {

// Presence values as the game reads them: 0 offline, 2 online; the others count as not
// online.
inline constexpr int kStatusOffline = 0;
inline constexpr int kStatusOnline = 2;
inline constexpr int kMaxStatus = 9;
// Events kept for one client between two polls; the oldest go first.
inline constexpr size_t kMaxQueuedEvents = 64;

class PresenceHub {
  public:
    // The client was heard from at `now`; connects it (status offline) when it was not.
    void touch(int64_t user, double now);
    bool connected(int64_t user) const { return users_.count(user) != 0; }
    // The status others see: offline unless connected.
    int status(int64_t user) const;
    // Sets a connected client's status; the previous one.
    int set_status(int64_t user, int status);
    // Forgets the client; the status it had.
    int disconnect(int64_t user);

    void watch(int64_t user, int64_t other);
    void unwatch(int64_t user, int64_t other);
    // The connected clients that watch `user`.
    std::vector<int64_t> watchers_of(int64_t user) const;

    // Queues an event for a connected client (nothing otherwise).
    void push(int64_t user, nlohmann::json event);
    bool has_events(int64_t user) const;
    std::vector<nlohmann::json> take_events(int64_t user);

    // The clients not heard from for longer than `timeout` at `now`, with the status each
    // had; they are forgotten.
    std::vector<std::pair<int64_t, int>> expire(double now, double timeout);

  private:
    struct Client {
        double last_seen = 0;
        int status = kStatusOffline;
        std::set<int64_t> watching;
        std::deque<nlohmann::json> events;
    };
    std::map<int64_t, Client> users_;
};

}  // namespace social_server
