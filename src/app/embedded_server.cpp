/*
 * Wraps a room server and its log so that holding a server object means running. A start builds
 * both and keeps the server only if its thread started; a stop ends the thread before dropping the
 * object.
 */
#include "app/embedded_server.h"

#include "server/room_server.h"
#include "server/server_log.h"

EmbeddedServer::EmbeddedServer() = default;

EmbeddedServer::~EmbeddedServer() {
    stop();
}

bool EmbeddedServer::start(const std::string& host, uint16_t port, std::string* error) {
    if (running()) return true;
    srv::ServerConfig config;
    config.bind = host == "localhost" ? "127.0.0.1" : host;
    config.port = port;
    // The game's own log stays readable: only problems are worth a line here.
    log_ = std::make_unique<srv::ServerLog>(srv::LogLevel::Warn, "embedded kite-server");
    // The server is given a plain pointer to the log, so log_ must outlive server_; the member
    // order and stop() both keep to that.
    server_ = std::make_unique<srv::RoomServer>(config, log_.get());
    if (!server_->start_thread(error)) {
        // running() tests only this pointer, so a failed start has to clear it or the next start
        // would return true without listening.
        server_.reset();
        return false;
    }
    return true;
}

void EmbeddedServer::stop() {
    if (server_) server_->stop();
    server_.reset();
}

bool EmbeddedServer::running() const {
    return server_ != nullptr;
}

uint16_t EmbeddedServer::port() const {
    return server_ ? server_->port() : 0;
}

eng::LocalServerFactory embedded_server_factory() {
    return [] { return std::make_unique<EmbeddedServer>(); };
}
