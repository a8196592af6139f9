// One connection to the room service from a chosen loopback address, speaking the
// protocol by hand: what an attacker (or a probing player) needs and nothing more.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "protocol/codec.h"

struct _ENetHost;
struct _ENetPeer;

namespace hostile {

class WireClient {
  public:
    // `from`: the loopback address to send from (127.0.0.0/8).
    WireClient(const std::string& from, uint16_t port);
    ~WireClient();
    WireClient(const WireClient&) = delete;
    WireClient& operator=(const WireClient&) = delete;

    bool made() const { return peer_ != nullptr; }
    // Takes in what arrived (acknowledging it); `on` sees every decoded message.
    void service(const std::function<void(const eng::wire::ServerMessage&)>& on = {});
    // Sends now, without reading anything.
    void send(const eng::wire::Bytes& bytes, bool reliable = true, uint8_t channel = 0);
    void send_raw(const std::vector<uint8_t>& bytes);
    void hello(const std::string& nickname);

    bool connected = false;  // ENet's handshake done
    bool welcomed = false;
    bool closed = false;  // the server closed or dropped it
    uint32_t close_code = 0;
    uint64_t bytes_in = 0;

  private:
    _ENetHost* host_ = nullptr;
    _ENetPeer* peer_ = nullptr;
};

// A loopback address of the attack's pool: 127.0.(1 + n / 250).(1 + n % 250).
std::string pool_address(int n);

}  // namespace hostile
