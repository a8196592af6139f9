/*
 * Rooms, their hosts and short-lived tickets are kept in one store, and each operation on it holds
 * the store's mutex from start to end. A room begins with claim(), which reserves the key under a
 * new serial; update() then publishes its state, and release() or unregister_host() takes it out.
 * Lookups return copies, so a result stays valid after the lock is gone but may be out of date.
 */
#include "server/local_room_directory.h"

#include <algorithm>

namespace srv {

using Clock = std::chrono::steady_clock;

// `listings` owns the room data; the two serial maps only hold keys into it. They must change
// together, because readers use at(), which throws on a key that is gone. The methods here take no
// lock: the caller already holds the mutex, and locking it again would be undefined.
struct LocalRoomDirectory::Store {
    std::mutex mutex;
    uint64_t next_serial = 1;
    // Goes up at each successful claim, update or release, so a reader can compare numbers to
    // learn whether the rooms changed.
    uint64_t generation = 0;
    std::unordered_map<std::string, RoomListing> listings;
    // Joinable rooms (open, visible, not full) by version, oldest first.
    std::map<std::string, std::map<uint64_t, std::string>> joinable;
    // Every claimed room by version, oldest first.
    std::map<std::string, std::map<uint64_t, std::string>> by_version;
    std::map<std::string, RoomHost> hosts;
    struct Ticket {
        TicketGrant grant;
        Clock::time_point until;
    };
    std::unordered_map<std::string, Ticket> tickets;
    Clock::time_point last_ticket_sweep{};

