// Writes a message's fields in wire order (little-endian, length-prefixed text). It
// checks every field against the same rules the reader applies, so an encoder never
// produces what the other side would reject; ok() turns false at the first bad field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/value.h"

namespace eng::wire {

class ByteWriter {
  public:
    // Room for a typical call or pose at once: grown a byte at a time, a message
    // cost half a dozen allocations on its way out.
    ByteWriter() { out_.reserve(64); }

    // Whether every field written so far was in range.
    bool ok() const { return ok_; }
    // The bytes written.
    const std::vector<uint8_t>& bytes() const { return out_; }
    std::vector<uint8_t> take() { return std::move(out_); }
    // Marks the message bad (for checks of whole records).
    void fail(const char*) { ok_ = false; }

    void u8(uint8_t v) { out_.push_back(v); }
    void u16(uint16_t v);
    void u32(uint32_t v);
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    // A finite float.
    void f32(float v);
    // A point in time, seconds.
    void time(double v);
    void boolean(bool v) { u8(v ? 1 : 0); }
    // An actor number (0 = nobody).
    void actor(int32_t v);
    // A view id (0 = none).
    void view(int32_t v);
    // An enum value no greater than `last`.
    template <class E>
    void enumeration(E v, E last) {
        if (static_cast<uint8_t>(v) > static_cast<uint8_t>(last)) ok_ = false;
        u8(static_cast<uint8_t>(v));
    }
    // A name: no control characters, at most `max` bytes.
    void name(const std::string& s, size_t max);
    // A free text, at most `max` bytes.
    void text(const std::string& s, size_t max);
    void vec3(const Vec3f& v);
    void quat(const Quatf& q);
    void value(const Value& v);
    // A list of values (remote-call arguments), at most `max`.
    void values(const std::vector<Value>& list, size_t max);
    // A property table or change set, at most `max` entries.
    void props(const PropertyList& list, size_t max);
    // A list of names, at most `max_count` of at most `max_bytes` each.
    void names(const std::vector<std::string>& list, size_t max_count, size_t max_bytes);
    // A list of records that declare their own fields.
    template <class T>
    void list(const std::vector<T>& items, size_t max) {
        count(items.size(), max);
        for (const T& t : items) T::fields(*this, t);
    }
    // A nested record.
    template <class T>
    void record(const T& t) {
        T::fields(*this, t);
    }

  private:
    void count(size_t n, size_t max);
    void raw_text(const std::string& s);

    std::vector<uint8_t> out_;
    bool ok_ = true;
};

}  // namespace eng::wire
