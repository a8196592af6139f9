// kite-server: the realtime room service, one process, one event loop.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "server/block_pool.h"
#include "server/room_server.h"
#include "server/server_config.h"

namespace {

// A signal handler receives only the signal number, so it needs a global to reach the server.
srv::RoomServer* g_server = nullptr;

extern "C" void on_stop_signal(int) {
    if (g_server) g_server->request_stop();
}

}  // namespace

int main(int argc, char** argv) {
    // Before ENet allocates anything: its blocks must all come from the pool.
    if (!srv::install_block_pool_for_enet()) {
        std::cerr << "kite-server: the network layer failed to start\n";
        return 1;
    }
    srv::ConfigResult parsed =
        srv::parse_server_args(std::vector<std::string>(argv + 1, argv + argc));
    // Help is looked at before the missing config, so asking for it exits with 0. Bad arguments
    // exit with 2, a failed start with 1.
    if (parsed.help) {
        std::cout << srv::server_usage();
        return 0;
    }
    if (!parsed.config) {
        std::cerr << "kite-server: " << parsed.error << "\n\n" << srv::server_usage();
        return 2;
    }
    srv::RoomServer server(*parsed.config);
    std::string why;
    if (!server.open(&why)) {
        server.log().error(why);
        return 1;
    }
    // Set before the handlers are installed, so the first signal already finds the server.
    g_server = &server;
    struct sigaction sa {};
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    server.run();
    // Cleared before the server is destroyed on return; a late signal then does nothing.
    g_server = nullptr;
    return 0;
}
