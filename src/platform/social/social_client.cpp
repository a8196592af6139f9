/*
 * Turns each social-service operation into one blocking HTTP request and a SocialResult. The
 * operations pick a method, path and body and hand them to send(), which adds the bearer token,
 * sets the timeouts, performs the call and fills in the error fields. login() stores the token
 * that later requests carry, and logout() clears it. The token and user id are guarded by mutex_,
 * and send() builds its own HTTP client per call, so several threads can have requests in flight
 * together.
 */
#include "platform/social/social_client.h"

#include <httplib.h>

#include <cmath>

namespace eng {

namespace {

using nlohmann::json;

// Splits seconds into the whole and microsecond parts httplib takes: 1.25 becomes 1 and 250000.
void set_timeout(double seconds, const std::function<void(time_t, time_t)>& set) {
    double whole = std::floor(seconds);
    set(static_cast<time_t>(whole), static_cast<time_t>((seconds - whole) * 1e6));
}

}  // namespace

SocialClient::SocialClient(std::string host, int port, SocialTimeouts timeouts)
    : host_(std::move(host)), port_(port), timeouts_(timeouts) {}

void SocialClient::set_token(const std::string& token, const std::string& user_id) {
    std::lock_guard<std::mutex> lock(mutex_);
    token_ = token;
    user_id_ = user_id;
}

// Returns a copy, because a reference would be read after the lock is gone.
std::string SocialClient::token() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return token_;
}

std::string SocialClient::user_id() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return user_id_;
}

SocialResult SocialClient::send(const std::string& method, const std::string& target,
                                const std::string& body, const std::string& content_type,
                                double extra_wait) {
    httplib::Client http(host_, port_);
    set_timeout(timeouts_.connect,
                [&](time_t s, time_t us) { http.set_connection_timeout(s, us); });
    // A long poll may stay silent for up to extra_wait seconds by design, so that time is added to
    // the read limit; without it a quiet poll could be reported as unreachable.
    set_timeout(timeouts_.read + extra_wait, [&](time_t s, time_t us) {
        http.set_read_timeout(s, us);
        http.set_write_timeout(s, us);
    });
    http.set_tcp_nodelay(true);
    httplib::Headers headers;
    if (std::string t = token(); !t.empty()) headers.emplace("Authorization", "Bearer " + t);
    // The game writes the name request without its leading "/".
    const std::string path = !target.empty() && target[0] == '/' ? target : "/" + target;
    // A method other than GET, DELETE or PUT goes out as POST; body is unused for GET and DELETE.
    httplib::Result res = method == "GET"      ? http.Get(path.c_str(), headers)
                          : method == "DELETE" ? http.Delete(path.c_str(), headers)
                          : method == "PUT"
                              ? http.Put(path.c_str(), headers, body, content_type.c_str())
                              : http.Post(path.c_str(), headers, body, content_type.c_str());
    SocialResult out;
    if (!res) {
        out.error_code = "unreachable";
        out.error_message =
            "the social service did not answer (" + httplib::to_string(res.error()) + ")";
        return out;
    }
    out.status = res->status;
    out.body = res->body;
    out.content_type = res->get_header_value("Content-Type");
    // A prefix test, so "application/json; charset=utf-8" counts too.
    if (out.content_type.rfind("application/json", 0) == 0) {
        // With exceptions off, bad JSON comes back as a discarded value; it becomes null, so the
        // is_object() tests here and in callers simply fail.
        out.json = json::parse(out.body, nullptr, false);
        if (out.json.is_discarded()) out.json = nullptr;
    }
    if (!out.ok()) {
        const json* error =
            out.json.is_object() && out.json.contains("error") ? &out.json["error"] : nullptr;
        if (error && error->is_object()) {
            out.error_code = error->value("code", "");
            out.error_message = error->value("message", "");
        }
        // A failed answer gets a code even without an error object: a plain 503 gives http_503.
        if (out.error_code.empty()) out.error_code = "http_" + std::to_string(out.status);
    }
    return out;
}

SocialResult SocialClient::create_account(const std::string& name, const std::string& password) {
    return send("POST", "/accounts", json{{"name", name}, {"password", password}}.dump());
}

SocialResult SocialClient::login(const std::string& name, const std::string& password) {
    SocialResult r = send("POST", "/login", json{{"name", name}, {"password", password}}.dump());
    // A refused login leaves the earlier token in place.
    if (r.ok() && r.json.is_object())
        set_token(r.json.value("access_token", ""), r.json.value("user_id", ""));
    return r;
}

SocialResult SocialClient::logout() {
    SocialResult r = send("POST", "/logout", "{}");
    // Cleared after the request, which needs the token in its header, and whether or not the
    // service answered.
    set_token("", "");
    return r;
}

SocialResult SocialClient::graph(const std::string& path) {
    return send("GET", path);
}

SocialResult SocialClient::upload_picture(const std::string& png) {
    return send("PUT", "/me/picture", png, "image/png");
}

SocialResult SocialClient::app_request(const std::string& message,
                                       const std::vector<std::string>& to, const std::string& title,
                                       const std::string& data) {
    return send("POST", "/me/apprequests",
                json{{"message", message}, {"to", to}, {"title", title}, {"data", data}}.dump());
}

SocialResult SocialClient::ask_friend(const std::string& name) {
    return send("POST", "/me/friend_requests", json{{"name", name}}.dump());
}

SocialResult SocialClient::accept_friend(const std::string& id) {
    return send("POST", "/me/friend_requests/" + id + "/accept", "{}");
}

SocialResult SocialClient::remove_friend(const std::string& id) {
    return send("DELETE", "/me/friends/" + id);
}

SocialResult SocialClient::friend_requests() {
    return send("GET", "/me/friend_requests");
}

SocialResult SocialClient::set_status(int status) {
    return send("POST", "/presence/status", json{{"status", status}}.dump());
}

SocialResult SocialClient::subscribe(const std::vector<std::string>& ids) {
    return send("POST", "/presence/subscribe", json{{"ids", ids}}.dump());
}

SocialResult SocialClient::poll_events(double wait) {
    char query[48];
    std::snprintf(query, sizeof query, "/presence/events?wait=%.2f", wait);
    // The same wait goes to the service in the query and to send() as extra read time, so the two
    // limits move together: 1.5 asks for wait=1.50 and lengthens the read timeout by 1.5 seconds.
    return send("GET", query, "", "application/json", wait);
}

SocialResult SocialClient::send_message(const std::string& to, const std::string& text) {
    return send("POST", "/presence/messages", json{{"to", to}, {"text", text}}.dump());
}

SocialResult SocialClient::leave_presence() {
    return send("DELETE", "/presence");
}

}  // namespace eng
