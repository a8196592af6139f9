// The account service inside the game: kite-social on threads of this process, started
// when the configured local address does not answer, its database in the profile folder.
// Other games on this machine reach it like the real one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace social_server {
class SocialHttpServer;
class SocialService;
}  // namespace social_server

class EmbeddedSocial {
  public:
    EmbeddedSocial();
    ~EmbeddedSocial();
    EmbeddedSocial(const EmbeddedSocial&) = delete;
    EmbeddedSocial& operator=(const EmbeddedSocial&) = delete;

    // Serves host:port from the database `db`; false with a reason when it cannot (the
    // port is taken, perhaps by another game that started one first).
    bool start(const std::string& host, uint16_t port, const std::string& db, std::string* error);
    // Answers the waiting polls, closes the listener and the database.
    void stop();
    bool running() const { return server_ != nullptr; }
    // The port listened on, 0 when not serving.
    int port() const;

  private:
    std::unique_ptr<social_server::SocialService> service_;
    std::unique_ptr<social_server::SocialHttpServer> server_;
};
