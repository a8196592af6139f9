#include "platform/device/url_opener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <utility>

#include "platform/core/services.h"

namespace eng {

namespace {
std::string g_last;

bool starts_with_nocase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool is_openable_url(const std::string& url) {
    size_t scheme_len;
    if (starts_with_nocase(url, "https://"))
        scheme_len = 8;
    else if (starts_with_nocase(url, "http://"))
        scheme_len = 7;
    else
        return false;
    if (url.size() == scheme_len) return false;  // no host
    // Control characters and spaces have no place in an address; refusing them
    // keeps the opener's argument a single, printable word.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

void set_url_opener_hook(UrlOpenerHook hook) {
    set_service(&Services::url_opener, std::move(hook));
}

bool open_url(const std::string& url) {
    if (!is_openable_url(url)) return false;
    g_last = url;
    const UrlOpenerHook& hook = services().url_opener;
    return hook ? hook(url) : true;
}

const std::string& last_opened_url() {
    return g_last;
}

bool open_url_with_desktop(const std::string& url) {
    if (!is_openable_url(url)) return false;
    // The address is the program's only argument and never passes through a
    // shell, so nothing in it can change the command.
    std::string prog = "xdg-open";
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};

    // xdg-open may stay until the browser closes, so it runs as a grandchild that
    // init adopts; the child we wait for leaves at once. A close-on-exec pipe
    // tells us whether the program could be started at all.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(prog.c_str(), argv);
            const char failed = 1;
            (void)!write(fds[1], &failed, 1);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    close(fds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    char failed = 0;
    ssize_t n;
    while ((n = read(fds[0], &failed, 1)) < 0 && errno == EINTR) {
    }
    close(fds[0]);
    const bool forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return forked && n == 0;
}

}  // namespace eng
