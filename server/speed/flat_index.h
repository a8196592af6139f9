// A map from 64-bit keys to small numbers for the server's per-pass bookkeeping (which
// client a datagram is for, when one arrived): open addressing in one array, emptied
// in constant time, so a pass of thousands of datagrams allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace srv {

class FlatIndex {
  public:
    // The value stored for `key`, or nullptr.
    int64_t* find(uint64_t key) {
        if (slots_.empty()) return nullptr;
        for (size_t i = home(key);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.generation != generation_) return nullptr;
            if (s.key == key) return &s.value;
        }
    }
    const int64_t* find(uint64_t key) const { return const_cast<FlatIndex*>(this)->find(key); }

    // Stores `value` for `key` unless it has one; returns the stored value.
    int64_t& emplace(uint64_t key, int64_t value) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        for (size_t i = home(key);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.generation != generation_) {
                s = {key, value, generation_};
                ++count_;
                return s.value;
            }
            if (s.key == key) return s.value;
        }
    }
    // Stores `value` for `key`, replacing any.
    void assign(uint64_t key, int64_t value) { emplace(key, value) = value; }

    // Forgets every key (the array is kept).
    void clear() {
        count_ = 0;
        if (++generation_ == 0) {
            // Once in four billion passes: old slots must not read as current.
            for (Slot& s : slots_) s.generation = 0;
            generation_ = 1;
        }
    }
    size_t size() const { return count_; }

  private:
    struct Slot {
        uint64_t key = 0;
        int64_t value = 0;
        uint32_t generation = 0;  // current only when equal to the map's
    };

    size_t home(uint64_t key) const {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        const uint32_t old_generation = generation_;
        slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        generation_ = 1;
        count_ = 0;
        for (const Slot& s : old)
            if (s.generation == old_generation) emplace(s.key, s.value);
    }

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
    uint32_t generation_ = 1;
};

}  // namespace srv
