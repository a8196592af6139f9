/*
 * Gives the directory objects of one server id a common list of registrations, held weakly here so
 * that it goes away with its last user. due() hands the whole list to one caller an interval,
 * under a mutex because loops run on different threads.
 */
#include "server/redis/redis_host_renewals.h"

namespace srv {

std::shared_ptr<RedisHostRenewals> RedisHostRenewals::of_server(const std::string& server_id) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<RedisHostRenewals>> live;
    std::lock_guard lock(mutex);
    std::erase_if(live, [](const auto& e) { return e.second.expired(); });
    // A new id creates an empty weak_ptr here, whose lock() yields null.
    if (auto held = live[server_id].lock()) return held;
    auto made = std::make_shared<RedisHostRenewals>();
    live[server_id] = made;
    return made;
}

void RedisHostRenewals::add(const RoomHost& host) {
    std::lock_guard lock(mutex_);
    hosts_[host.id] = host;
}

void RedisHostRenewals::remove(const std::string& id) {
    std::lock_guard lock(mutex_);
    hosts_.erase(id);
}

std::vector<RoomHost> RedisHostRenewals::due(Clock::time_point now, Clock::duration interval) {
    std::lock_guard lock(mutex_);
    // A last_ at the epoch means due at once. An empty list leaves last_ alone, so the first host
    // added does not wait for an interval.
    if (hosts_.empty() || (last_ != Clock::time_point{} && now - last_ < interval)) return {};
    last_ = now;
    std::vector<RoomHost> out;
    out.reserve(hosts_.size());
    for (const auto& [id, h] : hosts_) out.push_back(h);
    return out;
}

void RedisHostRenewals::retry_soon() {
    std::lock_guard lock(mutex_);
    last_ = Clock::time_point{};
}

}  // namespace srv
