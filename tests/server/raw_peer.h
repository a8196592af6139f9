// A bare ENet connection to the test server that sends whatever it is told to, from
// any loopback address, and services its host only when asked.
#pragma once

#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nettest {

class RawPeer {
  public:
    explicit RawPeer(uint16_t port, const std::string& from = "127.0.0.1") {
        ENetAddress local{};
        enet_address_set_host(&local, from.c_str());
        local.port = 0;
        host_ = enet_host_create(&local, 1, 2, 0, 0);
        ENetAddress addr{};
        enet_address_set_host(&addr, "127.0.0.1");
        addr.port = port;
        peer_ = host_ ? enet_host_connect(host_, &addr, 2, 0) : nullptr;
        if (host_) enet_host_flush(host_);
    }
    ~RawPeer() {
        if (host_) enet_host_destroy(host_);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    // Waits for the transport connection; false on timeout.
    bool wait_connected(double seconds = 8) { return wait_for(ENET_EVENT_TYPE_CONNECT, seconds); }
    // Waits for the server to close the connection; the close code is kept.
    bool wait_closed(double seconds = 8) { return wait_for(ENET_EVENT_TYPE_DISCONNECT, seconds); }
    // Services the connection for a while, keeping what arrives.
    void service_for(double seconds) { wait_for(static_cast<ENetEventType>(-1), seconds); }
    // Services the connection until `done` holds; false when the deadline passed first.
    bool service_until(const std::function<bool()>& done, double seconds = 8) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            service_for(0.005);
            if (done()) return true;
        }
        return false;
    }
    void send(const std::vector<uint8_t>& bytes, uint8_t channel = 0) {
        ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        enet_peer_send(peer_, channel, p);
        enet_host_flush(host_);
    }
    bool made() const { return peer_ != nullptr; }
    uint32_t close_code = 0;
    std::vector<std::vector<uint8_t>> received;

  private:
    bool wait_for(ENetEventType type, double seconds) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        ENetEvent ev;
        while (std::chrono::steady_clock::now() < until) {
            while (enet_host_service(host_, &ev, 5) > 0) {
                if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                    received.emplace_back(ev.packet->data, ev.packet->data + ev.packet->dataLength);
                    enet_packet_destroy(ev.packet);
                }
                if (ev.type == ENET_EVENT_TYPE_DISCONNECT) close_code = ev.data;
                if (ev.type == type) {
                    // What this service owes the server (the acknowledgement that ends
                    // the handshake) goes now, not at the next service.
                    enet_host_flush(host_);
                    return true;
                }
            }
        }
        return false;
    }
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
};

}  // namespace nettest
