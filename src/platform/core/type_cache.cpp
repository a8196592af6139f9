/*
 * Supplies cast() with one lasting Record per concrete type and a distinct slot number per
 * asked-about type.
 */
#include "platform/core/type_cache.h"

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace eng::type_cache {

namespace {
std::mutex g_mutex;
std::atomic<std::size_t> g_next_slot{0};
}  // namespace

Record* record_for(const std::type_info& concrete) {
    static std::unordered_map<std::type_index, std::unique_ptr<Record>> records;
    std::lock_guard<std::mutex> lock(g_mutex);
    auto& r = records[std::type_index(concrete)];
    // Held by pointer, so addresses already handed out survive a rehash of the map.
    if (!r) r = std::make_unique<Record>();
    return r.get();
}

std::size_t new_slot() {
    return g_next_slot.fetch_add(1);
}

}  // namespace eng::type_cache
