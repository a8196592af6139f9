// kite-server's speed-ups under ENet, each of which an operator can switch off (to
// compare, or to rule one out when something misbehaves). They are options of
// kite-server alone: the game's embedded server runs plain ENet.
#pragma once

#include <string>

#include "server/server_config.h"

namespace srv {

struct SpeedConfig {
    // Whether the server's socket reads and writes datagrams in batches (recvmmsg and
    // sendmmsg under ENet, a datagram per peer per pass) instead of one call each.
    bool batch_io = true;
    // How long a datagram of nothing but acknowledgements may wait for other traffic
    // to the same client, microseconds (batched I/O only): a client's calls are
    // acknowledged in its partner's next relay instead of a datagram of their own. It
    // only delays when the client may resend a lost call, never a relay. Off by
    // default: a held acknowledgement reads as round-trip time, and the players' ping
    // would show it.
    int ack_delay_us = 0;
    // Whether ENet's allocations come from recycled blocks (block_pool.h).
    bool block_pool = true;
    // Whether ENet is shown only the peer slots in use and a band of free ones
    // (peer_slot_fit.h).
    bool fit_slots = true;
};

// The flags and config keys setting `config`, which must outlive the options.
ExtraOptions speed_options(SpeedConfig& config);
// One line for the log: which speed-ups are on.
std::string speed_summary(const SpeedConfig& config);

}  // namespace srv
