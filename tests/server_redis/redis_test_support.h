// What the Redis directory tests share: a redis-server per test (skipped only when
// the program is not installed), directories on it with their log lines kept, and
// waiting with a deadline.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "redis_server_process.h"
#include "server/redis/redis_room_directory.h"

namespace srv::testing {

inline constexpr const char* kNoRedis =
    "redis-server is not installed (Debian package redis-server): the Redis room directory "
    "is not tested";

// Short timeouts, so tests of a Redis that went away do not wait long.
inline RedisDirectoryOptions quick_options() {
    RedisDirectoryOptions o;
    o.timeouts.connect_ms = 200;
    o.timeouts.command_ms = 200;
    o.timeouts.retry_pause_ms = 50;
    return o;
}

// A directory on `redis` whose log lines land in `lines`.
inline std::unique_ptr<RedisRoomDirectory> redis_directory(
    const RedisServerProcess& redis, const std::string& server_id, std::vector<std::string>* lines,
    RedisDirectoryOptions options = quick_options()) {
    std::string error;
    std::optional<RedisUrl> url = parse_redis_url(redis.url(), &error);
    EXPECT_TRUE(url) << error;
    if (!url) return nullptr;
    auto d = std::make_unique<RedisRoomDirectory>(*url, server_id, options);
    d->log().set_sink([lines](LogLevel, const std::string& line) {
        if (lines) lines->push_back(line);
    });
    return d;
}

// A test with a redis-server of its own, started before it runs.
class WithRedis : public ::testing::Test {
  protected:
    void SetUp() override {
        if (RedisServerProcess::program().empty()) GTEST_SKIP() << kNoRedis;
        std::string error;
        ASSERT_TRUE(redis_.start(&error)) << error;
    }
    RedisServerProcess redis_;
};

// Calls `done` until it holds or `limit` passes; whether it held.
inline bool eventually(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A room key as the room service makes it.
inline std::string room_key(const std::string& version, const std::string& name) {
    return version + '\x1f' + name;
}

}  // namespace srv::testing
