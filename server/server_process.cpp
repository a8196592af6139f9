/*
 * Runs a server as one or more RoomServer loops in one process: a lobby loop, which also runs the
 * rooms when config_.workers is 0, and otherwise that many worker loops beside it. run goes
 * through start_threads to open, then waits for stop_ and logs summed stats at the set interval.
 * The lobby opens first because the workers are told its port. stop ends the loops and is also
 * what the destructor calls.
 */
#include "server/server_process.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace srv {

namespace {

double steady_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::string random_server_id() {
    std::random_device random;
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(random()));
    return text;
}

// Reads config_, not the moved-from parameter. Members are set in the order the class declares
// them, so config_ has to come before server_id_, and config_, shared_log_ and own_logs_ before
// log_, as loop_log uses them.
ServerProcess::ServerProcess(ServerConfig config, DirectoryFactory directories,
                             TuningFactory tuning, ServerLog* log)
    : config_(std::move(config)),
      directories_(std::move(directories)),
      tuning_(std::move(tuning)),
      server_id_(config_.server_id.empty() ? random_server_id() : config_.server_id),
      clock_start_(steady_seconds()),
      shared_log_(log),
      log_(log ? log : loop_log("kite-server")) {}

ServerProcess::~ServerProcess() {
    stop();
}

// With a log passed by the caller, neither tag nor config_.log_level has an effect here. Otherwise
// own_logs_ owns the new log; holding it by pointer keeps earlier results good when the vector
// grows.
ServerLog* ServerProcess::loop_log(const std::string& tag) {
    if (shared_log_) return shared_log_;
    own_logs_.push_back(std::make_unique<ServerLog>(config_.log_level, tag));
    return own_logs_.back().get();
}

// Without a factory, the loops' directories stand on one store_, made at first use; a store per
// loop would leave the lobby unaware of the workers' rooms.
std::unique_ptr<RoomDirectory> ServerProcess::make_directory() {
    if (directories_) return directories_();
    if (!store_) store_ = LocalRoomDirectory::make_store();
    return std::make_unique<LocalRoomDirectory>(store_);
}

std::unique_ptr<HostTuning> ServerProcess::make_tuning() {
    return tuning_ ? tuning_() : nullptr;
}

bool ServerProcess::open(std::string* error) {
    if (lobby_) return true;
    const int n = config_.workers;
    // The workers take port+1..port+n: 65530 with 5 workers ends at 65535 and passes, with 6 it is
    // refused. The check also keeps the cast for c.port below from wrapping. Port 0 needs none.
    if (config_.port != 0 && config_.port + n > 65535) {
        if (error)
            *error = "ports " + std::to_string(config_.port) + ".." +
                     std::to_string(config_.port + n) + " do not all exist";
        return false;
    }
    LoopSetup setup;
    setup.directory = make_directory();
    setup.clock_start = clock_start_;
    setup.role.host_id = server_id_ + (n > 0 ? "/lobby" : "");
    setup.role.rooms = n == 0;
    const std::string lobby_tag = n > 0 ? "kite-server/lobby" : "kite-server";
    lobby_ =
        std::make_unique<RoomServer>(config_, loop_log(lobby_tag), make_tuning(), std::move(setup));
    if (!lobby_->open(error)) return false;
    RoomHost lobby_host{server_id_ + "/lobby", config_.public_host, lobby_->port()};
    for (int i = 1; i <= n; ++i) {
        ServerConfig c = config_;
        c.port = config_.port == 0 ? 0 : static_cast<uint16_t>(config_.port + i);
        LoopSetup w;
        w.directory = make_directory();
        w.clock_start = clock_start_;
        w.role.host_id = server_id_ + "/" + std::to_string(i);
        w.role.lobby = false;
        w.role.lobby_host = lobby_host;
        // Stored before it is opened, so that stop reaches it even if open fails.
        workers_.push_back(std::make_unique<RoomServer>(
            c, loop_log("kite-server/" + std::to_string(i)), make_tuning(), std::move(w)));
        if (!workers_.back()->open(error)) return false;
    }
    if (n > 0) {
        std::string ports;
        for (int i = 1; i <= n; ++i) ports += (i > 1 ? ", " : "") + std::to_string(worker_port(i));
        log_->info("server " + server_id_ + ": lobby on port " + std::to_string(port()) + ", " +
                   std::to_string(n) + " worker loops on ports " + ports +
                   (config_.public_host.empty() ? "" : " of " + config_.public_host));
    }
    return true;
}

