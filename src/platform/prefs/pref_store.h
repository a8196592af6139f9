// The persistent key/value store the game keeps everything in. Keys are typed
// (32-bit int, 32-bit float, string); a missing key, or a key stored with another
// type, reads as the caller's default. Writes are visible to reads at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// The type a key is stored with.
enum class PrefType { None, Int, Float, String };

class PrefStore {
  public:
    virtual ~PrefStore() = default;

    virtual int32_t get_int(std::string_view key, int32_t def = 0) const = 0;
    virtual float get_float(std::string_view key, float def = 0) const = 0;
    virtual std::string get_string(std::string_view key, std::string_view def = "") const = 0;
    virtual void set_int(std::string_view key, int32_t v) = 0;
    virtual void set_float(std::string_view key, float v) = 0;
    virtual void set_string(std::string_view key, std::string_view v) = 0;
    // Whether the key exists with any type.
    virtual bool has(std::string_view key) const = 0;
    // The type the key is stored with (None when missing).
    virtual PrefType type(std::string_view key) const = 0;
    virtual void delete_key(std::string_view key) = 0;
    virtual void delete_all() = 0;
    // Makes every write so far durable (a no-op for stores without a file).
    virtual void flush() = 0;
};

// The store of this run: the services record's (platform/core/services.h), an
// in-memory one when the record has none.
PrefStore& prefs();
// Puts `store` in the services record, the other services kept (not owned;
// nullptr restores the in-memory default).
void set_prefs(PrefStore* store);

}  // namespace eng
