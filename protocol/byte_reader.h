// Reads a message's fields in wire order and rejects anything out of range: short
// input, over-long or malformed text, non-finite floats, unknown tags, counts past
// their bound. After the first failure every read yields a zero value and ok() is
// false; error() says what failed and where, for the log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "protocol/value.h"

namespace eng::wire {

class ByteReader {
  public:
    explicit ByteReader(std::span<const uint8_t> in) : in_(in) {}

    // Whether every field read so far was well-formed.
    bool ok() const { return ok_; }
    // What failed first, with its byte offset ("" while ok).
    const std::string& error() const { return error_; }
    // Whether every byte has been consumed (trailing bytes are an error).
    bool at_end() const { return pos_ == in_.size(); }
    // Marks the input bad (for checks of whole records).
    void fail(const char* what);

    void u8(uint8_t& v);
    void u16(uint16_t& v);
    void u32(uint32_t& v);
    void i32(int32_t& v);
    void f32(float& v);
    void time(double& v);
    void boolean(bool& v);
    void actor(int32_t& v);
    void view(int32_t& v);
    template <class E>
    void enumeration(E& v, E last) {
        uint8_t raw = 0;
        u8(raw);
        if (raw > static_cast<uint8_t>(last)) {
            fail("enum out of range");
            raw = 0;
        }
        v = static_cast<E>(raw);
    }
    void name(std::string& s, size_t max);
    void text(std::string& s, size_t max);
    void vec3(Vec3f& v);
    void quat(Quatf& q);
    void value(Value& v);
    void values(std::vector<Value>& list, size_t max);
    void props(PropertyList& list, size_t max);
    void names(std::vector<std::string>& list, size_t max_count, size_t max_bytes);
    template <class T>
    void list(std::vector<T>& items, size_t max) {
        const size_t n = count(max);
        items.clear();
        items.resize(n);
        for (T& t : items) {
            if (!ok_) break;
            T::fields(*this, t);
        }
    }
    template <class T>
    void record(T& t) {
        T::fields(*this, t);
    }

  private:
    bool need(size_t n);
    size_t count(size_t max);
    void raw_text(std::string& s);

    std::span<const uint8_t> in_;
    size_t pos_ = 0;
    bool ok_ = true;
    std::string error_;
};

}  // namespace eng::wire
