// One synchronous connection to Redis and the plumbing of its commands: connecting
// with short timeouts, logging in, reconnecting after an error (paced, so a Redis
// that is down costs a caller no more than one short wait a pause), and running Lua
// scripts by their digest. Failures are logged and come back as an empty reply; none
// is thrown, so a loop calling it keeps running while Redis is away.
#pragma once

#include <hiredis/hiredis.h>

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/redis/redis_url.h"
#include "server/server_log.h"

namespace srv {

struct RedisReplyFree {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using RedisReplyPtr = std::unique_ptr<redisReply, RedisReplyFree>;

struct RedisTimeouts {
    int connect_ms = 300;
    int command_ms = 300;
    // After a failed connection, calls fail at once for this long before the next try.
    int retry_pause_ms = 1000;
};

// A Lua script; objects of static storage, as the connection keys its digests by address.
struct RedisScript {
    const char* name;  // for logs
    std::string source;
};

class RedisConnection {
  public:
    RedisConnection(RedisUrl url, RedisTimeouts timeouts, ServerLog& log);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    // Connects (and logs in) now, whatever the pause; false with `error` when it cannot.
    bool connect(std::string* error);
    // Whether the last command reached Redis.
    bool connected() const { return context_ != nullptr; }

    // One command; nullptr when Redis cannot be reached or answers with an error.
    RedisReplyPtr command(const std::vector<std::string>& args);
    // A script run with EVALSHA, loaded first where Redis does not know it yet.
    RedisReplyPtr eval(const RedisScript& script, const std::vector<std::string>& keys,
                       const std::vector<std::string>& args);

  private:
    using Clock = std::chrono::steady_clock;

    bool ensure_connected();
    // Sends a command as it is; nullptr on a connection error (the context is then unusable).
    RedisReplyPtr send(const std::vector<std::string>& args);
    void drop(const std::string& why);
    std::string describe_error(const redisContext* c) const;

    RedisUrl url_;
    RedisTimeouts timeouts_;
    ServerLog& log_;
    redisContext* context_ = nullptr;
    Clock::time_point next_try_{};
    // Whether the loss of the connection has been logged (once, until it is back).
    bool reported_down_ = false;
    std::unordered_map<const RedisScript*, std::string> digests_;
};

}  // namespace srv
