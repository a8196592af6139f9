// kite-social: the game's own social service. The stop signals are blocked in every
// thread and taken by the main thread alone with sigwait, so stopping runs as ordinary
// code rather than inside a signal handler.
#include <pthread.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "social_server/social_config.h"
#include "social_server/social_http_server.h"
#include "social_server/social_service.h"

namespace {

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The settings of a config file as flags: lines "key = value", '#' starting a comment, each
// key the name of a flag. False with `error` when the file cannot be read or a line does
// not read as its flag would.
bool config_file_flags(const std::string& file, std::vector<std::string>* flags,
                       std::string* error) {
    std::ifstream in(file);
    if (!in) {
        *error = "cannot read config file " + file;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        line = trim(line);
        if (line.empty()) continue;
        const auto eq = line.find('=');
        const std::string key = trim(line.substr(0, eq));
        const std::string flag =
            "--" + key + "=" + (eq == std::string::npos ? "" : trim(line.substr(eq + 1)));
        // Each line alone, so that a bad one is named by its number.
        const social_server::SocialConfigResult alone = social_server::parse_social_args({flag});
        if (!alone.config) {
            *error = file + ": line " + std::to_string(number) + ": " + alone.error;
            return false;
        }
        flags->push_back(flag);
    }
    return true;
}

// The command line with the settings of its --config file put before its own flags, so that
// a flag overrides the file wherever it stands.
bool with_config_file(const std::vector<std::string>& args, std::vector<std::string>* out,
                      std::string* error) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--config") {
            rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) {
            *error = "--config needs a file";
            return false;
        }
        if (!config_file_flags(args[++i], out, error)) return false;
    }
    out->insert(out->end(), rest.begin(), rest.end());
    return true;
}

std::string usage() {
    return social_server::social_usage() +
           "\nkite-social --config FILE reads settings from FILE: lines 'key = value', '#'\n"
           "starting a comment, each key an option's name without its dashes; options given\n"
           "on the command line override the file.\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> given(argv + 1, argv + argc);
    for (const std::string& a : given) {
        if (a == "--help" || a == "-h") {
            std::cout << usage();
            return 0;
        }
    }
    std::vector<std::string> args;
    std::string why;
    if (!with_config_file(given, &args, &why)) {
        std::cerr << "kite-social: " << why << "\n\n" << usage();
        return 2;
    }
    social_server::SocialConfigResult parsed = social_server::parse_social_args(args);
    if (!parsed.config) {
        std::cerr << "kite-social: " << parsed.error << "\n\n" << usage();
        return 2;
    }
    // Before any thread starts, so that every thread inherits the mask.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    social_server::SocialService service(*parsed.config);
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
