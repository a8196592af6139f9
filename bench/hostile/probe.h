// The bystanders of an attack: a player in a room who pings the server every 20 ms on
// a thread of his own, and a newcomer who tries to get in (connect, hello, create a
// room) while the attack runs.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "server/latency_histogram.h"

namespace hostile {

class PingProbe {
  public:
    explicit PingProbe(uint16_t port) : port_(port) {}
    ~PingProbe() { stop(); }
    // Connects, creates its room and pings until stopped; false when it cannot start.
    bool start();
    void stop();
    // Round trips since the last call, in microseconds; `lost` counts pings without a
    // pong within a second.
    srv::LatencyHistogram take(uint64_t* lost);

  private:
    void run();
    uint16_t port_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> ready_{false}, failed_{false};
    std::thread thread_;
    std::mutex mutex_;
    srv::LatencyHistogram rtt_;
    uint64_t lost_ = 0;
};

// Whether a new player from `from` gets connected, welcomed and into a new room within
// `seconds`; `took` is how long it took.
bool newcomer_gets_in(uint16_t port, const std::string& from, double seconds, double* took);

}  // namespace hostile
