// kite-social: the game's own social service. The stop signals are blocked in every
// thread and taken by the main thread alone with sigwait, so stopping runs as ordinary
// code rather than inside a signal handler.
#include <pthread.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "social_server/social_config.h"
#include "social_server/social_http_server.h"
#include "social_server/social_service.h"

int main(int argc, char** argv) {
    social_server::SocialConfigResult parsed =
        social_server::parse_social_args(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help) {
        std::cout << social_server::social_usage();
        return 0;
    }
    if (!parsed.config) {
        std::cerr << "kite-social: " << parsed.error << "\n\n" << social_server::social_usage();
        return 2;
    }
    // Before any thread starts, so that every thread inherits the mask.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    social_server::SocialService service(*parsed.config);
    std::string why;
    if (!service.open(&why)) {
        service.log().error(why);
        return 1;
    }
    social_server::SocialHttpServer server(service);
    if (!server.open(&why)) {
        service.log().error(why);
        return 1;
    }
    server.start_thread();
    int signal = 0;
    sigwait(&stop_signals, &signal);
    service.log().info(std::string("stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
    server.stop();
    service.log().info("stopped");
    return 0;
}
