// Fuzzes the server's configuration reader: a config file's text, and the same text
// split into command-line words.
#include <sstream>
#include <string>
#include <vector>

#include "server/server_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    srv::ServerConfig config;
    std::string error;
    srv::apply_config_text(text, config, &error);
    std::vector<std::string> args;
    std::istringstream words(text);
    for (std::string w; words >> w;) {
        if (w == "--config") continue;  // no files from fuzz input
        args.push_back(w);
    }
    srv::parse_server_args(args);
    return 0;
}
