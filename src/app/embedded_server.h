// The room service inside the game: a kite-server on a thread of this process,
// started when the configured local address does not answer. Other games on this
// machine (or the LAN, when the address is a LAN one) reach it like any server.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/local_server.h"

namespace srv {
class RoomServer;
class ServerLog;
}  // namespace srv

class EmbeddedServer : public eng::LocalServer {
  public:
    EmbeddedServer();
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // Listens on host:port on a thread of its own; false with a reason when it cannot
    // (the port is taken, perhaps by another game that started one first).
    bool start(const std::string& host, uint16_t port, std::string* error) override;
    // Closes every connection and ends the thread.
    void stop();
    bool running() const override;
    uint16_t port() const;

  private:
    std::unique_ptr<srv::ServerLog> log_;
    std::unique_ptr<srv::RoomServer> server_;
};

// The way the app hands the multiplayer client its fallback server.
eng::LocalServerFactory embedded_server_factory();
