// kite-server: the realtime room service, one process with a lobby loop and a worker
// loop per core (or one loop, --workers 0), with the speed-ups under ENet that only
// this standalone server uses (server/speed/).
#include <algorithm>
#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/redis/redis_room_directory.h"
#include "server/server_config.h"
#include "server/server_process.h"
#include "server/speed/block_pool.h"
#include "server/speed/speed_config.h"
#include "server/speed/speed_tuning.h"

namespace {

srv::ServerProcess* g_server = nullptr;

extern "C" void on_stop_signal(int) {
    if (g_server) g_server->request_stop();
}

}  // namespace

#ifndef KITE_VERSION
#define KITE_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::cout << "kite-server " << KITE_VERSION << "\n";
        return 0;
    }
    srv::SpeedConfig speed;
    const srv::ExtraOptions speed_flags = srv::speed_options(speed);
    // The standalone server uses the machine: a worker loop per core unless told.
    srv::ServerConfig defaults;
    defaults.workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    srv::ConfigResult parsed = srv::parse_server_args(
        std::vector<std::string>(argv + 1, argv + argc), speed_flags, defaults);
    if (parsed.help) {
        std::cout << srv::server_usage(speed_flags);
        return 0;
    }
    if (!parsed.config) {
        std::cerr << "kite-server: " << parsed.error << "\n\n" << srv::server_usage(speed_flags);
        return 2;
    }
    // Before ENet allocates anything: its blocks must all come from the pool.
    if (speed.block_pool && !srv::install_block_pool_for_enet()) {
        std::cerr << "kite-server: the network layer failed to start\n";
        return 1;
    }
    srv::ServerConfig& config = *parsed.config;
    // Several servers share one lobby through Redis: each loop gets a connection of its
    // own, and the rooms live on worker loops the others can hand clients to.
    srv::ServerProcess::DirectoryFactory directories;
    std::string redis_error;
    if (!config.redis.empty()) {
        if (config.workers < 1) {
            std::cerr << "kite-server: --redis needs worker loops (--workers 1 or more)\n";
            return 2;
        }
        if (config.server_id.empty()) config.server_id = srv::random_server_id();
        directories = [&config, &redis_error]() -> std::unique_ptr<srv::RoomDirectory> {
            std::string why;
            auto d = srv::make_redis_directory(config.redis, config.server_id, &why);
            if (!d && redis_error.empty()) redis_error = why;
            return d;
        };
    }
    // Every loop tunes its own host; the first one tells what is in force.
    const srv::SpeedTuning* first = nullptr;
    srv::ServerProcess server(config, directories, [&]() -> std::unique_ptr<srv::HostTuning> {
        auto tuning = std::make_unique<srv::SpeedTuning>(speed);
        if (!first) first = tuning.get();
        return tuning;
    });
    // Before the loops open: a stop that comes while they do (a service manager that
    // changed its mind) ends the run cleanly instead of killing the process.
    g_server = &server;
    struct sigaction sa {};
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    std::string why;
    if (!server.open(&why) || !redis_error.empty()) {
        server.log().error(redis_error.empty() ? why : "the room directory: " + redis_error);
        g_server = nullptr;
        return 1;
    }
    // What is in force: a socket that could not be taken over is left to ENet.
    srv::SpeedConfig in_force = speed;
    in_force.batch_io = first && first->batched();
    server.log().info(srv::speed_summary(in_force));
    server.run();
    g_server = nullptr;
    return 0;
}
