// The bounds of the wire format. The decoder rejects anything past them before any
// game or room code sees it, and the server's admission checks use the same numbers,
// so both sides agree on what a well-formed message is. docs/protocol.md lists them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng::wire {

// Bumped whenever a message's layout changes; a mismatched client is refused.
inline constexpr uint16_t kProtocolVersion = 1;

// Largest datagram payload a client may send (one message).
inline constexpr size_t kMaxClientMessageBytes = 4096;
// Largest message the server sends (a room snapshot with every member's properties).
inline constexpr size_t kMaxServerMessageBytes = 65536;

// Text bounds, in bytes of UTF-8.
inline constexpr size_t kMaxNicknameBytes = 32;
// The secret that takes a dropped player's place back (hex digits).
inline constexpr size_t kMaxRejoinSecretBytes = 32;
// A hand-over ticket, and the host name or address a hand-over names.
inline constexpr size_t kMaxTicketBytes = 64;
inline constexpr size_t kMaxHostBytes = 253;
inline constexpr size_t kMaxRoomNameBytes = 64;
inline constexpr size_t kMaxVersionBytes = 32;
inline constexpr size_t kMaxMethodBytes = 64;
inline constexpr size_t kMaxTemplateBytes = 64;
inline constexpr size_t kMaxSceneBytes = 64;
inline constexpr size_t kMaxKeyBytes = 32;
inline constexpr size_t kMaxStringBytes = 255;
inline constexpr size_t kMaxReasonBytes = 160;

// Count bounds.
inline constexpr size_t kMaxArgs = 16;
inline constexpr size_t kMaxProperties = 32;
inline constexpr size_t kMaxLobbyProperties = 16;
inline constexpr int kMaxPlayersPerRoom = 16;
inline constexpr size_t kMaxRoomListEntries = 64;  // per room-list message; longer lists are split
// Encoded size of one property table after changes are merged in (room or player).
inline constexpr size_t kMaxPropertyTableBytes = 2048;
// Encoded size of the properties a room shows in the lobby's list: every watcher gets
// every listed room, so a room may not make the list heavy.
inline constexpr size_t kMaxListedPropertyBytes = 256;

// Networked objects: view ids of actor n are n * kViewsPerActor + 1 .. + kViewsPerActor - 1;
// ids below kViewsPerActor belong to the scene (controlled by the master client).
inline constexpr int32_t kViewsPerActor = 1000;
inline constexpr int kMaxViewsPerObject = 32;
// Largest actor number a room hands out; keeps every view id inside int32.
inline constexpr int32_t kMaxActor = 2'000'000;

// Coordinates and times beyond these are treated as garbage.
inline constexpr float kMaxCoordinate = 1.0e6f;
inline constexpr double kMaxTimeSeconds = 1.0e9;

// Channels: operations, properties and calls are reliable and ordered; poses and
// clock pings are unreliable and sequenced (a late pose is worthless).
inline constexpr uint8_t kReliableChannel = 0;
inline constexpr uint8_t kUnreliableChannel = 1;
inline constexpr uint8_t kChannelCount = 2;

// The data of a transport-level disconnect: a client leaving on purpose says
// goodbye; the server closing a connection says why (this base + the error code).
inline constexpr uint32_t kGoodbyeCode = 1;
inline constexpr uint32_t kCloseCodeBase = 1000;

}  // namespace eng::wire
