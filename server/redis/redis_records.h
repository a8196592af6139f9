// How the directory's records are kept as Redis values: with the wire format's own
// writer and reader (the same bounds as on the wire, so nothing a client could not
// have sent is stored). docs/redis.md lists the fields in order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/room_directory.h"

namespace srv {

// A room's facts but its key, serial and host, which Redis keeps beside them.
// Nothing when a field is out of the wire's bounds.
std::optional<std::string> encode_room_facts(const RoomListing& listing);
// Fills the facts into `listing`; false when `data` is not a record of them.
bool decode_room_facts(std::string_view data, RoomListing& listing);

std::optional<std::string> encode_room_host(const RoomHost& host);
std::optional<RoomHost> decode_room_host(std::string_view data);

std::optional<std::string> encode_ticket_grant(const TicketGrant& grant);
std::optional<TicketGrant> decode_ticket_grant(std::string_view data);

}  // namespace srv
