// The social service on HTTP: cpp-httplib's listener and thread pool in front of
// SocialService, and a sweeper thread that expires silent presence clients.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "social_server/social_service.h"

namespace httplib {
class Server;
}

namespace social_server {

class SocialHttpServer {
  public:
    explicit SocialHttpServer(SocialService& service);
    ~SocialHttpServer();
    SocialHttpServer(const SocialHttpServer&) = delete;
    SocialHttpServer& operator=(const SocialHttpServer&) = delete;

    // Binds the configured address and port (port 0: any free one); false with the
    // reason in *why.
    bool open(std::string* why);
    // The port listened on, once open.
    int port() const { return port_; }
    // Serves until stop(); returns after the last request is answered.
    void run();
    // run() on a thread of its own (the tests, an embedding program).
    void start_thread();
    // Ends the long polls and the listener; joins the thread start_thread() made. Safe to
    // call from any thread but a request's, before, during or after run(), and more than
    // once.
    void stop();

  private:
    void sweep_loop();

    SocialService& service_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> run_entered_{false};
    std::atomic<bool> served_{false};  // run() has returned
    std::thread serve_thread_;
    std::thread sweep_thread_;
    std::mutex sweep_mutex_;
    std::condition_variable sweep_wake_;  // stop() cuts the sweeper's pause short
};

}  // namespace social_server
