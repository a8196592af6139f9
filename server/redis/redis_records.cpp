/*
 * Turns room facts, loop registrations and ticket grants into byte strings and back. Each record
 * is a layout byte followed by fields in a fixed order, so an encoder and its decoder must change
 * together, and a changed order needs a new layout number. Encoders give nothing when the writer
 * has failed; decoders refuse a record that is cut short, has bytes left over or carries another
 * layout.
 */
#include "server/redis/redis_records.h"

#include <span>

#include "protocol/byte_reader.h"
#include "protocol/byte_writer.h"
#include "protocol/limits.h"

namespace srv {

namespace {

using eng::wire::ByteReader;
using eng::wire::ByteWriter;

// Version of each record's layout, first byte: a reader meets only layouts it knows.
constexpr uint8_t kRecordLayout = 1;
// Loop ids ("<server id>/<loop>") get as many bytes as a host name.
constexpr size_t kMaxHostIdBytes = eng::wire::kMaxHostBytes;

// Write errors are collected in the writer and looked at once, here, so the encoders need no test
// after each field.
std::optional<std::string> finish(const ByteWriter& w) {
    if (!w.ok()) return std::nullopt;
    return std::string(w.bytes().begin(), w.bytes().end());
}

// A view, not a copy: the text must outlive the reader built on it.
std::span<const uint8_t> bytes_of(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Must come before any field is read, as the meaning of the following bytes depends on the layout.
bool start(ByteReader& r) {
    uint8_t layout = 0;
    r.u8(layout);
    return r.ok() && layout == kRecordLayout;
}

}  // namespace

// The key, serial and host are not written, so whoever decodes has to fill them in from elsewhere.
std::optional<std::string> encode_room_facts(const RoomListing& l) {
    ByteWriter w;
    w.u8(kRecordLayout);
    w.text(l.app_version, eng::wire::kMaxVersionBytes);
    w.name(l.name, eng::wire::kMaxRoomNameBytes);
    w.i32(l.player_count);
    w.i32(l.max_players);
    w.boolean(l.open);
    w.boolean(l.visible);
    w.boolean(l.full);
    w.props(l.lobby_properties, eng::wire::kMaxProperties);
    return finish(w);
}

// Fields go straight into `l`, so after a false return it may be partly filled and should be
// discarded.
bool decode_room_facts(std::string_view data, RoomListing& l) {
    ByteReader r(bytes_of(data));
    if (!start(r)) return false;
    r.text(l.app_version, eng::wire::kMaxVersionBytes);
    r.name(l.name, eng::wire::kMaxRoomNameBytes);
    r.i32(l.player_count);
    r.i32(l.max_players);
    r.boolean(l.open);
    r.boolean(l.visible);
    r.boolean(l.full);
    r.props(l.lobby_properties, eng::wire::kMaxProperties);
    // Checking for the end as well catches a record with more bytes than these fields account for.
    return r.ok() && r.at_end();
}

std::optional<std::string> encode_room_host(const RoomHost& h) {
    ByteWriter w;
    w.u8(kRecordLayout);
    w.text(h.id, kMaxHostIdBytes);
    w.text(h.host, eng::wire::kMaxHostBytes);
    w.u16(h.port);
    return finish(w);
}

std::optional<RoomHost> decode_room_host(std::string_view data) {
    ByteReader r(bytes_of(data));
    if (!start(r)) return std::nullopt;
    RoomHost h;
    r.text(h.id, kMaxHostIdBytes);
    r.text(h.host, eng::wire::kMaxHostBytes);
    r.u16(h.port);
    if (!r.ok() || !r.at_end()) return std::nullopt;
    return h;
}

std::optional<std::string> encode_ticket_grant(const TicketGrant& g) {
    ByteWriter w;
    w.u8(kRecordLayout);
    w.text(g.host_id, kMaxHostIdBytes);
    w.text(g.app_version, eng::wire::kMaxVersionBytes);
    w.name(g.nickname, eng::wire::kMaxNicknameBytes);
    // The request as the client sent it: a length, then its bytes.
    if (g.request.size() > eng::wire::kMaxClientMessageBytes) w.fail("request too long");
    // The length is tested before this cast because 16 bits would cut a larger size: 65537 would
    // be written as 1.
    w.u16(static_cast<uint16_t>(g.request.size()));
    for (uint8_t b : g.request) w.u8(b);
    return finish(w);
}

std::optional<TicketGrant> decode_ticket_grant(std::string_view data) {
    ByteReader r(bytes_of(data));
    if (!start(r)) return std::nullopt;
    TicketGrant g;
    r.text(g.host_id, kMaxHostIdBytes);
    r.text(g.app_version, eng::wire::kMaxVersionBytes);
    r.name(g.nickname, eng::wire::kMaxNicknameBytes);
    uint16_t n = 0;
    r.u16(n);
    if (n > eng::wire::kMaxClientMessageBytes) r.fail("request too long");
    // The length is checked before the resize, so a damaged record cannot decide how much memory
    // is taken.
    if (!r.ok()) return std::nullopt;
    g.request.resize(n);
    for (uint8_t& b : g.request) r.u8(b);
    if (!r.ok() || !r.at_end()) return std::nullopt;
    return g;
}

}  // namespace srv
