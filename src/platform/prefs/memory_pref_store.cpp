/*
 * Holds preferences in an ordered map of variants, where a write replaces value and type together
 * and the typed reads share one lookup that falls back to the caller's default.
 */
#include "platform/prefs/memory_pref_store.h"

namespace eng {

namespace {
// Null both for a missing key and for one held with another type: an int 5 read through get_float
// gives the default, with no conversion.
template <class T, class Map>
const T* lookup(const Map& m, std::string_view key) {
    auto it = m.find(key);
    if (it == m.end()) return nullptr;
    return std::get_if<T>(&it->second);
}
}  // namespace

int32_t MemoryPrefStore::get_int(std::string_view key, int32_t def) const {
    const int32_t* v = lookup<int32_t>(values_, key);
    return v ? *v : def;
}

float MemoryPrefStore::get_float(std::string_view key, float def) const {
    const float* v = lookup<float>(values_, key);
    return v ? *v : def;
}

std::string MemoryPrefStore::get_string(std::string_view key, std::string_view def) const {
    const std::string* v = lookup<std::string>(values_, key);
    return v ? *v : std::string(def);
}

void MemoryPrefStore::set_int(std::string_view key, int32_t v) {
    // Replaces the whole variant, so a key last written as a float becomes an int.
    values_.insert_or_assign(std::string(key), v);
}
void MemoryPrefStore::set_float(std::string_view key, float v) {
    values_.insert_or_assign(std::string(key), v);
}
void MemoryPrefStore::set_string(std::string_view key, std::string_view v) {
    values_.insert_or_assign(std::string(key), std::string(v));
}

bool MemoryPrefStore::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

PrefType MemoryPrefStore::type(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return PrefType::None;
    // The cases follow the order of the alternatives in Value; reordering that variant without
    // changing them would report wrong types.
    switch (it->second.index()) {
        case 0:
            return PrefType::Int;
        case 1:
            return PrefType::Float;
        default:
            return PrefType::String;
    }
}

void MemoryPrefStore::delete_key(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryPrefStore::delete_all() {
    values_.clear();
}

}  // namespace eng
