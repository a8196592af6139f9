// A stand-in for one loop of the room service, on an ephemeral loopback port: it
// welcomes every hello and answers requests the way a test tells it to (a hand-over
// elsewhere, a room joined, a refused ticket...). It records what each connection said,
// in order, and is serviced by the test's own pump, so nothing runs behind its back.
#pragma once

#include <enet/enet.h>

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "protocol/codec.h"
#include "protocol/messages.h"

namespace nettest {

class FakeLoop {
  public:
    using Answer = std::function<void(FakeLoop&, ENetPeer*, const eng::wire::ClientMessage&)>;

    explicit FakeLoop(double server_time = 100) : server_time_(server_time) {
        ENetAddress local{};
        enet_address_set_host(&local, "127.0.0.1");
        local.port = 0;
        host_ = enet_host_create(&local, 8, eng::wire::kChannelCount, 0, 0);
        if (!host_) return;
        ENetAddress bound{};
        enet_socket_get_address(host_->socket, &bound);
        port_ = bound.port;
    }
    ~FakeLoop() {
        if (host_) enet_host_destroy(host_);
    }
    FakeLoop(const FakeLoop&) = delete;
    FakeLoop& operator=(const FakeLoop&) = delete;

    uint16_t port() const { return port_; }

    // Takes in what arrived: hellos are welcomed (unless `welcome` is off), anything
    // else goes to `answer`. A mute loop does not even look at its socket.
    void service() {
        if (!host_ || mute) return;
        ENetEvent ev;
        while (enet_host_service(host_, &ev, 0) > 0) {
            if (ev.type == ENET_EVENT_TYPE_CONNECT) {
                ++connects;
                last_peer = ev.peer;
            } else if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
                said.push_back(ev.data == eng::wire::kGoodbyeCode ? "goodbye" : "gone");
            } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
                auto m = eng::wire::decode_client_message(
                    std::span<const uint8_t>(ev.packet->data, ev.packet->dataLength));
                enet_packet_destroy(ev.packet);
                if (m) take(ev.peer, *m);
            }
        }
        enet_host_flush(host_);
    }

    template <class M>
    void send(ENetPeer* to, const M& m) {
        const eng::wire::Bytes b = eng::wire::encode(m);
        enet_peer_send(to, eng::wire::kReliableChannel,
                       enet_packet_create(b.data(), b.size(), ENET_PACKET_FLAG_RELIABLE));
    }
    // Closes a connection the way a dying link does: no goodbye code.
    void cut(ENetPeer* peer) { enet_peer_disconnect(peer, 0); }

    // What the connections said, in order: "Hello:<nickname>/<version>", "ClaimTicket:<t>",
    // "SetNickname:<n>", "Rejoin:<room>", other requests by name, "goodbye", "gone".
    std::vector<std::string> said;
    int connects = 0;
    ENetPeer* last_peer = nullptr;
    bool welcome = true;
    bool mute = false;
    Answer answer;

    bool heard(const std::string& what) const {
        for (const std::string& s : said)
            if (s == what) return true;
        return false;
    }

  private:
    void take(ENetPeer* from, const eng::wire::ClientMessage& m) {
        using namespace eng::wire;
        if (auto* h = std::get_if<Hello>(&m)) {
            said.push_back("Hello:" + h->nickname + "/" + h->app_version);
            if (welcome) send(from, Welcome{kProtocolVersion, 1, server_time_, h->nickname});
            return;
        }
        if (std::holds_alternative<Ping>(m)) return;
        if (auto* c = std::get_if<ClaimTicket>(&m)) {
            said.push_back("ClaimTicket:" + c->ticket);
        } else if (auto* n = std::get_if<SetNickname>(&m)) {
            said.push_back("SetNickname:" + n->nickname);
        } else if (auto* r = std::get_if<Rejoin>(&m)) {
            said.push_back("Rejoin:" + r->room);
        } else {
            said.push_back(std::string(std::visit(
                [](const auto& x) { return op_name(std::decay_t<decltype(x)>::kOp); }, m)));
        }
        if (answer) answer(*this, from, m);
    }

    ENetHost* host_ = nullptr;
    uint16_t port_ = 0;
    double server_time_;
};

}  // namespace nettest
