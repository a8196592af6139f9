// kite-server as one process of several event loops: a lobby loop on the configured
// port and `workers` worker loops on the ports after it, each a RoomServer with its
// own ENet host on a thread of its own. They share one clock (network time does not
// jump when a client moves between them) and one room directory: a LocalRoomDirectory
// store, or one directory per loop from the owner's factory (an outside store shared
// with other servers). With no workers it is the single loop that runs everything.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/host_tuning.h"
#include "server/local_room_directory.h"
#include "server/room_directory.h"
#include "server/room_server.h"
#include "server/server_config.h"
#include "server/server_log.h"

namespace srv {

class ServerProcess {
  public:
    // Makes a loop's directory; called once per loop, on the thread that opens them.
    using DirectoryFactory = std::function<std::unique_ptr<RoomDirectory>()>;
    // Makes a loop's host tuning (may return nullptr).
    using TuningFactory = std::function<std::unique_ptr<HostTuning>()>;

    // `log` (not owned; nullptr: each loop logs to stderr under its host id) is shared
    // by every loop's thread when given, so its sink must bear that.
    explicit ServerProcess(ServerConfig config, DirectoryFactory directories = {},
                           TuningFactory tuning = {}, ServerLog* log = nullptr);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Opens every loop's host; false with a reason when one cannot listen.
    bool open(std::string* error);
    // Runs every loop on its own thread until a stop is requested, logging summaries
    // that add the loops up, then stops them all.
    void run();
    // Asks run() to return; safe from a signal handler and from other threads.
    void request_stop() { stop_.store(true, std::memory_order_relaxed); }
    // Opens and starts every loop on its own thread (the tests), and stops them.
    bool start_threads(std::string* error);
    void stop();

    const std::string& server_id() const { return server_id_; }
    int worker_count() const { return static_cast<int>(workers_.size()); }
    // The port clients first connect to (the lobby's, or the single loop's).
    uint16_t port() const;
    // Worker i's port, i = 1..worker_count().
    uint16_t worker_port(int i) const;
    // The loop with `i` (0: the lobby or the single loop; 1..N: the workers).
    RoomServer& loop(int i);
    // Every loop's counters added up, as of their last summaries.
    LoopTotals totals() const;
    ServerLog& log() { return *log_; }

  private:
    std::unique_ptr<RoomDirectory> make_directory();
    std::unique_ptr<HostTuning> make_tuning();
    ServerLog* loop_log(const std::string& tag);
    void report(double span);

    ServerConfig config_;
    DirectoryFactory directories_;
    TuningFactory tuning_;
    std::shared_ptr<LocalRoomDirectory::Store> store_;
    std::string server_id_;
    double clock_start_ = 0;
    ServerLog* shared_log_;
    std::vector<std::unique_ptr<ServerLog>> own_logs_;
    ServerLog* log_;
    std::unique_ptr<RoomServer> lobby_;
    std::vector<std::unique_ptr<RoomServer>> workers_;
    std::atomic<bool> stop_{false};
    LoopTotals reported_;
};

// A random server id of 8 hex characters.
std::string random_server_id();

}  // namespace srv
