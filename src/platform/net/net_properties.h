// A table of custom properties (of a room or a player), or a change set for one.
// Keys keep the order they were first set in. In a change set, a `None` value
// removes the key.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/rpc_arg.h"

namespace eng {

class NetProperties {
  public:
    using Entry = std::pair<std::string, RpcArg>;

    NetProperties() = default;
    NetProperties(std::initializer_list<Entry> entries);

    // Sets a key (a None value is kept as a removal marker, for change sets).
    void set(std::string key, RpcArg value);
    // Sets a key from a plain value (int, float, bool, string, player, vector, rotation).
    template <class T>
    void set(std::string key, T value) {
        set(std::move(key), RpcArg::of(value));
    }
    // Drops a key from this table.
    void erase(std::string_view key);
    // Applies a change set: None removes a key, anything else sets it.
    void merge(const NetProperties& changes);

    // The value of `key`, or nullptr.
    const RpcArg* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    // Typed reads: the caller's default when the key is absent or of another type.
    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0) const;
    bool get_bool(std::string_view key, bool fallback = false) const;
    std::string get_string(std::string_view key, std::string fallback = {}) const;

    const std::vector<Entry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool operator==(const NetProperties& o) const { return entries_ == o.entries_; }

  private:
    std::vector<Entry> entries_;
};

}  // namespace eng
