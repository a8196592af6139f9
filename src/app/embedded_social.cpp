#include "app/embedded_social.h"

#include "social_server/social_config.h"
#include "social_server/social_http_server.h"
#include "social_server/social_service.h"

EmbeddedSocial::EmbeddedSocial() = default;

EmbeddedSocial::~EmbeddedSocial() {
    stop();
}

bool EmbeddedSocial::start(const std::string& host, uint16_t port, const std::string& db,
                           std::string* error) {
    if (running()) return true;
    social_server::SocialConfig config = social_server::default_social_config();
    config.bind = host == "localhost" ? "127.0.0.1" : host;
    config.port = port;
    config.db = db;
    // The game's own log stays readable: only problems are worth a line here.
    config.log_level = srv::LogLevel::Warn;
    // A handful of players on one machine or a LAN, each holding one long poll.
    config.threads = 16;
    auto service = std::make_unique<social_server::SocialService>(config);
    if (!service->open(error)) return false;
    auto server = std::make_unique<social_server::SocialHttpServer>(*service);
    if (!server->open(error)) return false;
    server->start_thread();
    service_ = std::move(service);
    server_ = std::move(server);
    return true;
}

int EmbeddedSocial::port() const {
    return server_ ? server_->port() : 0;
}

void EmbeddedSocial::stop() {
    if (server_) server_->stop();
    server_.reset();
    service_.reset();
}
