/*
 * Keeps, per app version, the watchers and the room entries they were last sent. Joining a version
 * returns that stored snapshot, and a flush reads the directory again, sends the differences to
 * the version's watchers and makes the new reading the snapshot. Both paths order entries by
 * serial, because the hash maps holding them have no useful order.
 */
#include "server/directory_lobby.h"

#include <algorithm>

#include "server/lobby.h"

namespace srv {

using namespace eng::wire;

bool DirectoryLobby::listable(const RoomListing& l) const {
    return l.visible && l.open && l.player_count > 0 && (list_full_rooms_ || !l.full);
}

RoomListEntry DirectoryLobby::entry(const RoomListing& l, bool removed) {
    RoomListEntry e;
    e.name = l.name;
    // Clamped before narrowing to a byte: 300 players become 255, where a bare cast would wrap to
    // 44.
    e.player_count = static_cast<uint8_t>(std::clamp(l.player_count, 0, 255));
    e.max_players = static_cast<uint8_t>(std::clamp(l.max_players, 0, 255));
    e.open = l.open;
    e.visible = l.visible;
    e.removed = removed;
    if (!removed) e.properties = l.lobby_properties;
    return e;
}

std::unordered_map<std::string, DirectoryLobby::Shown> DirectoryLobby::read(
    const std::string& app_version, RoomDirectory& directory) const {
    std::unordered_map<std::string, Shown> shown;
    for (const RoomListing& l : directory.list(app_version))
        if (listable(l)) shown[l.key] = Shown{l.serial, entry(l, false)};
    return shown;
}

std::vector<Bytes> DirectoryLobby::add(SessionId session, const std::string& app_version,
                                       RoomDirectory& directory) {
    auto [it, fresh] = versions_.try_emplace(app_version);
    Version& v = it->second;
    // A version nobody watched is read now; otherwise the newcomer gets what the
    // others were sent, so the next flush's changes fit both.
    if (fresh) v.shown = read(app_version, directory);
    // Joining twice keeps one watcher entry, but the full list is still returned.
    if (std::find(v.watchers.begin(), v.watchers.end(), session) == v.watchers.end())
        v.watchers.push_back(session);
    // Pointers into the snapshot avoid copying entries while sorting; they hold because the map is
    // not modified here.
    std::vector<const Shown*> order;
    for (const auto& [key, s] : v.shown) order.push_back(&s);
    std::sort(order.begin(), order.end(),
              [](const Shown* a, const Shown* b) { return a->serial < b->serial; });
    std::vector<RoomListEntry> entries;
    entries.reserve(order.size());
    for (const Shown* s : order) entries.push_back(s->entry);
    return Lobby::pack(entries);
}

void DirectoryLobby::remove(SessionId session, const std::string& app_version) {
    auto it = versions_.find(app_version);
    if (it == versions_.end()) return;
    auto& w = it->second.watchers;
    w.erase(std::remove(w.begin(), w.end(), session), w.end());
    // Dropping the version with its last watcher spares flush the work, and makes the next joiner
    // start from a new reading.
    if (w.empty()) versions_.erase(it);
}

void DirectoryLobby::flush(Outbox& out, RoomDirectory& directory) {
    if (versions_.empty()) return;
    const uint64_t generation = directory.generation();
    if (generation == generation_) return;
    // Taken before the directory is read, so a change arriving during the reads still shows as a
    // new generation at the next flush.
    generation_ = generation;
    for (auto& [version, v] : versions_) {
        std::unordered_map<std::string, Shown> now = read(version, directory);
        std::vector<std::pair<uint64_t, RoomListEntry>> changes;
        for (const auto& [key, s] : now) {
            auto before = v.shown.find(key);
            // Open and visible need no comparison: listable admits only rooms with both set, so a
            // room losing either drops out of the reading and is sent as removed.
            if (before == v.shown.end() ||
                !(before->second.entry.player_count == s.entry.player_count &&
                  before->second.entry.max_players == s.entry.max_players &&
                  before->second.entry.properties == s.entry.properties))
                changes.emplace_back(s.serial, s.entry);
        }
        for (const auto& [key, s] : v.shown) {
            if (now.count(key)) continue;
            // Built from the last sent entry, since the room may no longer be in the directory.
            RoomListEntry gone = s.entry;
            gone.removed = true;
            gone.properties.clear();
            changes.emplace_back(s.serial, std::move(gone));
        }
        // Replaced only after the removals are collected, as they come from the old snapshot.
        v.shown = std::move(now);
        if (changes.empty()) continue;
        std::sort(changes.begin(), changes.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<RoomListEntry> entries;
        entries.reserve(changes.size());
        for (auto& c : changes) entries.push_back(std::move(c.second));
        for (const Bytes& b : Lobby::pack(entries)) out.send(v.watchers, kReliableChannel, b);
    }
}

}  // namespace srv
