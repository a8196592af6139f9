// Fuzzes the room service with what several clients might send: the input is a
// sequence of (session, length, bytes) records. Besides not crashing, the service
// must only ever send messages its clients can decode.
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "protocol/codec.h"
#include "server/local_room_directory.h"
#include "server/room_service.h"

namespace {

struct CheckingOutbox : srv::Outbox {
    void send(std::span<const srv::SessionId>, uint8_t, const eng::wire::Bytes& bytes) override {
        if (!eng::wire::decode_server_message(bytes)) std::abort();
    }
    void close(srv::SessionId, eng::wire::ErrorCode) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    srv::ServerConfig config;
    config.max_buffered_bytes = 4096;
    CheckingOutbox out;
    srv::ServerLog log(srv::LogLevel::Error);
    log.set_sink([](srv::LogLevel, const std::string&) {});
    // The first byte picks the loop: the single one, a lobby loop that sends rooms to a
    // worker, or a worker that sends lobby joins back.
    srv::LoopRole role;
    role.host_id = "f/1";
    auto directory = std::make_unique<srv::LocalRoomDirectory>();
    const uint8_t kind = size > 0 ? data[0] % 3 : 0;
    if (kind == 1) {
        role.host_id = "f/lobby";
        role.rooms = false;
        directory->register_host(srv::RoomHost{"f/1", "", 7001});
    } else if (kind == 2) {
        role.lobby = false;
        role.lobby_host = srv::RoomHost{"f/lobby", "", 7000};
    }
    srv::RoomService service(config, out, log, std::move(directory), role);
    constexpr int kSessions = 4;
    double now = 1;
    for (int i = 1; i <= kSessions; ++i) {
        service.on_connect(i, "127.0.0.1", now);
        // Half of them past the handshake already, so the rest of the input reaches rooms.
        if (i <= 3) {
            const auto hello =
                eng::wire::encode(eng::wire::Hello{eng::wire::kProtocolVersion, "1", "p"});
            service.on_receive(i, 0, hello, now);
        }
    }
    size_t pos = 0;
    while (pos + 2 <= size) {
        const uint8_t who = data[pos];
        const size_t len = data[pos + 1];
        pos += 2;
        const size_t take = std::min(len, size - pos);
        const srv::SessionId id = 1 + who % kSessions;
        if (who >= 0xF0) {
            // Connection churn: a session drops and comes back.
            service.on_disconnect(id, who & 1, now);
            service.on_connect(id, "127.0.0.1", now);
        } else {
            service.on_receive(id, who & 1, std::span<const uint8_t>(data + pos, take), now);
        }
        pos += take;
        now += 0.01;
        service.end_pass(now);
    }
    return 0;
}
