// The Lua scripts of the Redis room directory: each change of several keys, and each
// read that must skip rooms of loops that stopped renewing, is one script, so it is
// atomic and one round trip. Every script takes the key prefix as ARGV[1] and builds
// the keys from it (a single Redis, not a cluster). docs/redis.md describes the keys.
#pragma once

#include "server/redis/redis_connection.h"

namespace srv::redis_scripts {

// ARGV: prefix, room key, host id, version. The new serial, or nil when a live room
// holds the key (a room of a loop whose registration expired is dropped first).
extern const RedisScript kClaim;
// ARGV: prefix, room key[, host id: only while that loop holds it].
extern const RedisScript kRelease;
// ARGV: prefix, room key, facts, "1" when joinable, version. 1, or 0 for an unclaimed key.
extern const RedisScript kUpdate;
// ARGV: prefix, room key. {key, serial, host, version, facts} or nil.
extern const RedisScript kFind;
// ARGV: prefix, version. Those five fields for every live room, oldest first, flat.
extern const RedisScript kList;
// ARGV: prefix, version, first index, count. The number of joinable entries looked
// at, then the five fields of each live one among them.
extern const RedisScript kJoinablePage;
// ARGV: prefix, host id, record, ttl ms.
extern const RedisScript kRegisterHost;
// ARGV: prefix, host id.
extern const RedisScript kUnregisterHost;
// ARGV: prefix. The records of every live host.
extern const RedisScript kHosts;
// ARGV: prefix. Drops every host whose registration expired, with its rooms; the
// number dropped.
extern const RedisScript kSweep;

}  // namespace srv::redis_scripts
