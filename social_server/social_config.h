// Everything an operator of kite-social can set, from flags. Tests build one directly and
// lower the password hash's cost and the limits they probe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/server_log.h"

namespace social_server {

// How much work one password hash costs (libsodium's Argon2id limits).
enum class HashCost {
    Interactive,  // libsodium's interactive limits: the default for a real service
    Moderate,     // libsodium's moderate limits: slower logins, harder to guess offline
    Minimum,      // the least libsodium allows: tests only, never a real database
};

struct SocialConfig {
    // Where to listen. Loopback by default, as the room service.
    std::string bind = "127.0.0.1";
    uint16_t port = 0;  // set from the room service's default by default_social_config()
    // The SQLite file; ":memory:" keeps everything in memory (tests, fuzzing).
    std::string db = "kite-social.db";
    HashCost hash_cost = HashCost::Interactive;
    srv::LogLevel log_level = srv::LogLevel::Info;

    // An access token lives this long after login, seconds.
    double token_lifetime = 30 * 24 * 3600.0;

    // Largest request body, bytes (a picture upload is the largest legitimate one).
    size_t max_body = 512 * 1024;
    // Largest picture upload, bytes, and its largest width and height, pixels.
    size_t max_picture_bytes = 256 * 1024;
    int max_picture_side = 512;

    // Per address: requests a second and the burst it may save up.
    double request_rate = 30;
    double request_burst = 120;
    // Per account and per address: failed logins a second and in a burst. A guesser is
    // slowed to a few tries a minute on any one account, and on any one machine.
    double login_fail_rate_account = 1.0 / 30;
    double login_fail_burst_account = 5;
    double login_fail_rate_address = 1.0 / 10;
    double login_fail_burst_address = 20;
    // Per address: accounts made a second and in a burst.
    double create_rate = 1.0 / 60;
    double create_burst = 10;

    // A presence client not heard from for this long goes offline, seconds. A waiting
    // long poll lasts at most max_poll_wait, so a living client is heard from more often.
    double presence_timeout = 3.0;
    double max_poll_wait = 1.5;
    // Worker threads answering requests (each waiting long poll holds one).
    int threads = 64;
};

// The defaults, with the port next to the room service's.
SocialConfig default_social_config();

// The outcome of reading the command line.
struct SocialConfigResult {
    std::optional<SocialConfig> config;  // empty on error or help
    bool help = false;
    std::string error;
};

// Reads the flags; an unknown flag or a bad value is an error.
SocialConfigResult parse_social_args(const std::vector<std::string>& args);
// The --help text.
std::string social_usage();

}  // namespace social_server
