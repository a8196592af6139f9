/*
 * Keeps one record in memory for each connected client; having a record is what being connected
 * means. Only touch creates one. The other calls look it up first and do nothing or answer offline
 * without it, so a late call cannot bring back a client that left. Removing a record drops its
 * status, watch list and waiting events together. Watchers are not told from here: the old status
 * is returned and the caller pushes any events.
 */
#include "social_server/presence_hub.h"

#include <utility>

namespace social_server {

void PresenceHub::touch(int64_t user, double now) {
    // The [] creates a missing record with its defaults; an existing one keeps its status, watch
    // list and events.
    users_[user].last_seen = now;
}

int PresenceHub::status(int64_t user) const {
    auto it = users_.find(user);
    return it == users_.end() ? kStatusOffline : it->second.status;
}

int PresenceHub::set_status(int64_t user, int status) {
    auto it = users_.find(user);
    if (it == users_.end()) return kStatusOffline;
    return std::exchange(it->second.status, status);
}

int PresenceHub::disconnect(int64_t user) {
    auto it = users_.find(user);
    if (it == users_.end()) return kStatusOffline;
    int was = it->second.status;
    users_.erase(it);
    return was;
}

void PresenceHub::watch(int64_t user, int64_t other) {
    auto it = users_.find(user);
    if (it != users_.end()) it->second.watching.insert(other);
}

void PresenceHub::unwatch(int64_t user, int64_t other) {
    auto it = users_.find(user);
    if (it != users_.end()) it->second.watching.erase(other);
}

// Watch lists are stored by watcher only, so this goes through all connected clients.
std::vector<int64_t> PresenceHub::watchers_of(int64_t user) const {
    std::vector<int64_t> out;
    for (const auto& [id, client] : users_)
        if (client.watching.count(user)) out.push_back(id);
    return out;
}

void PresenceHub::push(int64_t user, nlohmann::json event) {
    auto it = users_.find(user);
    if (it == users_.end()) return;
    auto& events = it->second.events;
    // The 65th event pushes out the first, so the queue stays at 64.
    if (events.size() == kMaxQueuedEvents) events.pop_front();
    events.push_back(std::move(event));
}

bool PresenceHub::has_events(int64_t user) const {
    auto it = users_.find(user);
    return it != users_.end() && !it->second.events.empty();
}

std::vector<nlohmann::json> PresenceHub::take_events(int64_t user) {
    std::vector<nlohmann::json> out;
    auto it = users_.find(user);
    if (it == users_.end()) return out;
    for (auto& e : it->second.events) out.push_back(std::move(e));
    it->second.events.clear();
    return out;
}

std::vector<std::pair<int64_t, int>> PresenceHub::expire(double now, double timeout) {
    std::vector<std::pair<int64_t, int>> gone;
    for (auto it = users_.begin(); it != users_.end();) {
        // Strictly longer: with a timeout of 30, a client last seen at 100 stays at 130 and goes
        // at 130.5.
        if (now - it->second.last_seen > timeout) {
            gone.emplace_back(it->first, it->second.status);
            // The erased iterator is dead, so the loop goes on from the one erase returns.
            it = users_.erase(it);
        } else {
            ++it;
        }
    }
    return gone;
}

}  // namespace social_server
