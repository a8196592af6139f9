// Writes well-formed inputs for each fuzz target, so the fuzzers start from real
// messages rather than from nothing: fuzz_seeds DIR.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "protocol/codec.h"
#include "server/fuzz/sample_messages.h"

namespace {

using namespace eng::wire;

// The number alone names the file, so writing the same number twice into one directory replaces
// the earlier seed.
void write(const std::filesystem::path& dir, int n, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / ("seed" + std::to_string(n)), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // One counter serves the targets together, so the numbers in a single directory may start
    // above 0.
    int n = 0;
    std::vector<uint8_t> session_script;
    for (const ClientMessage& m : srv::samples::requests()) {
        const Bytes b = encode_client(m);
        write(root / "fuzz_client_message", n++, b);
        // The service fuzzer reads (session, length, bytes) records.
        if (b.size() < 256) {
            // The write above has already advanced n: the first request goes to session 1, the
            // next to 2, the third to 0. The length takes one byte, which is why requests of 256
            // bytes or more stay out of the script.
            session_script.push_back(static_cast<uint8_t>(n % 3));
            session_script.push_back(static_cast<uint8_t>(b.size()));
            session_script.insert(session_script.end(), b.begin(), b.end());
            // The script is never cleared, so each file repeats the records before it and adds
            // one: the third holds the first three requests.
            write(root / "fuzz_room_service", n, session_script);
        }
    }
    for (const ServerMessage& m : srv::samples::answers())
        write(root / "fuzz_server_message", n++, encode_server(m));
    const std::string conf =
        "port = 7777\nbind = 0.0.0.0\n# comment\nlist-full-rooms\nmessage-rate = 60\n";
    write(root / "fuzz_config_text", n++, std::vector<uint8_t>(conf.begin(), conf.end()));
    const std::string flags = "--port 9000 --log-level debug --stats-interval 5 --help";
    write(root / "fuzz_config_text", n++, std::vector<uint8_t>(flags.begin(), flags.end()));
    return 0;
}
