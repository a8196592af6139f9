/*
 * Turns one parsed HTTP-like request into one reply, and holds the state that all requests share.
 * A request passes the per-address limit and the size check, has its target parsed and its token
 * resolved to a caller, and then goes through the route table to a handler. The store, the
 * presence hub and the limiter maps are guarded by one mutex, taken on entry and lent to the
 * handler through Call. A periodic sweep takes the same mutex to expire presence clients, refilled
 * limiters and old tokens.
 */
#include "social_server/social_service.h"

#include <cctype>
#include <chrono>
#include <utility>

#include "social_server/access_token.h"
#include "social_server/account_rules.h"

namespace social_server {

namespace {

double wall_clock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Forgets the buckets that have refilled: nothing is left to remember about them.
void prune(std::map<std::string, srv::RateLimiter>& buckets, double now) {
    // erase() returns the iterator after the removed entry, so the loop never advances from an
    // invalid one.
    for (auto it = buckets.begin(); it != buckets.end();)
        it = it->second.full(now) ? buckets.erase(it) : std::next(it);
}

struct Route {
    const char* method;
    // The path's segments; "*" stands for any one segment (an id).
    std::vector<const char*> path;
    bool needs_login;
};

// Compares by content, segment by segment, and the counts must agree: {"*", "friends"} takes
// /7/friends but not /7 or /7/friends/9.
bool matches(const Route& route, const std::vector<std::string>& segments) {
    if (route.path.size() != segments.size()) return false;
    for (size_t i = 0; i < segments.size(); ++i)
        if (std::string_view(route.path[i]) != "*" && route.path[i] != segments[i]) return false;
    return true;
}

}  // namespace

// The parameter is moved from first, so the later members read config_ instead. An empty clock
// falls back to wall_clock.
SocialService::SocialService(SocialConfig config, Clock clock)
    : config_(std::move(config)),
      clock_(clock ? std::move(clock) : Clock(wall_clock)),
      log_(config_.log_level, "kite-social"),
      hasher_(config_.hash_cost) {}

bool SocialService::open(std::string* why) {
    Lock lock(mutex_);
    // libsodium has to be initialised before its other functions are used, so a failure here ends
    // the opening before the database is touched.
    if (!start_sodium()) {
        *why = "libsodium cannot start on this machine";
        return false;
    }
    return store_.open(config_.db, why);
}

void SocialService::stop() {
    Lock lock(mutex_);
    // Set under the mutex, so a poll that has tested its condition but is not yet asleep cannot
    // miss the notification.
    stopping_ = true;
    presence_changed_.notify_all();
}

ApiReply SocialService::handle(const ApiRequest& request) {
    Lock lock(mutex_);
    // Read once: the limiter, the token check and the handler all work from this instant, even if
    // the handler releases the lock and waits.
    const double now = clock_();
    auto [bucket, fresh] = requests_by_address_.try_emplace(request.remote, config_.request_rate,
                                                            config_.request_burst);
    // Taken before any other check, so malformed and oversized requests use up the allowance too.
    // With the defaults an address may send 120 at once, then 30 a second.
    if (!bucket->second.take(now))
        return error_reply(429, "rate_limited", "too many requests from this address; slow down");
    // The HTTP listener is given the same limit; this check covers callers that use handle()
    // directly. A body of exactly max_body bytes passes.
    if (request.body.size() > config_.max_body)
        return error_reply(
            413, "too_large",
            "the body is larger than " + std::to_string(config_.max_body) + " bytes");
    std::string problem;
    std::optional<RequestTarget> target = parse_request_target(request.target, &problem);
    if (!target) return error_reply(400, "bad_target", problem);
    // Call keeps references to the request, the target and the lock, so it must not outlive this
    // function.
    Call call{request, *target, caller_of(request, now), lock, now};
    ApiReply r = route(call);
    // Method, path and status only: bodies hold passwords and answers hold tokens.
    if (log_.enabled(srv::LogLevel::Debug))
        log_.debug(request.method + " " + request.target.substr(0, request.target.find('?')) +
                   " -> " + std::to_string(r.status));
    return r;
}

ApiReply SocialService::route(Call& call) {
    static const std::vector<std::pair<Route, Handler>> routes = {
        {{"POST", {"accounts"}, false}, &SocialService::create_account},
        {{"POST", {"login"}, false}, &SocialService::login},
        {{"POST", {"logout"}, true}, &SocialService::logout},
        {{"GET", {"*"}, true}, &SocialService::graph_me},
        {{"GET", {"*", "friends"}, true}, &SocialService::graph_friends},
        {{"GET", {"*", "invitable_friends"}, true}, &SocialService::graph_invitable_friends},
        // Pictures are public, as a player's picture is shown to opponents who are no
        // friends; the web picture download that fetches them sends no token.
        {{"GET", {"*", "picture"}, false}, &SocialService::graph_picture},
        {{"PUT", {"me", "picture"}, true}, &SocialService::upload_picture},
        {{"POST", {"me", "picture"}, true}, &SocialService::upload_picture},
        {{"GET", {"*", "apprequests"}, true}, &SocialService::list_app_requests},
        {{"POST", {"me", "apprequests"}, true}, &SocialService::send_app_request},
        {{"DELETE", {"me", "apprequests", "*"}, true}, &SocialService::delete_app_request},
        {{"GET", {"*", "friend_requests"}, true}, &SocialService::list_friend_requests},
        {{"POST", {"me", "friend_requests"}, true}, &SocialService::ask_friend},
        {{"POST", {"me", "friend_requests", "*", "accept"}, true}, &SocialService::accept_friend},
        {{"DELETE", {"me", "friends", "*"}, true}, &SocialService::remove_friend},
        {{"POST", {"presence", "status"}, true}, &SocialService::presence_status},
        {{"POST", {"presence", "subscribe"}, true}, &SocialService::presence_subscribe},
        {{"POST", {"presence", "unsubscribe"}, true}, &SocialService::presence_unsubscribe},
        {{"GET", {"presence", "events"}, true}, &SocialService::presence_events},
        {{"POST", {"presence", "messages"}, true}, &SocialService::presence_message},
        {{"DELETE", {"presence"}, true}, &SocialService::presence_leave},
    };
    const auto& segments = call.target.segments;
    // Tells 405 from 404. GET /accounts fits only the POST route's path and gets 405; GET
    // /login/friends fits no permitted path and gets 404.
    bool path_known = false;
    for (const auto& [route, handler] : routes) {
        if (!matches(route, segments)) continue;
        // "/presence" and "/accounts" name no user: only their own routes take them.
        if (route.path[0] == std::string_view("*") &&
            (segments[0] == "presence" || segments[0] == "accounts" || segments[0] == "login" ||
             segments[0] == "logout"))
            continue;
        path_known = true;
        // Keeps looking, since another row may share the path: POST /me/picture passes the GET and
        // PUT rows before it finds its own.
        if (route.method != call.request.method) continue;
        // Checked after the method, so a wrong method gives 405 even without a token. Handlers of
        // routes that need a login may therefore use call.caller unchecked.
        if (route.needs_login && !call.caller)
            return error_reply(401, "not_logged_in",
                               call.request.authorization.empty()
                                   ? "this request needs an access token (log in first)"
                                   : "the access token is unknown, ended or expired");
        return (this->*handler)(call);
    }
    if (path_known)
        return error_reply(405, "method_not_allowed",
                           call.request.method + " is not allowed on this path");
    return error_reply(404, "unknown_path", "there is nothing at this path");
}

// Gives no caller for a missing, unknown or expired token, and leaves the refusal to route(), so a
// public route still answers when the token is bad.
std::optional<SocialService::Caller> SocialService::caller_of(const ApiRequest& request,
                                                              double now) {
    std::string token = bearer_token(request.authorization);
    if (token.empty()) return std::nullopt;
    std::optional<int64_t> id = store_.token_account(token_digest(token), now);
    if (!id) return std::nullopt;
    std::optional<Account> account = store_.account(*id);
    if (!account) return std::nullopt;
    return Caller{account->id, account->name};
}

// "me" without a caller gives nothing, which can happen on the public picture route. The index
// must lie within the matched path, or at() throws.
std::optional<int64_t> SocialService::user_segment(const Call& call, size_t index) const {
    const std::string& s = call.target.segments.at(index);
    if (s == "me") {
        if (!call.caller) return std::nullopt;
        return call.caller->id;
    }
    return parse_account_id(s);
}

std::string SocialService::base_address(const ApiRequest& request) const {
    // The Host the caller reached us by is the address it can download pictures from.
    bool usable = !request.host.empty() && request.host.size() <= 255;
    // The host goes into URLs handed to clients, so one odd character rejects it whole.
    // "localhost:8080" and "[::1]:80" pass; "a/b" falls back to the configured address.
    for (char c : request.host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == ':' || c == '-' ||
              c == '[' || c == ']'))
            usable = false;
    if (usable) return "http://" + request.host;
    return "http://" + config_.bind + ":" + std::to_string(config_.port);
}

