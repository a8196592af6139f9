// Turning messages into bytes and back. encode() refuses (returns no bytes) rather
// than produce what the other side would reject; the decoders accept exactly the
// encoder's output: a known op, every field in range, nothing left over.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "protocol/byte_writer.h"
#include "protocol/messages.h"

namespace eng::wire {

using Bytes = std::vector<uint8_t>;

// The encoded message, or empty when a field is out of range or it is too long.
template <class M>
Bytes encode(const M& m) {
    ByteWriter w;
    w.u8(static_cast<uint8_t>(M::kOp));
    M::fields(w, m);
    const size_t limit = is_client_op(static_cast<uint8_t>(M::kOp)) ? kMaxClientMessageBytes
                                                                    : kMaxServerMessageBytes;
    if (!w.ok() || w.bytes().size() > limit) return {};
    return w.take();
}

// Encodes whichever message the variant holds.
Bytes encode_client(const ClientMessage& m);
Bytes encode_server(const ServerMessage& m);

// A client request, or nothing when the bytes are not one; `error` (optional) says why.
std::optional<ClientMessage> decode_client_message(std::span<const uint8_t> bytes,
                                                   std::string* error = nullptr);
// A server message, or nothing when the bytes are not one.
std::optional<ServerMessage> decode_server_message(std::span<const uint8_t> bytes,
                                                   std::string* error = nullptr);

}  // namespace eng::wire
