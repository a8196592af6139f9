// Remembered answers of dynamic_cast, per concrete type: the passes of a frame ask
// every component "are you a T?" many times, and a cast through the type tree each
// time was most of a frame's cost. Each concrete type gets a record; each type asked
// about gets a slot in it, holding "no" or "yes, at this offset".
#pragma once

#include <atomic>
#include <cstddef>
#include <typeinfo>

namespace eng::type_cache {

// Types asked about beyond this many are answered by a plain dynamic_cast.
inline constexpr std::size_t kSlots = 256;

// What one concrete type answered for each asked-about type.
struct Record {
    static constexpr unsigned char kUnknown = 0, kNo = 1, kYes = 2;
    std::atomic<unsigned char> state[kSlots] = {};
    std::ptrdiff_t offset[kSlots] = {};
};

// The record of a concrete type (made on first request, kept for the run).
Record* record_for(const std::type_info& concrete);
// A fresh slot number for a type asked about for the first time.
std::size_t new_slot();

template <class T>
std::size_t slot_of() {
    static const std::size_t slot = new_slot();
    return slot;
}

// `self` (whose concrete type's record is `rec`) as a T, or null.
template <class T, class Base>
T* cast(Base* self, Record* rec) {
    const std::size_t s = slot_of<T>();
    if (s >= kSlots) return dynamic_cast<T*>(self);
    unsigned char st = rec->state[s].load(std::memory_order_acquire);
    if (st == Record::kUnknown) {
        T* t = dynamic_cast<T*>(self);
        if (t) rec->offset[s] = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(self);
        rec->state[s].store(t ? Record::kYes : Record::kNo, std::memory_order_release);
        return t;
    }
    if (st == Record::kNo) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(self) + rec->offset[s]);
}

}  // namespace eng::type_cache
