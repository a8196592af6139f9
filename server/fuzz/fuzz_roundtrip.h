// The check both message fuzzers make: decoding never crashes, and whatever decodes
// encodes back to exactly the same bytes (one meaning per message).
#pragma once

#include <algorithm>
#include <cstdlib>
#include <span>

#include "protocol/codec.h"

namespace srv::fuzz {

template <class Decode, class Encode>
int roundtrip(const uint8_t* data, size_t size, Decode decode, Encode encode) {
    auto m = decode(std::span<const uint8_t>(data, size), nullptr);
    if (!m) return 0;
    const eng::wire::Bytes again = encode(*m);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
    return 0;
}

}  // namespace srv::fuzz
