// The server's log: one line per event, with time and level, to stderr by default.
// Tests and the embedded server swap the sink or raise the level to keep quiet.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace srv {

// How much the log says, from least to most.
enum class LogLevel { Error, Warn, Info, Debug };

// Parses "error", "warn", "info" or "debug"; false for anything else.
bool parse_log_level(std::string_view text, LogLevel* out);

class ServerLog {
  public:
    using Sink = std::function<void(LogLevel, const std::string& line)>;

    explicit ServerLog(LogLevel level = LogLevel::Info, std::string tag = "kite-server");

    void set_level(LogLevel level) { level_ = level; }
    LogLevel level() const { return level_; }
    // Where lines go (default: stderr); the line has no trailing newline.
    void set_sink(Sink sink) { sink_ = std::move(sink); }
    // Whether a line of this level would be written (skip building costly lines).
    bool enabled(LogLevel level) const { return level <= level_; }

    void error(const std::string& msg) { write(LogLevel::Error, msg); }
    void warn(const std::string& msg) { write(LogLevel::Warn, msg); }
    void info(const std::string& msg) { write(LogLevel::Info, msg); }
    void debug(const std::string& msg) { write(LogLevel::Debug, msg); }
    void write(LogLevel level, const std::string& msg);

  private:
    LogLevel level_;
    std::string tag_;
    Sink sink_;
};

}  // namespace srv
