/*
 * Runs one ENet client connection by polling: the constructor only sends the connect request, and
 * the handshake, incoming messages and disconnects take effect inside service(). hello() must wait
 * until service() has set `connected`, since earlier sends are dropped.
 */
#include "wire_client.h"

#include <enet/enet.h>

namespace hostile {

std::string pool_address(int n) {
    return "127.0." + std::to_string(1 + n / 250) + "." + std::to_string(1 + n % 250);
}

WireClient::WireClient(const std::string& from, uint16_t port) {
    ENetAddress local{};
    // Each early return leaves peer_ null, which made() reports as false.
    if (enet_address_set_host(&local, from.c_str()) != 0) return;
    local.port = 0;
    host_ = enet_host_create(&local, 1, eng::wire::kChannelCount, 0, 0);
    if (!host_) return;
    ENetAddress server{};
    enet_address_set_host(&server, "127.0.0.1");
    server.port = port;
    peer_ = enet_host_connect(host_, &server, eng::wire::kChannelCount, 0);
    enet_host_flush(host_);
}

WireClient::~WireClient() {
    // Destroying the host sends no disconnect, so the server has to notice the silence itself.
    if (host_) enet_host_destroy(host_);
}

void WireClient::service(const std::function<void(const eng::wire::ServerMessage&)>& on) {
    if (!host_) return;
    ENetEvent ev;
    while (enet_host_service(host_, &ev, 0) > 0) {
        switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT:
                connected = true;
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                closed = true;
                close_code = ev.data;
                break;
            case ENET_EVENT_TYPE_RECEIVE: {
                bytes_in += ev.packet->dataLength;
                auto m = eng::wire::decode_server_message(
                    std::span<const uint8_t>(ev.packet->data, ev.packet->dataLength));
                if (m && std::holds_alternative<eng::wire::Welcome>(*m)) welcomed = true;
                if (m && on) on(*m);
                enet_packet_destroy(ev.packet);
                break;
            }
            default:
                break;
        }
    }
}

void WireClient::send(const eng::wire::Bytes& bytes, bool reliable, uint8_t channel) {
    // peer_ stays set after a disconnect, so `closed` is what stops later sends.
    if (!peer_ || closed) return;
    ENetPacket* p =
        enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // ENet takes ownership only of a packet it accepts; a refused one must be freed here.
    if (enet_peer_send(peer_, channel, p) != 0) enet_packet_destroy(p);
    enet_host_flush(host_);
}

void WireClient::send_raw(const std::vector<uint8_t>& bytes) {
    send(bytes, true, 0);
}

void WireClient::hello(const std::string& nickname) {
    send(eng::wire::encode(eng::wire::Hello{eng::wire::kProtocolVersion, "1", nickname}));
}

}  // namespace hostile