// For user 7 at 50 by 50, the url is base + "/7/picture?type=square&width=50&height=50". It is
// given even when no picture is stored, with is_silhouette true.
nlohmann::json SocialService::picture_field(int64_t user, int width, int height,
                                            const std::string& base) {
    const bool stored = store_.has_picture(user);
    // The stored picture is served at its own size; the size asked for is the one the
    // answer names, as the game shows the picture at the size of its image anyway.
    return {{"data",
             {{"url", base + "/" + std::to_string(user) + "/picture?type=square&width=" +
                          std::to_string(width) + "&height=" + std::to_string(height)},
              {"width", width},
              {"height", height},
              {"is_silhouette", !stored}}}};
}

void SocialService::sweep() {
    Lock lock(mutex_);
    const double now = clock_();
    for (auto [user, status] : presence_.expire(now, config_.presence_timeout)) {
        log_.debug("presence: " + std::to_string(user) + " went silent");
        // Friends are told only if the user did not already count as offline.
        if (status != kStatusOffline) announce_status(user, kStatusOffline);
    }
    // Sweeps come several times a second, but pruning runs once a minute: after 1000, the next is
    // at 1060. The second test handles a clock set back, which would otherwise hold up pruning
    // until it caught up.
    if (now - last_prune_ >= 60 || now < last_prune_) {
        last_prune_ = now;
        prune(requests_by_address_, now);
        prune(login_failures_by_address_, now);
        prune(login_failures_by_name_, now);
        prune(accounts_by_address_, now);
        store_.remove_expired_tokens(now);
    }
}

}  // namespace social_server
