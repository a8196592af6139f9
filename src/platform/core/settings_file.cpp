#include "platform/core/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

// Closes the descriptor on every way out.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

std::string size_words(size_t bytes) {
    if (bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

bool read_settings_file(const std::string& path, size_t max_bytes, std::string* text,
                        std::string* why) {
    text->clear();
    // Non-blocking, so that opening a FIFO nobody writes to returns at once; the type
    // is then checked on the open descriptor, so a file swapped in between cannot slip by.
    Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (f.fd < 0) {
        *why = std::string("cannot open it (") + std::strerror(errno) + ")";
        return false;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        *why = std::string("cannot read it (") + std::strerror(errno) + ")";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *why = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > max_bytes) {
        *why = "it is larger than " + size_words(max_bytes);
        return false;
    }
    // The size may change under us: read at most one byte past the limit whatever it says.
    std::string out;
    out.resize(max_bytes + 1);
    size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(f.fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *why = std::string("cannot read it (") + std::strerror(errno) + ")";
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > max_bytes) {
        *why = "it is larger than " + size_words(max_bytes);
        return false;
    }
    out.resize(got);
    *text = std::move(out);
    return true;
}

}  // namespace eng
