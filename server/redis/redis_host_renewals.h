// The loops one server process has registered, shared by every directory object of
// that process: whichever loop calls maintain() renews them all, as a process that
// runs renews every loop of its own and a process that died renews none.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/room_directory.h"

namespace srv {

class RedisHostRenewals {
  public:
    using Clock = std::chrono::steady_clock;

    // The renewals of `server_id` in this process (one object while any holds it).
    static std::shared_ptr<RedisHostRenewals> of_server(const std::string& server_id);

    void add(const RoomHost& host);
    void remove(const std::string& id);
    // The registrations when a renewal is due (at most one caller an interval gets
    // them), or nothing.
    std::vector<RoomHost> due(Clock::time_point now, Clock::duration interval);
    // Makes the next due() answer at once (after a renewal that did not reach Redis).
    void retry_soon();

  private:
    std::mutex mutex_;
    std::map<std::string, RoomHost> hosts_;
    Clock::time_point last_{};
};

}  // namespace srv
