// The game's log on disk: appended to, and rotated when it reaches its size cap (the file
// becomes NAME.1, an older NAME.1 becomes NAME.2, and so on up to the number kept). The
// last few kilobytes written are also held in memory for a crash report.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

class LogFile {
  public:
    static constexpr size_t kDefaultCap = 1024 * 1024;
    static constexpr int kDefaultKeep = 2;
    static constexpr size_t kTailBytes = 4096;

    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Opens `path` for appending (rotating it first when it is at its cap already); the
    // folder is created. False, with the reason in *error, when it cannot be written.
    bool open(const std::string& path, size_t cap_bytes, int keep, std::string* error);
    void close();
    bool is_open() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    // Appends `text`; each line in the file starts with the local time of day. Safe to
    // call from several threads (the embedded server logs from its own).
    void write(std::string_view text);
    // Copies the last bytes written (at most kTailBytes and `size`) into `out`, oldest
    // first; returns how many. Takes no lock and allocates nothing, so that a signal
    // handler may call it.
    size_t tail(char* out, size_t size) const;

  private:
    void rotate();
    void write_raw(std::string_view bytes);

    std::mutex mutex_;
    std::string path_;
    size_t cap_ = kDefaultCap;
    int keep_ = kDefaultKeep;
    int fd_ = -1;
    size_t size_ = 0;
    bool at_line_start_ = true;
    char ring_[kTailBytes] = {};
    size_t ring_next_ = 0;  // where the next byte goes
    bool ring_full_ = false;
};
