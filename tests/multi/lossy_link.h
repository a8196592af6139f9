// A faulty link of the test's own between game clients and the room service: one UDP relay
// per client on a loopback port of its own, which drops a share of the datagrams each way and
// holds every other one for a fixed delay before passing it on. Traffic never leaves loopback.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <random>
#include <thread>
#include <vector>

class LossyLink {
  public:
    // Relays for `clients` clients to the server on 127.0.0.1:`server_port`: `loss` of the
    // datagrams (0..1) vanish each way, the others arrive `delay_ms` later.
    LossyLink(int server_port, size_t clients, double loss, int delay_ms)
        : loss_(loss), delay_(std::chrono::milliseconds(delay_ms)), rng_(12345) {
        server_ = loopback(server_port);
        for (size_t i = 0; i < clients; ++i) {
            Relay r;
            r.front = bound_socket();
            r.back = bound_socket();
            relays_.push_back(r);
        }
        thread_ = std::thread([this] { run(); });
    }
    ~LossyLink() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (Relay& r : relays_) {
            close(r.front);
            close(r.back);
        }
    }
    LossyLink(const LossyLink&) = delete;
    LossyLink& operator=(const LossyLink&) = delete;

    // The port client `i` connects to instead of the server's.
    int port(size_t i) const {
        sockaddr_in a{};
        socklen_t n = sizeof a;
        getsockname(relays_[i].front, reinterpret_cast<sockaddr*>(&a), &n);
        return ntohs(a.sin_port);
    }
    // Datagrams passed on and dropped so far, both ways.
    uint64_t passed() const { return passed_; }
    uint64_t dropped() const { return dropped_; }
    // Bytes client `i` sent toward the server, and the server sent toward it (lost ones too).
    uint64_t bytes_up(size_t i) const { return relays_[i].up; }
    uint64_t bytes_down(size_t i) const { return relays_[i].down; }
    // Seconds since the link opened.
    double seconds() const { return std::chrono::duration<double>(Clock::now() - opened_).count(); }

  private:
    using Clock = std::chrono::steady_clock;
    struct Relay {
        int front = -1;  // faces the client
        int back = -1;   // faces the server
        sockaddr_in client{};
        bool client_known = false;
        uint64_t up = 0, down = 0;
    };
    struct Held {
        Clock::time_point due;
        int socket;
        sockaddr_in to;
        std::vector<uint8_t> bytes;
    };

    static sockaddr_in loopback(int port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<uint16_t>(port));
        return a;
    }
    static int bound_socket() {
        const int s = socket(AF_INET, SOCK_DGRAM, 0);
        const sockaddr_in a = loopback(0);
        bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a);
        return s;
    }

    void take(int from, int to_socket, const sockaddr_in* to, Relay* learn, uint64_t* bytes) {
        uint8_t buf[65536];
        sockaddr_in src{};
        socklen_t n = sizeof src;
        const ssize_t got =
            recvfrom(from, buf, sizeof buf, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&src), &n);
        if (got <= 0) return;
        *bytes += static_cast<uint64_t>(got);
        if (learn) {
            learn->client = src;
            learn->client_known = true;
        }
        if (!to) return;  // the server spoke before the client did: nobody to tell
        if (std::uniform_real_distribution<double>(0, 1)(rng_) < loss_) {
            ++dropped_;
            return;
        }
        held_.push_back({Clock::now() + delay_, to_socket, *to, {buf, buf + got}});
    }

    void run() {
        while (!stop_) {
            std::vector<pollfd> fds;
            for (const Relay& r : relays_) {
                fds.push_back({r.front, POLLIN, 0});
                fds.push_back({r.back, POLLIN, 0});
            }
            poll(fds.data(), fds.size(), 1);
            for (size_t i = 0; i < relays_.size(); ++i) {
                Relay& r = relays_[i];
                if (fds[2 * i].revents & POLLIN) take(r.front, r.back, &server_, &r, &r.up);
                if (fds[2 * i + 1].revents & POLLIN)
                    take(r.back, r.front, r.client_known ? &r.client : nullptr, nullptr, &r.down);
            }
            // The delay is the same for every datagram, so the queue is in due order.
            const auto now = Clock::now();
            while (!held_.empty() && held_.front().due <= now) {
                const Held& h = held_.front();
                sendto(h.socket, h.bytes.data(), h.bytes.size(), 0,
                       reinterpret_cast<const sockaddr*>(&h.to), sizeof h.to);
                ++passed_;
                held_.pop_front();
            }
        }
    }

    double loss_;
    Clock::duration delay_;
    std::mt19937 rng_;
    sockaddr_in server_{};
    std::vector<Relay> relays_;
    std::deque<Held> held_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> passed_{0}, dropped_{0};
    Clock::time_point opened_ = Clock::now();
};