// Workers start before the lobby, so they are running when it begins to send them clients. On
// failure the loops already started go on until stop; run calls it.
bool ServerProcess::start_threads(std::string* error) {
    if (!open(error)) return false;
    // A stop asked for while the loops were opening (a signal at start) still stands.
    for (auto& w : workers_)
        if (!w->start_thread(error)) return false;
    return lobby_->start_thread(error);
}

void ServerProcess::run() {
    std::string why;
    if (!start_threads(&why)) {
        log_->error(why);
        stop();
        return;
    }
    double last = steady_seconds();
    // The flag is looked at about every 50 ms, so a stop is noticed with up to that delay.
    while (!stop_.load(std::memory_order_relaxed)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const double t = steady_seconds();
        if (!workers_.empty() && config_.stats_interval > 0 && t - last >= config_.stats_interval) {
            report(t - last);
            last = t;
        }
    }
    stop();
    if (!workers_.empty() && config_.stats_interval > 0) report(steady_seconds() - last);
}

// run and the destructor both come here, so a loop's stop has to bear a second call; with nothing
// opened it does nothing.
void ServerProcess::stop() {
    // Every loop hears the stop at once, so their goodbyes overlap.
    if (lobby_) lobby_->request_stop();
    for (auto& w : workers_) w->request_stop();
    for (auto& w : workers_) w->stop();
    if (lobby_) lobby_->stop();
}

uint16_t ServerProcess::port() const {
    return lobby_ ? lobby_->port() : 0;
}

uint16_t ServerProcess::worker_port(int i) const {
    return i >= 1 && i <= worker_count() ? workers_[static_cast<size_t>(i - 1)]->port() : 0;
}

// Needs open to have run, since loop(0) dereferences lobby_. Past the last worker, at throws
// std::out_of_range.
RoomServer& ServerProcess::loop(int i) {
    return i == 0 ? *lobby_ : *workers_.at(static_cast<size_t>(i - 1));
}

LoopTotals ServerProcess::totals() const {
    LoopTotals sum;
    auto add = [&](const RoomServer& loop) {
        const LoopTotals t = loop.totals();
        sum.clients += t.clients;
        sum.rooms += t.rooms;
        sum.relayed_measured += t.relayed_measured;
        // Added field by field: a counter new to ServiceStats stays out of the sum until it gets a
        // line here.
        ServiceStats& s = sum.service;
        s.messages_in += t.service.messages_in;
        s.bytes_in += t.service.bytes_in;
        s.calls += t.service.calls;
        s.poses += t.service.poses;
        s.relayed += t.service.relayed;
        s.rate_limited += t.service.rate_limited;
        s.poses_refused += t.service.poses_refused;
        s.malformed += t.service.malformed;
        s.failed_requests += t.service.failed_requests;
        s.handovers += t.service.handovers;
        s.tickets_claimed += t.service.tickets_claimed;
    };
    if (lobby_) add(*lobby_);
    for (const auto& w : workers_) add(*w);
    return sum;
}

// The two rates come from the change since reported_, the totals at the previous report: 1500 more
// messages in 10 s give 150 msg/s. The other figures are printed as they stand. A span of 0 counts
// as 1 s to avoid dividing by zero.
void ServerProcess::report(double span) {
    const LoopTotals t = totals();
    const ServiceStats& s = t.service;
    const ServiceStats& r = reported_.service;
    span = span > 0 ? span : 1;
    char line[400];
    std::snprintf(line, sizeof line,
                  "stats of all %d loops: %zu clients, %zu rooms; in %.0f msg/s, relayed %.0f "
                  "msg/s; hand-overs %llu, tickets claimed %llu; rate-limited %llu, malformed "
                  "%llu",
                  worker_count() + 1, t.clients, t.rooms,
                  static_cast<double>(s.messages_in - r.messages_in) / span,
                  static_cast<double>(s.relayed - r.relayed) / span,
                  static_cast<unsigned long long>(s.handovers),
                  static_cast<unsigned long long>(s.tickets_claimed),
                  static_cast<unsigned long long>(s.rate_limited),
                  static_cast<unsigned long long>(s.malformed));
    log_->info(line);
    reported_ = t;
}

}  // namespace srv
