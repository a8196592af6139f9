#include "server/datagram_screen.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstring>
#include <utility>

static_assert(ENET_VERSION_MAJOR == 1 && ENET_VERSION_MINOR == 3,
              "the screen reads ENet 1.3's datagram layout");

namespace srv {

namespace {

// The screen of the host this thread is servicing (ENet's callback carries no context).
thread_local DatagramScreen* active_screen = nullptr;

SessionId session_of(const ENetPeer& peer) {
    return static_cast<SessionId>(reinterpret_cast<uintptr_t>(peer.data));
}

bool handshaking(const ENetPeer& peer) {
    switch (peer.state) {
        case ENET_PEER_STATE_CONNECTING:
        case ENET_PEER_STATE_ACKNOWLEDGING_CONNECT:
        case ENET_PEER_STATE_CONNECTION_PENDING:
        case ENET_PEER_STATE_CONNECTION_SUCCEEDED:
            return true;
        default:
            return false;
    }
}

template <class T>
T read_command(const uint8_t* at) {
    T t;
    std::memcpy(&t, at, sizeof t);
    return t;
}

}  // namespace

DatagramScreen::DatagramScreen(const Limits& limits, Welcomed welcomed)
    : limits_(limits), welcomed_(std::move(welcomed)) {}

void DatagramScreen::attach(ENetHost& host) {
    host.intercept = &DatagramScreen::intercept;
    pending_since_.assign(host.peerCount, -1);
}

void DatagramScreen::activate() {
    active_screen = this;
}

int DatagramScreen::intercept(ENetHost* host, ENetEvent*) {
    return active_screen ? active_screen->screen(*host) : 0;
}

void DatagramScreen::recount(const ENetHost& host, uint32_t address) {
    int held = 0, shaking = 0;
    for (size_t i = 0; i < host.peerCount; ++i) {
        const ENetPeer& peer = host.peers[i];
        if (peer.state == ENET_PEER_STATE_DISCONNECTED || peer.address.host != address) continue;
        ++held;
        shaking += handshaking(peer);
    }
    per_address_[address] = held;
    handshakes_[address] = shaking;
}

bool DatagramScreen::admit_connect(const ENetHost& host, uint32_t address) {
    // A player's client opens one connection at a time; an address with handshakes
    // left hanging is not one.
    // Without a cap per address (a load test from one machine), none for them either.
    auto hanging = [&] {
        return limits_.max_per_address > 0 && handshakes_[address] >= kHandshakesPerAddress;
    };
    auto over_cap = [&] {
        return limits_.max_per_address > 0 && per_address_[address] >= limits_.max_per_address;
    };
    // Counts made since the last sweep may be stale (a handshake since finished, a
    // connection gone): before refusing for them, they are made exact.
    if (hanging() || over_cap()) recount(host, address);
    int& held = per_address_[address];
    int& shaking = handshakes_[address];
    // The reserved share, in two steps: first addresses holding few connections, then,
    // for its last half, only addresses holding none.
    const bool reserved =
        (used_ >= limits_.capacity - limits_.reserved_slots && held >= limits_.few_per_address) ||
        (used_ >= limits_.capacity - limits_.reserved_slots / 2 && held > 0);
    if (hanging() || over_cap() || reserved) {
        if (held == 0) per_address_.erase(address);
        if (shaking == 0) handshakes_.erase(address);
        ++stats_.connects_refused;
        return false;
    }
    // Counted at once, so a burst of handshakes within one sweep is held to the cap
    // too; a client's repeated connect may count twice until the next sweep.
    ++held;
    ++shaking;
    ++used_;
    return true;
}

int DatagramScreen::screen(ENetHost& host) {
    const uint8_t* data = host.receivedData;
    const size_t size = host.receivedDataLength;
    if (size < sizeof(enet_uint16)) return 0;
    enet_uint16 field;
    std::memcpy(&field, data, sizeof field);
    field = ENET_NET_TO_HOST_16(field);
    // Compressed datagrams are dropped by ENet itself: this host has no compressor.
    if (field & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) return 0;
    const unsigned peer_id =
        field & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    size_t at = (field & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader) : 2;

    if (peer_id == ENET_PROTOCOL_MAXIMUM_PEER_ID) {
        // No slot yet: only a connect may stand here (ENet ignores anything else).
        if (at + sizeof(ENetProtocolCommandHeader) > size) return 0;
        const uint8_t command = data[at] & ENET_PROTOCOL_COMMAND_MASK;
        if (command != ENET_PROTOCOL_COMMAND_CONNECT) return 0;
        return admit_connect(host, host.receivedAddress.host) ? 0 : 1;
    }
    if (peer_id >= host.peerCount) return 0;
    const ENetPeer& peer = host.peers[peer_id];
    if (peer.address.host != host.receivedAddress.host ||
        peer.address.port != host.receivedAddress.port)
        return 0;  // not this slot's client: ENet drops it

    while (at + sizeof(ENetProtocolCommandHeader) <= size) {
        const uint8_t command = data[at] & ENET_PROTOCOL_COMMAND_MASK;
        const size_t command_size = enet_protocol_command_size(command);
        if (command_size == 0 || at + command_size > size) break;
        size_t payload = 0;
        switch (command) {
            case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
            case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT: {
                const auto f = read_command<ENetProtocolSendFragment>(data + at);
                payload = ENET_NET_TO_HOST_16(f.dataLength);
                const SessionId id = session_of(peer);
                if (id != 0 && ENET_NET_TO_HOST_32(f.totalLength) > limits_.max_message) {
                    if (std::find(oversized_.begin(), oversized_.end(), id) == oversized_.end())
                        oversized_.push_back(id);
                    ++stats_.fragments_dropped;
                    return 1;
                }
                if (id == 0 || !welcomed_(id)) {
                    ++stats_.fragments_dropped;
                    return 1;
                }
                if (total_waiting_ > limits_.max_total_waiting) {
                    ++stats_.fragments_dropped;
                    return 1;
                }
                break;
            }
            case ENET_PROTOCOL_COMMAND_SEND_RELIABLE:
                payload = ENET_NET_TO_HOST_16(
                    read_command<ENetProtocolSendReliable>(data + at).dataLength);
                break;
            case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE:
                payload = ENET_NET_TO_HOST_16(
                    read_command<ENetProtocolSendUnreliable>(data + at).dataLength);
                break;
            case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED:
                payload = ENET_NET_TO_HOST_16(
                    read_command<ENetProtocolSendUnsequenced>(data + at).dataLength);
                break;
            default:
                break;
        }
        at += command_size + payload;
    }
    return 0;
}

void DatagramScreen::sweep(ENetHost& host, double now) {
    per_address_.clear();
    handshakes_.clear();
    used_ = 0;
    total_waiting_ = 0;
    if (pending_since_.size() < host.peerCount) pending_since_.resize(host.peerCount, -1);
    for (size_t i = 0; i < host.peerCount; ++i) {
        ENetPeer& peer = host.peers[i];
        if (peer.state == ENET_PEER_STATE_DISCONNECTED) {
            pending_since_[i] = -1;
            continue;
        }
        if (handshaking(peer)) {
            if (pending_since_[i] < 0) pending_since_[i] = now;
            if (now - pending_since_[i] > limits_.handshake_timeout) {
                // Nobody has been told of this connection yet: it simply goes.
                enet_peer_reset(&peer);
                pending_since_[i] = -1;
                ++stats_.handshakes_reset;
                continue;
            }
            ++handshakes_[peer.address.host];
        } else {
            pending_since_[i] = -1;
        }
        ++used_;
        ++per_address_[peer.address.host];
        total_waiting_ += peer.totalWaitingData;
    }
    if (total_waiting_ <= limits_.max_total_waiting) return;
    // Complete messages are handed over within the pass, so whatever a peer still
    // holds at a sweep is unfinished: the largest holders go first.
    for (size_t i = 0; i < host.peerCount; ++i) {
        const ENetPeer& peer = host.peers[i];
        if (peer.state == ENET_PEER_STATE_CONNECTED &&
            peer.totalWaitingData >= limits_.max_message && session_of(peer) != 0)
            hoarders_.push_back(session_of(peer));
    }
}

std::vector<SessionId> DatagramScreen::take_oversized() {
    return std::exchange(oversized_, {});
}

std::vector<SessionId> DatagramScreen::take_hoarders() {
    return std::exchange(hoarders_, {});
}

}  // namespace srv
