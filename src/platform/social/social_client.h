// Blocking requests to kite-social, each with short timeouts. Holds the access token of
// the last login (the caller stores it where only its owner can read it, and never logs
// it). Safe to use from several threads at once.
#pragma once

#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

// One answer of the service.
struct SocialResult {
    int status = 0;    // HTTP status; 0 when nothing answered
    std::string body;  // raw answer (PNG bytes for a picture)
    std::string content_type;
    nlohmann::json json;     // the parsed answer when it is JSON, null otherwise
    std::string error_code;  // from {"error": {"code", "message"}}, or "unreachable"
    std::string error_message;

    bool ok() const { return status >= 200 && status < 300; }
};

// How long a call may take, seconds.
struct SocialTimeouts {
    double connect = 2;
    double read = 4;  // a presence poll adds its own wait
};

class SocialClient {
  public:
    SocialClient(std::string host, int port, SocialTimeouts timeouts = {});

    // Accounts. login() keeps the token and the user id on success; logout() forgets them.
    SocialResult create_account(const std::string& name, const std::string& password);
    SocialResult login(const std::string& name, const std::string& password);
    SocialResult logout();

    // A graph request as the game writes it ("me?fields=name", "/me/friends", "/7/picture?..");
    // GET, with the token.
    SocialResult graph(const std::string& path);
    // The own profile picture, a PNG.
    SocialResult upload_picture(const std::string& png);
    // An app request to friends.
    SocialResult app_request(const std::string& message, const std::vector<std::string>& to,
                             const std::string& title = "", const std::string& data = "");

    // Friendship.
    SocialResult ask_friend(const std::string& name);
    SocialResult accept_friend(const std::string& id);
    SocialResult remove_friend(const std::string& id);
    SocialResult friend_requests();

    // Presence (PresenceChannel drives these from its own thread).
    SocialResult set_status(int status);
    SocialResult subscribe(const std::vector<std::string>& ids);
    SocialResult poll_events(double wait);
    SocialResult send_message(const std::string& to, const std::string& text);
    SocialResult leave_presence();

    // Any request (method, path with query, JSON or raw body).
    SocialResult send(const std::string& method, const std::string& target,
                      const std::string& body = "",
                      const std::string& content_type = "application/json", double extra_wait = 0);

    void set_token(const std::string& token, const std::string& user_id);
    std::string token() const;
    std::string user_id() const;
    bool logged_in() const { return !token().empty(); }
    const std::string& host() const { return host_; }
    int port() const { return port_; }

  private:
    std::string host_;
    int port_;
    SocialTimeouts timeouts_;
    mutable std::mutex mutex_;
    std::string token_;
    std::string user_id_;
};

}  // namespace eng
