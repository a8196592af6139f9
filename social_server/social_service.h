// kite-social's logic: one request in, one reply out, with no socket in sight, so the HTTP
// layer, the tests and the fuzzer all drive the same code. Thread-safe: each request takes
// the service's lock, and lets go of it while a password hash runs and while a presence
// long poll waits.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "server/rate_limiter.h"
#include "server/server_log.h"
#include "social_server/api_message.h"
#include "social_server/password_hasher.h"
#include "social_server/presence_hub.h"
#include "social_server/request_target.h"
#include "social_server/social_config.h"
#include "social_server/social_store.h"

namespace social_server {

class SocialService {
  public:
    // Seconds; the wall clock by default, since token expiry survives restarts. Tests pass
    // a clock they move by hand.
    using Clock = std::function<double()>;

    explicit SocialService(SocialConfig config, Clock clock = {});

    // Opens the database; false with the reason in *why.
    bool open(std::string* why);
    // Answers one request. May block for a presence long poll (at most max_poll_wait).
    ApiReply handle(const ApiRequest& request);
    // Housekeeping, a few times a second: presence clients gone silent go offline (their
    // friends are told), and spent limits and tokens are forgotten.
    void sweep();
    // Ends every waiting long poll; later ones answer at once. For a clean shutdown.
    void stop();

    srv::ServerLog& log() { return log_; }
    const SocialConfig& config() const { return config_; }

  private:
    using Lock = std::unique_lock<std::mutex>;
    // The account a request speaks for, from its access token.
    struct Caller {
        int64_t id = 0;
        std::string name;
    };
    // What a handler sees: the request, its parsed target, the caller when it has a valid
    // token, and the lock it may release around slow work.
    struct Call {
        const ApiRequest& request;
        const RequestTarget& target;
        std::optional<Caller> caller;
        Lock& lock;
        double now;
    };
    using Handler = ApiReply (SocialService::*)(Call&);

    ApiReply route(Call& call);
    std::optional<Caller> caller_of(const ApiRequest& request, double now);
    std::string base_address(const ApiRequest& request) const;
    nlohmann::json picture_field(int64_t user, int width, int height, const std::string& base);

    // Accounts (social_service_accounts.cpp).
    ApiReply create_account(Call& call);
    ApiReply login(Call& call);
    ApiReply logout(Call& call);
    // Graph requests (social_service_graph.cpp).
    ApiReply graph_me(Call& call);
    ApiReply graph_friends(Call& call);
    ApiReply graph_invitable_friends(Call& call);
    ApiReply graph_picture(Call& call);
    ApiReply upload_picture(Call& call);
    ApiReply list_app_requests(Call& call);
    ApiReply send_app_request(Call& call);
    ApiReply delete_app_request(Call& call);
    // Friendship (social_service_friends.cpp).
    ApiReply list_friend_requests(Call& call);
    ApiReply ask_friend(Call& call);
    ApiReply accept_friend(Call& call);
    ApiReply remove_friend(Call& call);
    // Presence and private messages (social_service_presence.cpp).
    ApiReply presence_status(Call& call);
    ApiReply presence_subscribe(Call& call);
    ApiReply presence_unsubscribe(Call& call);
    ApiReply presence_events(Call& call);
    ApiReply presence_message(Call& call);
    ApiReply presence_leave(Call& call);
    // Tells the friends watching `user` its new status.
    void announce_status(int64_t user, int status);

    // The account named by a path segment: "me", the caller's own id, or another id.
    std::optional<int64_t> user_segment(const Call& call, size_t index) const;

    SocialConfig config_;
    Clock clock_;
    srv::ServerLog log_;
    PasswordHasher hasher_;

    std::mutex mutex_;
    std::condition_variable presence_changed_;
    SocialStore store_;
    PresenceHub presence_;
    bool stopping_ = false;
    // Token buckets: every request per address; failed logins per address and per name
    // (lower-cased, so a name that does not exist is limited the same way); accounts made
    // per address.
    std::map<std::string, srv::RateLimiter> requests_by_address_;
    std::map<std::string, srv::RateLimiter> login_failures_by_address_;
    std::map<std::string, srv::RateLimiter> login_failures_by_name_;
    std::map<std::string, srv::RateLimiter> accounts_by_address_;
    // Password checks running now, per address and per "name:" + lower-cased name.
    std::map<std::string, int> logins_checking_;
    double last_prune_ = 0;
};

}  // namespace social_server