    // Needs the version and serial the room was indexed under, so call it before either is
    // overwritten. A room that is not joinable is simply not found.
    void unlist_joinable(const RoomListing& l) {
        auto v = joinable.find(l.app_version);
        if (v == joinable.end()) return;
        v->second.erase(l.serial);
        if (v->second.empty()) joinable.erase(v);
    }
    void release(const std::string& key) {
        auto it = listings.find(key);
        if (it == listings.end()) return;
        unlist_joinable(it->second);
        if (auto v = by_version.find(it->second.app_version); v != by_version.end()) {
            v->second.erase(it->second.serial);
            if (v->second.empty()) by_version.erase(v);
        }
        // Erased last, since the steps above read the version and serial from this listing.
        listings.erase(it);
        ++generation;
    }
};

LocalRoomDirectory::LocalRoomDirectory() : store_(make_store()) {}
LocalRoomDirectory::LocalRoomDirectory(std::shared_ptr<Store> store) : store_(std::move(store)) {}
LocalRoomDirectory::~LocalRoomDirectory() = default;

std::shared_ptr<LocalRoomDirectory::Store> LocalRoomDirectory::make_store() {
    return std::make_shared<Store>();
}

std::optional<uint64_t> LocalRoomDirectory::claim(const std::string& key,
                                                  const std::string& host_id) {
    std::lock_guard lock(store_->mutex);
    RoomListing l;
    l.key = key;
    l.app_version = version_of(key);
    l.serial = store_->next_serial;
    // Closed and hidden until the first update(), so a room still being set up cannot be picked
    // for a random join, though list() already returns it.
    l.open = false;
    l.visible = false;
    l.host_id = host_id;
    // An existing claim is left untouched. The serial advances only after success: if 7 is next
    // and the key is taken, the next good claim still gets 7.
    if (!store_->listings.try_emplace(key, l).second) return std::nullopt;
    ++store_->next_serial;
    store_->by_version[l.app_version][l.serial] = key;
    ++store_->generation;
    return l.serial;
}

void LocalRoomDirectory::release(const std::string& key) {
    std::lock_guard lock(store_->mutex);
    store_->release(key);
}

void LocalRoomDirectory::update(const RoomListing& listing) {
    std::lock_guard lock(store_->mutex);
    auto it = store_->listings.find(listing.key);
    if (it == store_->listings.end()) return;
    RoomListing& l = it->second;
    // Taken out under the old version first and put back below only if the new state is joinable;
    // otherwise a full or closed room could still be picked.
    store_->unlist_joinable(l);
    // The serial and the loop are the claim's, whatever the update says.
    const uint64_t serial = l.serial;
    const std::string host_id = l.host_id;
    if (listing.app_version != l.app_version) {
        store_->by_version[l.app_version].erase(serial);
        store_->by_version[listing.app_version][serial] = listing.key;
    }
    l = listing;
    l.serial = serial;
    // An update that names no host leaves the room with the one it had.
    if (l.host_id.empty()) l.host_id = host_id;
    // The same serial puts a reopened room back in its old place by age.
    if (joinable(l)) store_->joinable[l.app_version][l.serial] = l.key;
    ++store_->generation;
}

std::optional<RoomListing> LocalRoomDirectory::find(const std::string& key) {
    std::lock_guard lock(store_->mutex);
    auto it = store_->listings.find(key);
    if (it == store_->listings.end()) return std::nullopt;
    return it->second;
}

std::optional<RoomListing> LocalRoomDirectory::pick_random(
    const std::string& app_version, const eng::wire::PropertyList& expected) {
    std::lock_guard lock(store_->mutex);
    auto v = store_->joinable.find(app_version);
    if (v == store_->joinable.end()) return std::nullopt;
    // The first match in serial order wins, so the oldest suitable room fills up before newer
    // ones. An unknown version or no match gives nullopt.
    for (const auto& [serial, key] : v->second) {
        const RoomListing& l = store_->listings.at(key);
        if (eng::wire::properties_match(l.lobby_properties, expected)) return l;
    }
    return std::nullopt;
}

std::vector<RoomListing> LocalRoomDirectory::list(const std::string& app_version) {
    std::lock_guard lock(store_->mutex);
    std::vector<RoomListing> out;
    auto v = store_->by_version.find(app_version);
    if (v == store_->by_version.end()) return out;
    out.reserve(v->second.size());
    for (const auto& [serial, key] : v->second) out.push_back(store_->listings.at(key));
    return out;
}

uint64_t LocalRoomDirectory::generation() {
    std::lock_guard lock(store_->mutex);
    return store_->generation;
}

void LocalRoomDirectory::register_host(const RoomHost& host) {
    std::lock_guard lock(store_->mutex);
    // Registering an id again replaces its entry.
    store_->hosts[host.id] = host;
}

void LocalRoomDirectory::unregister_host(const std::string& id) {
    std::lock_guard lock(store_->mutex);
    store_->hosts.erase(id);
    // Keys are copied out first, because release() erases from the map being walked here.
    std::vector<std::string> gone;
    for (const auto& [key, l] : store_->listings)
        if (l.host_id == id) gone.push_back(key);
    for (const std::string& key : gone) store_->release(key);
}

std::optional<RoomHost> LocalRoomDirectory::host(const std::string& id) {
    std::lock_guard lock(store_->mutex);
    auto it = store_->hosts.find(id);
    if (it == store_->hosts.end()) return std::nullopt;
    return it->second;
}

std::vector<RoomHost> LocalRoomDirectory::hosts() {
    std::lock_guard lock(store_->mutex);
    std::vector<RoomHost> out;
    for (const auto& [id, h] : store_->hosts) out.push_back(h);
    return out;
}

void LocalRoomDirectory::maintain() {
    // The loops of one process live and die with it: only stale tickets need sweeping.
    // Every loop calls this every pass; each looks at its own clock first, so the loops
    // do not meet on the shared lock thousands of times a second.
    const Clock::time_point now = Clock::now();
    // last_maintain_ belongs to this object and is read without the lock, so one object's
    // maintain() must stay on one thread.
    if (now - last_maintain_ < std::chrono::seconds(1)) return;
    last_maintain_ = now;
    std::lock_guard lock(store_->mutex);
    // Checked again for the whole store: with four loops sharing it, the first to arrive sweeps
    // and the other three leave at once.
    if (now - store_->last_ticket_sweep < std::chrono::seconds(1)) return;
    store_->last_ticket_sweep = now;
    std::erase_if(store_->tickets, [&](const auto& t) { return t.second.until <= now; });
}

void LocalRoomDirectory::issue_ticket(const std::string& ticket, const TicketGrant& grant,
                                      double ttl_seconds) {
    std::lock_guard lock(store_->mutex);
    // A negative lifetime counts as zero, which redeem_ticket() treats as already expired. Issuing
    // the same ticket again replaces its grant and its deadline.
    const auto ttl = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::max(0.0, ttl_seconds)));
    store_->tickets[ticket] = Store::Ticket{grant, Clock::now() + ttl};
}

std::optional<TicketGrant> LocalRoomDirectory::redeem_ticket(const std::string& ticket,
                                                             const std::string& host_id) {
    std::lock_guard lock(store_->mutex);
    auto it = store_->tickets.find(ticket);
    if (it == store_->tickets.end()) return std::nullopt;
    Store::Ticket t = std::move(it->second);
    // The ticket goes before it is checked, so it works at most once: presenting it late or at the
    // wrong host uses it up too.
    store_->tickets.erase(it);
    if (t.until <= Clock::now() || t.grant.host_id != host_id) return std::nullopt;
    return std::move(t.grant);
}

size_t LocalRoomDirectory::size() const {
    std::lock_guard lock(store_->mutex);
    return store_->listings.size();
}

}  // namespace srv
