/*
 * Keeps the entries in a flat vector searched from the front. Entries are added through set()
 * alone, so keys stay unique and find() can stop at its first match; the typed reads build on
 * find().
 */
#include "platform/net/net_properties.h"

#include <algorithm>

namespace eng {

NetProperties::NetProperties(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) set(e.first, e.second);
}

void NetProperties::set(std::string key, RpcArg value) {
    for (Entry& e : entries_) {
        if (e.first == key) {
            // Replaced in place, so the key keeps its position, which operator== compares too.
            e.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

void NetProperties::erase(std::string_view key) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return e.first == key; }),
                   entries_.end());
}

// A None for an absent key does nothing. Example: {a: 1, b: 2} merged with {a: None, c: 3} gives
// {b: 2, c: 3}.
void NetProperties::merge(const NetProperties& changes) {
    for (const Entry& c : changes.entries_) {
        if (c.second.type == RpcArg::Type::None) {
            erase(c.first);
        } else {
            set(c.first, c.second);
        }
    }
}

// The pointer leads into entries_, so a later set() or erase() can invalidate it.
const RpcArg* NetProperties::find(std::string_view key) const {
    for (const Entry& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

int NetProperties::get_int(std::string_view key, int fallback) const {
    const RpcArg* a = find(key);
    return a && a->type == RpcArg::Type::Int ? a->i : fallback;
}

float NetProperties::get_float(std::string_view key, float fallback) const {
    const RpcArg* a = find(key);
    // Nothing is converted: a key holding an Int yields the fallback here.
    return a && a->type == RpcArg::Type::Float ? a->f : fallback;
}

bool NetProperties::get_bool(std::string_view key, bool fallback) const {
    const RpcArg* a = find(key);
    return a && a->type == RpcArg::Type::Bool ? a->b : fallback;
}

std::string NetProperties::get_string(std::string_view key, std::string fallback) const {
    const RpcArg* a = find(key);
    return a && a->type == RpcArg::Type::String ? a->s : fallback;
}

}  // namespace eng
