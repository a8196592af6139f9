// Where a Redis server is and how to log in to it, read from a URL of the form
// redis://[[user]:password@]host[:port][/db].
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace srv {

struct RedisUrl {
    std::string host;
    uint16_t port = 6379;
    // Empty: no AUTH. A user without a password is meaningless, so `user` is only
    // sent along with one.
    std::string user;
    std::string password;
    int db = 0;

    // host:port/db, for logs: never the password.
    std::string printable() const;
};

// The parsed URL, or nothing with `error` saying what is wrong (without the password).
std::optional<RedisUrl> parse_redis_url(const std::string& url, std::string* error);

}  // namespace srv
