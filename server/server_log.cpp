/*
 * Parses level names and writes the log's lines. write drops a message above the set level, stamps
 * the rest with local time to the millisecond, and passes the line to the sink or, without one, to
 * stderr.
 */
#include "server/server_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace srv {

bool parse_log_level(std::string_view text, LogLevel* out) {
    if (text == "error") {
        *out = LogLevel::Error;
    } else if (text == "warn") {
        *out = LogLevel::Warn;
    } else if (text == "info") {
        *out = LogLevel::Info;
    } else if (text == "debug") {
        *out = LogLevel::Debug;
    } else {
        return false;
    }
    return true;
}

ServerLog::ServerLog(LogLevel level, std::string tag) : level_(level), tag_(std::move(tag)) {}

void ServerLog::write(LogLevel level, const std::string& msg) {
    if (!enabled(level)) return;
    // Indexed by the value of LogLevel, so the order must match the enum.
    static const char* const level_names[] = {"error", "warn", "info", "debug"};
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&secs, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    // snprintf cuts a line to 1023 characters, time and tag included.
    char line[1024];
    std::snprintf(line, sizeof line, "%s.%03d %s %s: %s", stamp, static_cast<int>(ms), tag_.c_str(),
                  level_names[static_cast<int>(level)], msg.c_str());
    if (sink_) {
        sink_(level, line);
    } else {
        std::fprintf(stderr, "%s\n", line);
    }
}

}  // namespace srv
