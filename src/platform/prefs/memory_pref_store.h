// A store that lives in memory only: tests, and runs without a profile folder.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/prefs/pref_store.h"

namespace eng {

class MemoryPrefStore : public PrefStore {
  public:
    using Value = std::variant<int32_t, float, std::string>;

    int32_t get_int(std::string_view key, int32_t def = 0) const override;
    float get_float(std::string_view key, float def = 0) const override;
    std::string get_string(std::string_view key, std::string_view def = "") const override;
    void set_int(std::string_view key, int32_t v) override;
    void set_float(std::string_view key, float v) override;
    void set_string(std::string_view key, std::string_view v) override;
    bool has(std::string_view key) const override;
    PrefType type(std::string_view key) const override;
    void delete_key(std::string_view key) override;
    void delete_all() override;
    void flush() override {}

    // Every stored key and value, for inspection and for stores layered on this one.
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

  private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace eng
