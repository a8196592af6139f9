#include "server/local_room_directory.h"

namespace srv {

namespace {
bool joinable(const RoomListing& l) {
    return l.open && l.visible && !l.full;
}
}  // namespace

bool LocalRoomDirectory::claim(const std::string& key) {
    return listings_.try_emplace(key, RoomListing{key, {}, 0, false, false, true, {}}).second;
}

void LocalRoomDirectory::release(const std::string& key) {
    auto it = listings_.find(key);
    if (it == listings_.end()) return;
    if (auto v = joinable_.find(it->second.app_version); v != joinable_.end()) {
        v->second.erase(it->second.serial);
        if (v->second.empty()) joinable_.erase(v);
    }
    listings_.erase(it);
}

void LocalRoomDirectory::update(const RoomListing& listing) {
    auto it = listings_.find(listing.key);
    if (it == listings_.end()) return;
    if (joinable(it->second)) {
        auto v = joinable_.find(it->second.app_version);
        if (v != joinable_.end()) v->second.erase(it->second.serial);
    }
    it->second = listing;
    if (joinable(listing)) joinable_[listing.app_version][listing.serial] = listing.key;
}

std::optional<std::string> LocalRoomDirectory::pick_random(
    const std::string& app_version, const eng::wire::PropertyList& expected) {
    auto v = joinable_.find(app_version);
    if (v == joinable_.end()) return std::nullopt;
    for (const auto& [serial, key] : v->second) {
        const RoomListing& l = listings_.at(key);
        if (eng::wire::properties_match(l.lobby_properties, expected)) return key;
    }
    return std::nullopt;
}

}  // namespace srv
