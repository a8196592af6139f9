// The room client's move to another loop of the service: the service answers a request
// it does not serve with a hand-over (where to go and a one-time ticket); the client
// says goodbye, connects there, says hello as before and presents the ticket, which the
// new end turns back into the request. The game sees none of it: no disconnect, no
// connect, only the answer to what it asked.
#include <enet/enet.h>

#include <cstdio>

#include "platform/net/room_client.h"

namespace eng {

using namespace wire;

void RoomClient::follow_handover(const Handover& m) {
    if (!peer_ || !welcomed_ || handoff_) return;
    Handoff h;
    h.ticket = m.ticket;
    h.nickname = told_nickname_;
    h.request = pending_ != Pending::None ? pending_op_ : Op::ClaimTicket;
    h.from_host = loop_host_;
    h.from_port = loop_port_;
    h.started = local_now();
    // What the game queued since its request belongs to the new connection.
    for (Outgoing& o : outbox_)
        if (o.channel == kReliableChannel) h.held.push_back(std::move(o));
    outbox_.clear();
    // Only a goodbye goes to the old end; what it still sends us is dropped on arrival.
    enet_peer_disconnect(peer_, kGoodbyeCode);
    enet_host_flush(host_);
    peer_ = nullptr;
    welcomed_ = false;
    transport_up_ = false;
    pong_awaited_since_ = -1;
    // An empty host is the one we already talk to.
    if (!m.host.empty()) loop_host_ = m.host;
    loop_port_ = m.port;
    handoff_ = std::move(h);
    if (!open_connection()) on_transport_lost(0);
}

void RoomClient::on_handover_welcome(const Welcome& m) {
    welcomed_ = true;
    restart_clock(m.server_time);
    backoff_.reset();
    Handoff h = std::move(*handoff_);
    handoff_.reset();
    claimed_ = h.request;
    // The claim first: the new end answers the request before it reads what followed it.
    send(ClaimTicket{h.ticket});
    for (Outgoing& o : h.held) outbox_.push_back(std::move(o));
    told_nickname_ = nickname_;
    hand_over_outbox();
    enet_host_flush(host_);
}

void RoomClient::check_handover_timeout() {
    if (!handoff_ || local_now() - handoff_->started < settings_.connect_timeout) return;
    if (peer_) enet_peer_reset(peer_);
    peer_ = nullptr;
    last_error_ =
        transport_up_ ? "the room's server did not welcome us" : "the room's server did not answer";
    std::fprintf(stderr, "net: hand-over to %s:%u failed: %s\n", loop_host_.c_str(), loop_port_,
                 last_error_.c_str());
    on_transport_lost(0);
}

void RoomClient::fail_request(Op request, ErrorCode code, const std::string& reason) {
    OpFailed m;
    m.request = static_cast<uint8_t>(request);
    m.code = code;
    m.reason = reason;
    on_op_failed(m);
}

void RoomClient::settle_claim(bool joined) {
    if (!claimed_) return;
    claimed_.reset();
    // The loop that handed us over let go of our lobby place; a refusal leaves us out of it.
    if (joined || !in_lobby_) return;
    in_lobby_ = false;
    room_list_.clear();
    list_changes_.clear();
    state_ = resting_state();
    notify([](MultiplayerListener& l) { l.on_left_lobby(); });
}

}  // namespace eng
