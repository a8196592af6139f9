// The service's way out: sending bytes to sessions and closing them. RoomServer
// implements it over ENet; tests and the fuzzer implement it in memory.
#pragma once

#include <cstdint>
#include <span>

#include "protocol/codec.h"
#include "protocol/messages.h"

namespace srv {

// A connection, numbered by the transport; never reused while the server runs.
using SessionId = uint32_t;

class Outbox {
  public:
    virtual ~Outbox() = default;
    // Sends the same bytes to every session in `to` on `channel`.
    virtual void send(std::span<const SessionId> to, uint8_t channel,
                      const eng::wire::Bytes& bytes) = 0;
    // Closes a session after what was already sent to it has gone out.
    virtual void close(SessionId id, eng::wire::ErrorCode reason) = 0;

    // Sends to one session.
    void send_to(SessionId to, uint8_t channel, const eng::wire::Bytes& bytes) {
        send(std::span<const SessionId>(&to, 1), channel, bytes);
    }
};

}  // namespace srv
