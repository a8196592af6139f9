// The range rules of the wire format, shared by the encoder (which refuses to send
// what the other side would reject) and the decoder (which rejects it).
#pragma once

#include <cstddef>
#include <string_view>

#include "protocol/value.h"

namespace eng::wire {

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool valid_utf8(std::string_view s);
// A name (nickname, room, method, template, key): UTF-8, at most `max_bytes`, no
// control characters. Empty names are allowed; callers that need one check it.
bool valid_name(std::string_view s, size_t max_bytes);
// A free text value: UTF-8, at most `max_bytes`, no NUL.
bool valid_text(std::string_view s, size_t max_bytes);
// A finite float within the coordinate bound.
bool valid_coordinate(float v);
// A finite, non-negative time below the time bound.
bool valid_time(double t);
// A value as it may travel: finite floats, bounded strings, sane rotations.
bool valid_value(const Value& v);

}  // namespace eng::wire
