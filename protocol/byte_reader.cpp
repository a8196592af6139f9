/*
 * Decodes message fields from a byte span through one cursor, pos_, least significant byte first.
 * The reads rest on need(), which guards the input, and fail(), which latches the first error.
 * After that need() refuses everything and the cursor stays put, so a caller can read a whole
 * record and test ok() once at the end. Leftover bytes raise no error here; a caller learns of
 * them from at_end().
 */
#include "protocol/byte_reader.h"

#include <cmath>
#include <cstring>

#include "protocol/checks.h"
#include "protocol/limits.h"

namespace eng::wire {

// Only the first call has an effect. The offset is where the cursor stands: a truncated u32
// reports its first byte, but range checks run after the read, so a bad bool at byte 0 is reported
// at byte 1.
void ByteReader::fail(const char* what) {
    if (!ok_) return;
    ok_ = false;
    error_ = std::string(what) + " at byte " + std::to_string(pos_);
}

bool ByteReader::need(size_t n) {
    if (!ok_) return false;
    // pos_ moves only after a successful need(), so it never passes the size and this subtraction
    // cannot wrap.
    if (in_.size() - pos_ < n) {
        fail("truncated");
        return false;
    }
    return true;
}

void ByteReader::u8(uint8_t& v) {
    v = 0;
    if (!need(1)) return;
    v = in_[pos_++];
}

void ByteReader::u16(uint16_t& v) {
    v = 0;
    if (!need(2)) return;
    v = static_cast<uint16_t>(in_[pos_] | (in_[pos_ + 1] << 8));
    pos_ += 2;
}

void ByteReader::u32(uint32_t& v) {
    v = 0;
    if (!need(4)) return;
    // The cast comes before the shift because a byte promoted to int and shifted by 24 could reach
    // the sign bit.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in_[pos_ + i]) << (8 * i);
    pos_ += 4;
}

void ByteReader::i32(int32_t& v) {
    uint32_t raw = 0;
    u32(raw);
    v = static_cast<int32_t>(raw);
}

void ByteReader::f32(float& v) {
    uint32_t bits = 0;
    u32(bits);
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) {
        fail("non-finite float");
        v = 0;
    }
}

void ByteReader::time(double& v) {
    uint32_t lo = 0, hi = 0;
    u32(lo);
    u32(hi);
    const uint64_t bits = (static_cast<uint64_t>(hi) << 32) | lo;
    std::memcpy(&v, &bits, sizeof v);
    if (!valid_time(v)) {
        fail("time out of range");
        v = 0;
    }
}

void ByteReader::boolean(bool& v) {
    uint8_t raw = 0;
    u8(raw);
    if (raw > 1) fail("bool out of range");
    v = raw == 1;
}

void ByteReader::actor(int32_t& v) {
    i32(v);
    if (v < 0 || v > kMaxActor) {
        fail("actor out of range");
        v = 0;
    }
}

void ByteReader::view(int32_t& v) {
    i32(v);
    if (v < 0) {
        fail("view id out of range");
        v = 0;
    }
}

void ByteReader::raw_text(std::string& s) {
    s.clear();
    uint8_t n = 0;
    u8(n);
    // If the length byte itself was missing, n is 0 and need(0) still returns false, because ok_
    // is already down.
    if (!need(n)) return;
    s.assign(reinterpret_cast<const char*>(in_.data() + pos_), n);
    pos_ += n;
}

void ByteReader::name(std::string& s, size_t max) {
    raw_text(s);
    if (ok_ && !valid_name(s, max)) {
        fail("bad name");
        s.clear();
    }
}

void ByteReader::text(std::string& s, size_t max) {
    raw_text(s);
    if (ok_ && !valid_text(s, max)) {
        fail("bad text");
        s.clear();
    }
}

void ByteReader::vec3(Vec3f& v) {
    f32(v.x);
    f32(v.y);
    f32(v.z);
    if (ok_ && !valid_value(Value{v})) fail("coordinate out of range");
}

void ByteReader::quat(Quatf& q) {
    f32(q.x);
    f32(q.y);
    f32(q.z);
    f32(q.w);
    if (ok_ && !valid_value(Value{q})) fail("not a rotation");
}

void ByteReader::value(Value& v) {
    ValueType t = ValueType::Nil;
    // A tag past Rotation fails the reader, and whichever case the switch then takes consumes no
    // further bytes.
    enumeration(t, ValueType::Rotation);
    switch (t) {
        case ValueType::Nil:
            v = Nil{};
            break;
        case ValueType::Int: {
            int32_t i = 0;
            i32(i);
            v = i;
            break;
        }
        case ValueType::Float: {
            float f = 0;
            f32(f);
            v = f;
            break;
        }
        case ValueType::Bool: {
            bool b = false;
            boolean(b);
            v = b;
            break;
        }
        case ValueType::String: {
            std::string s;
            text(s, kMaxStringBytes);
            v = std::move(s);
            break;
        }
        case ValueType::Player: {
            PlayerRef p;
            actor(p.actor);
            v = p;
            break;
        }
        case ValueType::Vector: {
            Vec3f x;
            vec3(x);
            v = x;
            break;
        }
        case ValueType::Rotation: {
            Quatf q;
            quat(q);
            v = q;
            break;
        }
    }
}

// The count is a single byte, so a list holds at most 255 entries even if max is larger. Returning
// 0 for a bad count keeps callers from looping, and list() from resizing, on a refused number.
size_t ByteReader::count(size_t max) {
    uint8_t n = 0;
    u8(n);
    if (n > max) {
        fail("count past its bound");
        return 0;
    }
    return n;
}

void ByteReader::values(std::vector<Value>& list, size_t max) {
    const size_t n = count(max);
    list.clear();
    // An element that fails part-way stays in the list: with a count of 3 and the second one cut
    // short, two remain. The contents count only while ok() holds.
    for (size_t i = 0; i < n && ok_; ++i) {
        list.emplace_back();
        value(list.back());
    }
}

void ByteReader::props(PropertyList& list, size_t max) {
    const size_t n = count(max);
    list.clear();
    for (size_t i = 0; i < n && ok_; ++i) {
        Property p;
        name(p.key, kMaxKeyBytes);
        if (ok_ && p.key.empty()) fail("empty property key");
        // This runs before p is appended, so a key is compared with earlier entries and not with
        // itself.
        if (ok_ && find_property(list, p.key)) fail("duplicate property key");
        value(p.value);
        list.push_back(std::move(p));
    }
}

void ByteReader::names(std::vector<std::string>& list, size_t max_count, size_t max_bytes) {
    const size_t n = count(max_count);
    list.clear();
    for (size_t i = 0; i < n && ok_; ++i) {
        list.emplace_back();
        name(list.back(), max_bytes);
    }
}

}  // namespace eng::wire
