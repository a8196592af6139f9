/*
 * Appends fields to out_ in the byte layout ByteReader expects. A bad field lowers ok_ but is
 * still written, and nothing raises ok_ again, so encoding runs to the end and the caller must
 * test ok() before using the bytes. Composite writes go through the same primitives, and the range
 * checks share their valid_ functions with the reader.
 */
#include "protocol/byte_writer.h"

#include <cmath>
#include <cstring>

#include "protocol/checks.h"
#include "protocol/limits.h"

namespace eng::wire {

void ByteWriter::u16(uint16_t v) {
    out_.push_back(static_cast<uint8_t>(v));
    out_.push_back(static_cast<uint8_t>(v >> 8));
}

void ByteWriter::u32(uint32_t v) {
    // Least significant byte first: 0x12345678 goes out as 78 56 34 12.
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void ByteWriter::f32(float v) {
    if (!std::isfinite(v)) ok_ = false;
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
}

void ByteWriter::time(double v) {
    if (!valid_time(v)) ok_ = false;
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    // The low word goes first, as ByteReader::time reads it: 1.0 has the bits 0x3FF0000000000000,
    // so its last two bytes are F0 3F.
    u32(static_cast<uint32_t>(bits));
    u32(static_cast<uint32_t>(bits >> 32));
}

void ByteWriter::actor(int32_t v) {
    if (v < 0 || v > kMaxActor) ok_ = false;
    i32(v);
}

void ByteWriter::view(int32_t v) {
    if (v < 0) ok_ = false;
    i32(v);
}

void ByteWriter::raw_text(const std::string& s) {
    // The size is cut to one byte: 300 would be written as 44 with all 300 bytes after it. That is
    // why name() and text() refuse more than 255 bytes even when max allows them.
    u8(static_cast<uint8_t>(s.size()));
    out_.insert(out_.end(), s.begin(), s.end());
}

void ByteWriter::name(const std::string& s, size_t max) {
    if (!valid_name(s, max) || s.size() > 255) ok_ = false;
    raw_text(s);
}

void ByteWriter::text(const std::string& s, size_t max) {
    if (!valid_text(s, max) || s.size() > 255) ok_ = false;
    raw_text(s);
}

void ByteWriter::vec3(const Vec3f& v) {
    if (!valid_value(Value{v})) ok_ = false;
    f32(v.x);
    f32(v.y);
    f32(v.z);
}

void ByteWriter::quat(const Quatf& q) {
    if (!valid_value(Value{q})) ok_ = false;
    f32(q.x);
    f32(q.y);
    f32(q.z);
    f32(q.w);
}

void ByteWriter::value(const Value& v) {
    // The variant's index is the wire tag, and the reader casts that tag to ValueType, so the
    // alternatives of Value and the enumerators must keep the same order.
    u8(static_cast<uint8_t>(v.index()));
    switch (type_of(v)) {
        case ValueType::Nil:
            break;
        case ValueType::Int:
            i32(std::get<int32_t>(v));
            break;
        case ValueType::Float:
            f32(std::get<float>(v));
            break;
        case ValueType::Bool:
            boolean(std::get<bool>(v));
            break;
        case ValueType::String:
            text(std::get<std::string>(v), kMaxStringBytes);
            break;
        case ValueType::Player:
            actor(std::get<PlayerRef>(v).actor);
            break;
        case ValueType::Vector:
            vec3(std::get<Vec3f>(v));
            break;
        case ValueType::Rotation:
            quat(std::get<Quatf>(v));
            break;
    }
}

void ByteWriter::count(size_t n, size_t max) {
    // max may exceed what the one-byte count can hold, so 255 is tested as well.
    if (n > max || n > 255) ok_ = false;
    u8(static_cast<uint8_t>(n));
}

void ByteWriter::values(const std::vector<Value>& list, size_t max) {
    count(list.size(), max);
    for (const Value& v : list) value(v);
}

void ByteWriter::props(const PropertyList& list, size_t max) {
    count(list.size(), max);
    for (size_t i = 0; i < list.size(); ++i) {
        const Property& p = list[i];
        name(p.key, kMaxKeyBytes);
        if (p.key.empty()) ok_ = false;
        // One key once: a change set naming a key twice has no single meaning.
        for (size_t j = 0; j < i; ++j)
            if (list[j].key == p.key) ok_ = false;
        value(p.value);
    }
}

void ByteWriter::names(const std::vector<std::string>& list, size_t max_count, size_t max_bytes) {
    count(list.size(), max_count);
    for (const std::string& s : list) name(s, max_bytes);
}

}  // namespace eng::wire
