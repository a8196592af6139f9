// The graph requests the game sends, answered in the shapes it reads, and the app
// requests it sends to friends.
#include "server/server_config.h"
#include "social_server/account_rules.h"
#include "social_server/graph_fields.h"
#include "social_server/json_body.h"
#include "social_server/png_check.h"
#include "social_server/social_service.h"

namespace social_server {

namespace {

using nlohmann::json;

// Most app requests waiting for one recipient, and recipients of one request.
constexpr size_t kMaxWaitingAppRequests = 100;
constexpr size_t kMaxAppRequestRecipients = 50;
// Measured with size(), so this is a count of bytes and not of characters.
constexpr size_t kMaxAppRequestData = 1024;
// Friends listed in one answer at most (and the invitable friends' default).
constexpr int kMaxListed = 5000;

// The fields asked for ("id,name" when none are named).
std::optional<std::vector<GraphField>> fields_of(const RequestTarget& target, ApiReply* refusal) {
    auto it = target.params.find("fields");
    // The default applies only when the parameter is absent; one that is present goes to the
    // parser even if its value is empty.
    if (it == target.params.end()) return std::vector<GraphField>{{"id"}, {"name"}};
    std::string problem;
    auto fields = parse_graph_fields(it->second, &problem);
    // *refusal is filled only on this path, so callers test the returned optional first and send
    // the refusal only when it is empty.
    if (!fields) *refusal = error_reply(400, "bad_fields", problem);
    return fields;
}

ApiReply not_yours() {
    return error_reply(403, "not_yours", "only your own friends and requests can be read");
}

// A friend's id from a body: a string of digits (the game keeps ids as text).
std::optional<int64_t> id_value(const json& v) {
    // The text "12" can pass but the number 12 is refused. The type test has to come first,
    // because get_ref throws on a value that is not a string.
    if (!v.is_string()) return std::nullopt;
    return parse_account_id(v.get_ref<const std::string&>());
}

}  // namespace

ApiReply SocialService::graph_me(Call& call) {
    std::optional<int64_t> user = user_segment(call, 0);
    if (!user) return error_reply(404, "unknown_path", "there is nothing at this path");
    // A path that yields no id was answered with 404 above; a valid id that belongs to somebody
    // else gets 403 here.
    if (*user != call.caller->id) return not_yours();
    ApiReply refusal;
    auto fields = fields_of(call.target, &refusal);
    if (!fields) return refusal;
    const std::string base = base_address(call.request);
    // The id always comes back, as the social network's graph does.
    json answer = {{"id", std::to_string(call.caller->id)}};
    // Only name and picture add anything in this loop. Asking for id changes nothing, as it is
    // already in the answer.
    for (const GraphField& f : *fields) {
        if (f.name == "name") answer["name"] = call.caller->name;
        // A side of 0 counts as not given and falls back to 50, each side on its own: width 200
        // with height 0 asks for 200 by 50.
        if (f.name == "picture")
            answer["picture"] = picture_field(call.caller->id, f.width ? f.width : 50,
                                              f.height ? f.height : 50, base);
    }
    return json_reply(answer);
}

ApiReply SocialService::graph_friends(Call& call) {
    std::optional<int64_t> user = user_segment(call, 0);
    if (!user || *user != call.caller->id) return not_yours();
    ApiReply refusal;
    auto fields = fields_of(call.target, &refusal);
    if (!fields) return refusal;
    const std::string base = base_address(call.request);
    // The store sorts friends by name, so when the cap below cuts the list, it is the end of the
    // alphabet that drops out.
    std::vector<Account> friends = store_.friends(call.caller->id);
    json data = json::array();
    for (const Account& a : friends) {
        // Tested before adding, so at most kMaxListed entries go out.
        if (data.size() == static_cast<size_t>(kMaxListed)) break;
        // Name and id go into each entry whatever fields were asked for; only the picture depends
        // on them.
        json entry = {{"name", a.name}, {"id", std::to_string(a.id)}};
        for (const GraphField& f : *fields)
            if (f.name == "picture")
                entry["picture"] =
                    picture_field(a.id, f.width ? f.width : 50, f.height ? f.height : 50, base);
        data.push_back(std::move(entry));
    }
    // The total counts the friends in the store, not the entries sent: with 5001 friends, data
    // holds 5000 and total_count says 5001.
    return json_reply(
        {{"data", data}, {"summary", {{"total_count", static_cast<int64_t>(friends.size())}}}});
}

ApiReply SocialService::graph_invitable_friends(Call& call) {
    std::optional<int64_t> user = user_segment(call, 0);
    if (!user || *user != call.caller->id) return not_yours();
    ApiReply refusal;
    auto fields = fields_of(call.target, &refusal);
    if (!fields) return refusal;
    int limit = kMaxListed;
    if (auto it = call.target.params.find("limit"); it != call.target.params.end()) {
        long v = 0;
        // A bad limit refuses the request instead of being clamped. Without the parameter, limit
        // stays at kMaxListed.
        if (!srv::parse_whole(it->second, 1, kMaxListed, &v))
            return error_reply(400, "bad_limit", "limit must be a whole number from 1 to 5000");
        limit = static_cast<int>(v);
    }
    // Everybody here plays the game already: the ones to invite are those who asked to be
    // this player's friend and wait for an answer.
    const std::string base = base_address(call.request);
    json data = json::array();
    for (const Account& a : store_.requests_to(call.caller->id)) {
        // requests_to returns the oldest first, so a limit of 10 keeps the ten requests that have
        // waited longest.
        if (data.size() == static_cast<size_t>(limit)) break;
        json entry = {{"id", std::to_string(a.id)}, {"name", a.name}};
        for (const GraphField& f : *fields)
            if (f.name == "picture")
                entry["picture"] =
                    picture_field(a.id, f.width ? f.width : 50, f.height ? f.height : 50, base);
        data.push_back(std::move(entry));
    }
    return json_reply({{"data", data}});
}

ApiReply SocialService::graph_picture(Call& call) {
    std::optional<int64_t> user = user_segment(call, 0);
    if (!user) return error_reply(404, "no_picture", "there is no such user");
    // Each side is optional and checked on its own, and the message names the one that failed.
    // These parameters and type are only validated: the reply carries the PNG as the store holds
    // it, at its stored size.
    for (const char* side : {"width", "height"}) {
        auto it = call.target.params.find(side);
        if (it != call.target.params.end() && !parse_picture_side(it->second))
            return error_reply(400, "bad_size",
                               std::string(side) + " must be a whole number from 1 to 1024");
    }
    if (auto it = call.target.params.find("type"); it != call.target.params.end()) {
        const std::string& t = it->second;
        if (t != "square" && t != "small" && t != "normal" && t != "large")
            return error_reply(400, "bad_type", "type must be square, small, normal or large");
    }
    // An id without an account and an account without a picture look the same here, since both
    // have no row in the pictures table.
    std::optional<StoredPicture> picture = store_.picture(*user);
    if (!picture) return error_reply(404, "no_picture", "this user has no picture");
    ApiReply reply;
    reply.content_type = "image/png";
    reply.body = std::move(picture->png);
    return reply;
}

ApiReply SocialService::upload_picture(Call& call) {
    const std::string& type = call.request.content_type;
    // An absent content type is let through. Matching only the start allows parameters after the
    // type, as in "image/png; name=a.png".
    if (!type.empty() && type.rfind("image/png", 0) != 0 &&
        type.rfind("application/octet-stream", 0) != 0)
        return error_reply(415, "not_png", "send the picture as image/png");
    // Checked before decoding, so an oversized body costs no decoding work. A body of exactly the
    // maximum size passes.
    if (call.request.body.size() > config_.max_picture_bytes)
        return error_reply(
            413, "too_large",
            "the picture is larger than " + std::to_string(config_.max_picture_bytes) + " bytes");
    // Decoding takes a while and needs nothing of the service's.
    const int64_t user = call.caller->id;
    // Other requests can run while the picture is decoded. Until the lock is taken again, store_
    // and presence_ must not be touched, since the store has no locking of its own; the caller's
    // id was copied beforehand for use afterwards.
    call.lock.unlock();
    PngCheck checked =
        check_png(call.request.body, config_.max_picture_bytes, config_.max_picture_side);
    // Taken back before the result is examined, so the error return below also leaves with the
    // lock held, as it was on entry.
    call.lock.lock();
    if (!checked.ok) return error_reply(400, "bad_picture", checked.problem);
    // Replaces the picture the account had, if there was one. A refused upload returns before this
    // and leaves the old picture in place.
    store_.set_picture(user, StoredPicture{checked.png, checked.width, checked.height});
    return json_reply({{"success", true}, {"width", checked.width}, {"height", checked.height}});
}

ApiReply SocialService::list_app_requests(Call& call) {
    std::optional<int64_t> user = user_segment(call, 0);
    if (!user || *user != call.caller->id) return not_yours();
    json data = json::array();
    // Listing removes nothing: a request shows up again on the next call until delete_app_request
    // drops it. The sender's name is read from the accounts table at this moment, not saved with
    // the request.
    for (const AppRequest& r : store_.app_requests_for(call.caller->id))
        data.push_back({{"id", std::to_string(r.id)},
                        {"from", {{"id", std::to_string(r.sender)}, {"name", r.sender_name}}},
                        {"message", r.message},
                        {"title", r.title},
                        {"data", r.data},
                        {"created_time", static_cast<int64_t>(r.created)}});
    return json_reply({{"data", data}});
}

ApiReply SocialService::send_app_request(Call& call) {
    std::string problem;
    std::optional<json> body = parse_json_object(call.request.body, &problem);
    if (!body) return error_reply(400, "bad_json", problem);
    std::optional<std::string> message = string_field(*body, "message");
    // The absent case is tested first, since the later tests dereference message. The length is in
    // bytes, so text outside ASCII reaches the limit with fewer characters.
    if (!message || message->empty() || message->size() > kMaxMessageBytes ||
        !is_clean_utf8(*message))
        return error_reply(400, "bad_message",
                           "\"message\" must be text of 1 to 512 bytes without control characters");
    // Title and data are optional, and an absent one is stored as empty text.
    std::string title = string_field(*body, "title").value_or("");
    std::string data = string_field(*body, "data").value_or("");
    if (title.size() > 128 || !is_clean_utf8(title) || data.size() > kMaxAppRequestData)
        return error_reply(400, "bad_field", "\"title\" or \"data\" is too long or not text");
    // Recipients: "to" as a list of ids or one id.
    std::vector<int64_t> to;
    auto it = body->find("to");
    if (it == body->end())
        return error_reply(400, "missing_field", "the body needs \"to\": the friends to ask");
    // A single id is wrapped into a list of one, "7" becoming ["7"], so the checks below handle
    // both forms alike.
    json list = it->is_array() ? *it : json::array({*it});
    if (list.empty() || list.size() > kMaxAppRequestRecipients)
        return error_reply(400, "bad_recipients", "\"to\" must name 1 to 50 friends");
    // Each recipient is checked before anything is stored. If the third of three is no friend, the
    // first two get no request either.
    for (const json& v : list) {
        std::optional<int64_t> id = id_value(v);
        if (!id) return error_reply(400, "bad_recipients", "\"to\" holds something not an id");
        if (!store_.are_friends(call.caller->id, *id))
            return error_reply(403, "not_friends", "app requests go to friends only");
        if (store_.app_request_count_for(*id) >= kMaxWaitingAppRequests)
            return error_reply(429, "mailbox_full", "that friend has too many requests waiting");
        to.push_back(*id);
    }
    json sent = json::array();
    int64_t first = 0;
    for (int64_t id : to) {
        int64_t request =
            store_.add_app_request(call.caller->id, id, *message, title, data, call.now);
        // The reply has room for one request id, and the first one is used. Zero can mark "none
        // yet" because the ids SQLite assigns in a new table start at 1, and the list is known not
        // to be empty by now.
        if (!first) first = request;
        sent.push_back(std::to_string(id));
    }
    return json_reply({{"request", std::to_string(first)}, {"to", sent}});
}

ApiReply SocialService::delete_app_request(Call& call) {
    std::optional<int64_t> id = user_segment(call, 2);
    // The caller is passed as the recipient, so the sender cannot take a request back this way. A
    // request addressed to someone else gets the same 404 as one that does not exist.
    if (!id || !store_.remove_app_request(*id, call.caller->id))
        return error_reply(404, "no_request", "you have no such app request");
    return json_reply({{"success", true}});
}

}  // namespace social_server
