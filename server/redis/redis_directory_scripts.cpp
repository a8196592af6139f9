/*
 * Holds the Lua that keeps the room directory consistent inside Redis. A room is a hash at
 * room:<key>, indexed by the sorted sets rooms:<version> and joinable:<version> with its serial as
 * score. A loop is an expiring host:<id> key, while the sets hosts and host-rooms:<id> remain
 * after it expires so that its rooms can be found and dropped. Changes to what is listed raise the
 * generation counter, which readers can poll.
 */
#include "server/redis/redis_directory_scripts.h"

namespace srv::redis_scripts {

namespace {

// Shared by the scripts that read or drop rooms.
constexpr const char* kRoomHelpers = R"lua(local P = ARGV[1]
local function live(host)
  return host == '' or redis.call('EXISTS', P .. 'host:' .. host) == 1
end
local function drop_room(key, only_host)
  local f = redis.call('HMGET', P .. 'room:' .. key, 'host', 'version')
  if not f[1] or (only_host and f[1] ~= only_host) then return false end
  redis.call('DEL', P .. 'room:' .. key)
  redis.call('ZREM', P .. 'rooms:' .. f[2], key)
  redis.call('ZREM', P .. 'joinable:' .. f[2], key)
  if f[1] ~= '' then redis.call('SREM', P .. 'host-rooms:' .. f[1], key) end
  return true
end
local function room_fields(key)
  local f = redis.call('HMGET', P .. 'room:' .. key, 'serial', 'host', 'version', 'facts')
  if not f[1] then return nil end
  return {key, f[1], f[2], f[3], f[4]}
end
local alive = {}
local function append_live(out, key)
  local r = room_fields(key)
  if not r then return end
  if alive[r[3]] == nil then alive[r[3]] = live(r[3]) end
  if not alive[r[3]] then return end
  for i = 1, 5 do out[#out + 1] = r[i] end
end
)lua";

// The helpers are Lua locals that read `P`, so they must stand in the same chunk as the body. A
// script built without them declares `P` itself.
std::string with_helpers(const char* body) {
    return std::string(kRoomHelpers) + body;
}

}  // namespace

// With the serial counter at 7, a successful claim returns 8 and the room sorts as the newest. An
// empty host counts as live, so its room is not taken over here, and it gets no host-rooms entry.
// The new room stays out of the joinable set until an update puts it there.
const RedisScript kClaim{"claim", with_helpers(R"lua(
local key, host, version = ARGV[2], ARGV[3], ARGV[4]
local room = P .. 'room:' .. key
local held = redis.call('HGET', room, 'host')
if held then
  if live(held) then return false end
  drop_room(key)
end
local s = redis.call('INCR', P .. 'serial')
redis.call('HSET', room, 'serial', s, 'host', host, 'version', version, 'facts', '')
redis.call('ZADD', P .. 'rooms:' .. version, s, key)
if host ~= '' then
  redis.call('SADD', P .. 'host-rooms:' .. host, key)
  redis.call('SADD', P .. 'hosts', host)
end
redis.call('INCR', P .. 'generation')
return s
)lua")};

// Without a third argument ARGV[3] is nil and drop_room skips the owner test. Releasing a missing
// room changes nothing, so the call can be repeated.
const RedisScript kRelease{"release", with_helpers(R"lua(
if drop_room(ARGV[2], ARGV[3]) then redis.call('INCR', P .. 'generation') end
return 0
)lua")};

// The stored serial is reused as the score, so a room keeps its place by age even when its version
// changes. In that case it first leaves both sets of the old version, or it would be listed under
// two.
const RedisScript kUpdate{"update", R"lua(
local P, key, version = ARGV[1], ARGV[2], ARGV[5]
local room = P .. 'room:' .. key
local f = redis.call('HMGET', room, 'serial', 'version')
if not f[1] then return 0 end
if f[2] ~= version then
  redis.call('ZREM', P .. 'rooms:' .. f[2], key)
  redis.call('ZREM', P .. 'joinable:' .. f[2], key)
  redis.call('ZADD', P .. 'rooms:' .. version, f[1], key)
end
redis.call('HSET', room, 'facts', ARGV[3], 'version', version)
if ARGV[4] == '1' then
  redis.call('ZADD', P .. 'joinable:' .. version, f[1], key)
else
  redis.call('ZREM', P .. 'joinable:' .. version, key)
end
redis.call('INCR', P .. 'generation')
return 1
)lua"};

// Returning false gives the caller a nil reply, for a missing room and for one whose host has
// expired.
const RedisScript kFind{"find", with_helpers(R"lua(
local out = {}
append_live(out, ARGV[2])
if #out == 0 then return false end
return out
)lua")};

// Rooms of expired hosts are skipped, not deleted. `alive` remembers each host for the run, so ten
// rooms on one host cost one EXISTS.
const RedisScript kList{"list", with_helpers(R"lua(
local out = {}
for _, key in ipairs(redis.call('ZRANGE', P .. 'rooms:' .. ARGV[2], 0, -1)) do
  append_live(out, key)
end
return out
)lua")};

// ZRANGE includes its end index, hence the minus one: first 16 and count 16 read 16 to 31. The
// leading number counts entries before dead ones are skipped, so the caller can tell the last page
// from a thinned one.
const RedisScript kJoinablePage{"joinable page", with_helpers(R"lua(
local first = tonumber(ARGV[3])
local keys = redis.call('ZRANGE', P .. 'joinable:' .. ARGV[2], first, first + tonumber(ARGV[4]) - 1)
local out = {#keys}
for _, key in ipairs(keys) do append_live(out, key) end
return out
)lua")};

// Each call sets the expiry afresh, which is what keeps a loop alive.
const RedisScript kRegisterHost{"register host", R"lua(
local P, id = ARGV[1], ARGV[2]
local k = P .. 'host:' .. id
local was = redis.call('EXISTS', k)
redis.call('SET', k, ARGV[3], 'PX', ARGV[4])
redis.call('SADD', P .. 'hosts', id)
-- Back after its registration expired: its rooms, not yet swept, are listed again.
if was == 0 then redis.call('INCR', P .. 'generation') end
return was
)lua"};

// Passing the id to drop_room spares a room that another host holds by now.
const RedisScript kUnregisterHost{"unregister host", with_helpers(R"lua(
local id = ARGV[2]
redis.call('DEL', P .. 'host:' .. id)
for _, key in ipairs(redis.call('SMEMBERS', P .. 'host-rooms:' .. id)) do drop_room(key, id) end
redis.call('DEL', P .. 'host-rooms:' .. id)
redis.call('SREM', P .. 'hosts', id)
redis.call('INCR', P .. 'generation')
return 0
)lua")};

// Ids of expired hosts stay in the set until a sweep, so those without a record are passed over.
const RedisScript kHosts{"hosts", R"lua(
local P = ARGV[1]
local out = {}
for _, id in ipairs(redis.call('SMEMBERS', P .. 'hosts')) do
  local v = redis.call('GET', P .. 'host:' .. id)
  if v then out[#out + 1] = v end
end
return out
)lua"};

// A registration expires by itself but its set entries do not; this finds the ids left behind.
// However many hosts go, the generation rises by one.
const RedisScript kSweep{"sweep", with_helpers(R"lua(
local gone = 0
for _, id in ipairs(redis.call('SMEMBERS', P .. 'hosts')) do
  if redis.call('EXISTS', P .. 'host:' .. id) == 0 then
    for _, key in ipairs(redis.call('SMEMBERS', P .. 'host-rooms:' .. id)) do drop_room(key, id) end
    redis.call('DEL', P .. 'host-rooms:' .. id)
    redis.call('SREM', P .. 'hosts', id)
    gone = gone + 1
  end
end
if gone > 0 then redis.call('INCR', P .. 'generation') end
return gone
)lua")};

}  // namespace srv::redis_scripts
