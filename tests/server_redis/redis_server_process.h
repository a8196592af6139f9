// A redis-server of a test's own: on a free loopback port, in a scratch folder,
// without saving anything, killed when the object goes. It can be killed, frozen and
// started again on the same port to show what the directory does when Redis goes away.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace srv::testing {

class RedisServerProcess {
  public:
    // The redis-server program, or "" when it is not installed.
    static std::string program();

    // `password`: started with requirepass (empty: none).
    explicit RedisServerProcess(std::string password = "");
    ~RedisServerProcess();
    RedisServerProcess(const RedisServerProcess&) = delete;
    RedisServerProcess& operator=(const RedisServerProcess&) = delete;

    // Starts it (again) and waits until it answers; false with `error` when it will not.
    bool start(std::string* error);
    // Kills it at once (no goodbye to its clients) and waits for it to end.
    void kill();
    // Stops and resumes the process: connections stay open, nothing answers meanwhile.
    void freeze();
    void thaw();

    uint16_t port() const { return port_; }
    // redis://[:password@]127.0.0.1:port
    std::string url() const;

  private:
    std::string password_;
    std::string folder_;
    uint16_t port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace srv::testing
