/*
 * Runs a redis-server child for a test: start() finds the executable, picks a loopback port,
 * forks, then polls with PING until the child answers or exits. pid_ is above zero only while a
 * child is still to be reaped, so kill(), freeze() and thaw() do nothing without one. port_ is
 * picked by the first start() and kept afterwards, so url() stays the same across a kill and
 * restart. The scratch folder made by the constructor holds the log and outlives each child until
 * the destructor.
 */
#include "redis_server_process.h"

#include <arpa/inet.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

namespace srv::testing {

namespace {

// A loopback TCP port nobody listens on just now.
uint16_t free_port() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel to choose an unused port, which getsockname then reads back.
    a.sin_port = 0;
    socklen_t len = sizeof a;
    uint16_t port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(s);
    return port;
}

bool answers_ping(uint16_t port, const std::string& password) {
    timeval tv{0, 200 * 1000};
    redisContext* c = redisConnectWithTimeout("127.0.0.1", port, tv);
    // A failed connect can still hand back a context carrying the error, and that has to be freed
    // too.
    if (!c || c->err) {
        if (c) redisFree(c);
        return false;
    }
    bool ok = true;
    // Under requirepass an unauthenticated PING gets an error reply, not a status, so AUTH goes
    // first.
    if (!password.empty()) {
        auto* r = static_cast<redisReply*>(redisCommand(c, "AUTH %s", password.c_str()));
        ok = r && r->type == REDIS_REPLY_STATUS;
        if (r) freeReplyObject(r);
    }
    if (ok) {
        auto* r = static_cast<redisReply*>(redisCommand(c, "PING"));
        ok = r && r->type == REDIS_REPLY_STATUS;
        if (r) freeReplyObject(r);
    }
    redisFree(c);
    return ok;
}

}  // namespace

std::string RedisServerProcess::program() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    // Searched last, so a redis-server found through PATH wins.
    dirs += ":/usr/sbin:/usr/bin";
    size_t from = 0;
    while (from <= dirs.size()) {
        const size_t to = dirs.find(':', from);
        const std::string dir =
            dirs.substr(from, to == std::string::npos ? std::string::npos : to - from);
        if (!dir.empty()) {
            const std::string candidate = dir + "/redis-server";
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        if (to == std::string::npos) break;
        from = to + 1;
    }
    return "";
}

RedisServerProcess::RedisServerProcess(std::string password) : password_(std::move(password)) {
    // mkdtemp fills in the X's in place, so it needs a writable buffer. On failure folder_ stays
    // empty and start() reports it.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kite-redis-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
}

RedisServerProcess::~RedisServerProcess() {
    thaw();
    kill();
    if (!folder_.empty()) {
        // With an error_code, a filesystem failure is not thrown out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

std::string RedisServerProcess::url() const {
    return "redis://" + (password_.empty() ? std::string() : ":" + password_ + "@") +
           "127.0.0.1:" + std::to_string(port_);
}

bool RedisServerProcess::start(std::string* error) {
    const std::string exe = program();
    if (exe.empty() || folder_.empty()) {
        *error = exe.empty() ? "redis-server is not installed" : "no scratch folder";
        return false;
    }
    if (pid_ > 0) kill();
    // A port picked free may be taken before redis-server binds it: try a few.
    const bool again = port_ != 0;
    // A first start takes a fresh port on each attempt; a restart retries its old port, pausing
    // 200 ms between attempts.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!again) port_ = free_port();
        std::vector<std::string> args{
            exe,      "--port",    std::to_string(port_), "--bind", "127.0.0.1",
            "--save", "",          "--appendonly",        "no",     "--dir",
            folder_,  "--logfile", folder_ + "/redis.log"};
        if (!password_.empty()) {
            args.push_back("--requirepass");
            args.push_back(password_);
        }
        const pid_t pid = fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            // execv returns only on failure. _exit then skips the exit handlers and stdio buffers
            // copied from the parent, and the parent's waitpid notices the exit.
            execv(exe.c_str(), argv.data());
            _exit(127);
        }
        if (pid < 0) break;
        pid_ = pid;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (answers_ping(port_, password_)) return true;
            int status = 0;
            // Nonzero once the child has ended, for example because its port was taken. It is
            // reaped here, so pid_ is cleared to keep kill() off a stale pid.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (pid_ > 0) kill();
        if (again) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    *error = "redis-server would not answer on port " + std::to_string(port_) + " (see " + folder_ +
             "/redis.log)";
    return false;
}

void RedisServerProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    // Reaps the child, so its listening port is released before a restart binds it again.
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

void RedisServerProcess::freeze() {
    if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void RedisServerProcess::thaw() {
    if (pid_ > 0) ::kill(pid_, SIGCONT);
}

}  // namespace srv::testing
