#include "app/crash_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <vector>

#include "app/log_file.h"

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

char g_path[4096];
char g_build[1024];
const LogFile* g_log = nullptr;
// What handled each signal before: a sanitizer's handler, or the default.
struct sigaction g_previous[sizeof kSignals / sizeof kSignals[0]];
// A stack of its own, so that a stack overflow can still be reported.
std::vector<char> g_alt_stack;

const char* signal_name(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV (bad memory access)";
        case SIGABRT:
            return "SIGABRT (aborted)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        case SIGFPE:
            return "SIGFPE (arithmetic fault)";
        case SIGILL:
            return "SIGILL (bad instruction)";
        default:
            return "a fatal signal";
    }
}

void put(int fd, const char* s, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, s, n);
        if (w <= 0) return;
        s += w;
        n -= static_cast<size_t>(w);
    }
}

void put(int fd, const char* s) {
    put(fd, s, std::strlen(s));
}

void put_number(int fd, long long v) {
    char digits[24];
    int n = 0;
    bool neg = v < 0;
    unsigned long long u = neg ? 0ull - static_cast<unsigned long long>(v) : v;
    do {
        digits[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u > 0);
    if (neg) put(fd, "-");
    while (n > 0) put(fd, &digits[--n], 1);
}

void restore_previous(int sig) {
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
        if (kSignals[i] == sig) sigaction(sig, &g_previous[i], nullptr);
}

extern "C" void on_crash(int sig, siginfo_t* info, void*) {
    int fd = ::open(g_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        put(fd, "kite crashed: ");
        put(fd, signal_name(sig));
        put(fd, ", signal ");
        put_number(fd, sig);
        put(fd, "\ntime: ");
        put_number(fd, static_cast<long long>(std::time(nullptr)));
        put(fd, " (seconds since 1970, UTC)\n");
        put(fd, g_build);
        put(fd, "last log lines:\n");
        if (g_log) {
            static char tail[LogFile::kTailBytes];
            size_t n = g_log->tail(tail, sizeof tail);
            // From the start of the kLastLines-th line before the end.
            size_t from = n;
            int lines = 0;
            if (from > 0 && tail[from - 1] == '\n') --from;
            while (from > 0) {
                if (tail[from - 1] == '\n' && ++lines == CrashReport::kLastLines) break;
                --from;
            }
            put(fd, tail + from, n - from);
            if (n > 0 && tail[n - 1] != '\n') put(fd, "\n");
        }
        ::close(fd);
        put(STDERR_FILENO, "kite: crashed; a report is in ");
        put(STDERR_FILENO, g_path);
        put(STDERR_FILENO, "\n");
    }
    // Die of the same signal, as if there had been no handler: a fault happens again when
    // the faulting instruction is run again, now reaching the previous handler with its
    // real context; a signal sent by a process (kill, raise, abort) is sent once more.
    restore_previous(sig);
    if (info == nullptr || info->si_code <= 0) std::raise(sig);
}

void copy(char* to, size_t size, const std::string& from) {
    size_t n = from.size() < size - 1 ? from.size() : size - 1;
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

}  // namespace

void CrashReport::install(const std::string& report_path, const std::string& build,
                          const LogFile* log) {
    copy(g_path, sizeof g_path, report_path);
    std::string b = build;
    if (!b.empty() && b.back() != '\n') b += '\n';
    copy(g_build, sizeof g_build, b);
    g_log = log;
    if (g_alt_stack.empty()) {
        g_alt_stack.resize(64 * 1024);
        stack_t ss{};
        ss.ss_sp = g_alt_stack.data();
        ss.ss_size = g_alt_stack.size();
        sigaltstack(&ss, nullptr);
    }
    struct sigaction sa {};
    sa.sa_sigaction = on_crash;
    sa.sa_flags = SA_ONSTACK | SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
        struct sigaction old {};
        sigaction(kSignals[i], &sa, &old);
        // Installed twice, the first install's "previous" is the one to keep.
        if (old.sa_sigaction != on_crash) g_previous[i] = old;
    }
}

void CrashReport::uninstall() {
    for (int sig : kSignals) restore_previous(sig);
    g_log = nullptr;
}
