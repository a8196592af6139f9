#include "probe.h"

#include <chrono>
#include <map>

#include "wire_client.h"

namespace hostile {

using namespace eng::wire;
using Clock = std::chrono::steady_clock;

namespace {
double seconds_since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}
}  // namespace

bool PingProbe::start() {
    thread_ = std::thread([this] { run(); });
    while (!ready_ && !failed_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return ready_;
}

void PingProbe::stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

srv::LatencyHistogram PingProbe::take(uint64_t* lost) {
    std::lock_guard<std::mutex> lock(mutex_);
    srv::LatencyHistogram h = rtt_;
    rtt_.clear();
    if (lost) *lost = lost_;
    lost_ = 0;
    return h;
}

void PingProbe::run() {
    WireClient c("127.0.0.1", port_);
    const auto t0 = Clock::now();
    bool in_room = false, asked_hello = false, asked_room = false;
    std::map<double, bool> outstanding;  // ping times (seconds since t0) awaiting a pong
    double next_ping = 0;
    auto on = [&](const ServerMessage& m) {
        if (std::holds_alternative<RoomJoined>(m)) in_room = true;
        if (auto* p = std::get_if<Pong>(&m)) {
            auto it = outstanding.find(p->client_time);
            if (it == outstanding.end()) return;
            const double rtt = seconds_since(t0) - p->client_time;
            outstanding.erase(it);
            std::lock_guard<std::mutex> lock(mutex_);
            rtt_.add(rtt * 1e6);
        }
    };
    while (!stop_) {
        c.service(on);
        const double now = seconds_since(t0);
        if (c.closed || (!in_room && now > 10)) {
            failed_ = true;
            return;
        }
        if (c.connected && !asked_hello) {
            c.hello("Probe");
            asked_hello = true;
        }
        if (c.welcomed && !asked_room) {
            c.send(encode(CreateRoom{"", {}}));
            asked_room = true;
        }
        if (in_room) {
            ready_ = true;
            if (now >= next_ping) {
                // Poses and pings travel unreliable on channel 1, as in a match.
                c.send(encode(Ping{now}), false, kUnreliableChannel);
                outstanding[now] = true;
                next_ping = now + 0.02;
            }
            while (!outstanding.empty() && now - outstanding.begin()->first > 1) {
                outstanding.erase(outstanding.begin());
                std::lock_guard<std::mutex> lock(mutex_);
                ++lost_;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

bool newcomer_gets_in(uint16_t port, const std::string& from, double seconds, double* took) {
    const auto t0 = Clock::now();
    // The game's connection check tries again every second while it is not connected.
    double next_try = 0;
    std::unique_ptr<WireClient> c;
    bool asked_hello = false, asked_room = false, in_room = false;
    while (seconds_since(t0) < seconds) {
        if ((!c || c->closed || (!c->connected && seconds_since(t0) > next_try)) &&
            seconds_since(t0) >= next_try) {
            c = std::make_unique<WireClient>(from, port);
            asked_hello = asked_room = false;
            next_try = seconds_since(t0) + 1;
        }
        c->service([&](const ServerMessage& m) {
            if (std::holds_alternative<RoomJoined>(m)) in_room = true;
        });
        if (c->connected && !asked_hello) {
            c->hello("Newcomer");
            asked_hello = true;
        }
        if (c->welcomed && !asked_room) {
            c->send(encode(CreateRoom{"", {}}));
            asked_room = true;
        }
        if (in_room) {
            *took = seconds_since(t0);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    *took = seconds_since(t0);
    return false;
}

}  // namespace hostile
