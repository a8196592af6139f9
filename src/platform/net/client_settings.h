// How the multiplayer client reaches the service: the address, the game version,
// the embedded-server fallback and the reconnection policy.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/local_server.h"

namespace eng {

struct ClientSettings {
    std::string host = "127.0.0.1";
    uint16_t port = 7777;
    // Sent with the handshake: rooms of other versions are never met.
    std::string app_version = "1";
    // When the address is this machine's and nobody answers, serve rooms from an
    // in-process server on it (two games on one machine or a LAN play with no set-up).
    bool embedded_server = true;
    // How to start that server; without one the client only ever connects.
    LocalServerFactory local_server;
    // Seconds to wait for the service's welcome before giving up on an attempt.
    double connect_timeout = 1.0;
    // Try to reconnect by itself after a lost connection.
    bool reconnect = true;
    // Send ticks a second: what the game queues between two ticks (calls, poses, requests)
    // leaves together in one flush, and what arrived is taken in on the tick, so the
    // acknowledgements ride along. 0: every frame.
    double send_rate = 20;
    // Seconds between clock pings once the first few samples are in.
    double ping_interval = 1.0;
    // Messages held while the queue is paused before the client gives up the connection.
    size_t max_held_messages = 50000;
};

// Reads "HOST:PORT", "HOST" (keeps the port) or ":PORT" (keeps the host); false
// (nothing changed) when the text is not an address.
bool parse_server_address(std::string_view text, std::string* host, uint16_t* port);

}  // namespace eng
