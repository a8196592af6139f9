/*
 * Splits text into lines, stamps each line start with the time and feeds the bytes to a ring in
 * memory and to the file. size_ tracks the file's length, and once it reaches cap_ the next line
 * start rotates the files. rotate() and write_raw() take no lock themselves and rely on the caller
 * holding mutex_.
 */
#include "app/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

LogFile::~LogFile() {
    close();
}

bool LogFile::open(const std::string& path, size_t cap_bytes, int keep, std::string* error) {
    // Must come before the lock: close() takes the same mutex, which is not recursive.
    close();
    std::lock_guard<std::mutex> lock(mutex_);
    path_ = path;
    cap_ = cap_bytes > 0 ? cap_bytes : kDefaultCap;
    keep_ = keep > 0 ? keep : 1;
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    size_ = ::fstat(fd_, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    if (size_ >= cap_) rotate();
    at_line_start_ = true;
    // rotate() may have failed to reopen the file, so fd_ is checked again.
    return fd_ >= 0;
}

void LogFile::close() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void LogFile::rotate() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // NAME.keep falls off the end; the rest move up one.
    std::error_code ec;
    std::filesystem::remove(path_ + "." + std::to_string(keep_), ec);
    // Runs from the highest number down so that no rename lands on a file still to be moved: with
    // keep_ 2, NAME.1 becomes NAME.2, then NAME becomes NAME.1.
    for (int i = keep_ - 1; i >= 1; --i)
        std::filesystem::rename(path_ + "." + std::to_string(i),
                                path_ + "." + std::to_string(i + 1), ec);
    std::filesystem::rename(path_, path_ + ".1", ec);
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    size_ = 0;
}

void LogFile::write_raw(std::string_view bytes) {
    // The ring is filled even with no file open, so tail() still has the text.
    for (char c : bytes) {
        ring_[ring_next_] = c;
        ring_next_ = (ring_next_ + 1) % kTailBytes;
        if (ring_next_ == 0) ring_full_ = true;
    }
    if (fd_ < 0) return;
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a full disk costs the log, not the game
        p += n;
        left -= static_cast<size_t>(n);
        size_ += static_cast<size_t>(n);
    }
}

void LogFile::write(std::string_view text) {
    std::lock_guard<std::mutex> lock(mutex_);
    while (!text.empty()) {
        if (at_line_start_) {
            // A line never straddles two files.
            if (size_ >= cap_) rotate();
            std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            char stamp[16];
            size_t n = std::strftime(stamp, sizeof stamp, "%H:%M:%S ", &local);
            write_raw(std::string_view(stamp, n));
            at_line_start_ = false;
        }
        size_t eol = text.find('\n');
        // Text without a newline leaves the line open, and the next call continues it without a
        // new stamp.
        size_t take = eol == std::string_view::npos ? text.size() : eol + 1;
        write_raw(text.substr(0, take));
        if (eol != std::string_view::npos) at_line_start_ = true;
        text.remove_prefix(take);
    }
}

size_t LogFile::tail(char* out, size_t size) const {
    const size_t have = ring_full_ ? kTailBytes : ring_next_;
    const size_t n = have < size ? have : size;
    // The n bytes before ring_next_, oldest first.
    size_t from = (ring_next_ + kTailBytes - n) % kTailBytes;
    // With a full ring, ring_next_ 10 and n 20, from is 4086: bytes 4086 to 4095 are copied, then
    // 0 to 9.
    for (size_t i = 0; i < n; ++i) out[i] = ring_[(from + i) % kTailBytes];
    return n;
}
