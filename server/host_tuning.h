// What a room server's owner may add to its ENet host at fixed points of the host's
// life. The server itself uses ENet as it comes; kite-server plugs in the speed-ups
// that reach under ENet (server/speed/), the game's embedded server and most tests
// plug in nothing. Called on the server's loop thread only.
#pragma once

#include <cstdint>

struct _ENetHost;
struct _ENetAddress;

namespace srv {

class ServerLog;

class HostTuning {
  public:
    virtual ~HostTuning() = default;

    // The host is made and set up (limits, buffer sizes), before any traffic.
    virtual void host_opened(_ENetHost& host) = 0;
    // ENet has flushed a pass's writes: whatever this layer still holds goes out now.
    virtual void pass_flushed(_ENetHost& host) = 0;
    // The pass is over; `now` is the server's clock in seconds.
    virtual void pass_ended(_ENetHost& host, double now) = 0;
    // The host is about to be destroyed: everything must be as ENet made it.
    virtual void host_closing(_ENetHost& host) = 0;

    // When the first datagram this pass read from `from` reached the socket, as
    // CLOCK_REALTIME nanoseconds; 0 when this layer does not know.
    virtual int64_t arrival_ns(const _ENetAddress& from) const = 0;
    // Adds this layer's own lines to a traffic summary covering `span` seconds.
    virtual void report(ServerLog& log, double span) = 0;
};

}  // namespace srv
