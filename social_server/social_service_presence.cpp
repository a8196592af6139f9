// Presence and private messages between friends. A client is whoever holds the access
// token; it never names itself. Status updates reach only friends who watch, messages go
// only to friends, and each carries the sender the token proved.
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "social_server/account_rules.h"
#include "social_server/json_body.h"
#include "social_server/social_service.h"

namespace social_server {

namespace {

using nlohmann::json;

// Ids one subscription may name at once.
constexpr size_t kMaxSubscribe = 500;

std::optional<int64_t> parse_id(const json& v) {
    // Ids travel as text in both directions. A bare number stops here, before get_ref, which would
    // throw on it.
    if (!v.is_string()) return std::nullopt;
    return parse_account_id(v.get_ref<const std::string&>());
}

// The "ids" list of a body, or a reply refusing it.
std::optional<std::vector<int64_t>> ids_of(const std::string& body, ApiReply* refusal) {
    std::string problem;
    std::optional<json> object = parse_json_object(body, &problem);
    if (!object) {
        *refusal = error_reply(400, "bad_json", problem);
        return std::nullopt;
    }
    auto it = object->find("ids");
    // A list of 500 passes and one of 501 is refused as a whole. An empty list is valid and yields
    // no ids.
    if (it == object->end() || !it->is_array() || it->size() > kMaxSubscribe) {
        *refusal = error_reply(400, "bad_ids", "\"ids\" must be a list of at most 500 ids");
        return std::nullopt;
    }
    std::vector<int64_t> ids;
    for (const json& v : *it) {
        std::optional<int64_t> id = parse_id(v);
        // One bad entry refuses the whole list. As the callers act only on a complete result, no
        // part of such a list takes effect.
        if (!id) {
            *refusal = error_reply(400, "bad_ids", "\"ids\" holds something not an id");
            return std::nullopt;
        }
        ids.push_back(*id);
    }
    return ids;
}

}  // namespace

// Reads the store and the presence state, so the caller must hold the service lock. Friendship is
// tested again for each watcher at the time of sending, so a watch alone is not enough to receive
// the event.
void SocialService::announce_status(int64_t user, int status) {
    json event = {{"type", "status"}, {"user", std::to_string(user)}, {"status", status}};
    for (int64_t watcher : presence_.watchers_of(user))
        if (store_.are_friends(user, watcher)) presence_.push(watcher, event);
    // All waiting polls share this one condition variable. Waking just one might pick a player
    // with no events, who would go back to sleep while the right one slept on.
    presence_changed_.notify_all();
}

ApiReply SocialService::presence_status(Call& call) {
    std::string problem;
    std::optional<json> body = parse_json_object(call.request.body, &problem);
    if (!body) return error_reply(400, "bad_json", problem);
    auto it = body->find("status");
    // The type test comes first because get throws on a value that is not a number. The range is
    // tested in 64 bits before narrowing: 4294967297 cut down to an int could pass as 1.
    if (it == body->end() || !it->is_number_integer() || it->get<int64_t>() < 0 ||
        it->get<int64_t>() > kMaxStatus)
        return error_reply(400, "bad_status", "\"status\" must be a whole number from 0 to 9");
    const int status = it->get<int>();
    const int64_t me = call.caller->id;
    presence_.touch(me, call.now);
    // Watchers are told only when the value set_status returns differs from the new one, so a
    // client may resend the same status without flooding its friends.
    if (presence_.set_status(me, status) != status) announce_status(me, status);
    return json_reply({{"status", status}});
}

ApiReply SocialService::presence_subscribe(Call& call) {
    ApiReply refusal;
    std::optional<std::vector<int64_t>> ids = ids_of(call.request.body, &refusal);
    if (!ids) return refusal;
    const int64_t me = call.caller->id;
    presence_.touch(me, call.now);
    json subscribed = json::array();
    json refused = json::array();
    // A stranger's id does not fail the call; it lands in refused and the rest are still handled.
    // Friends come back with their present status, so the client has a starting point before the
    // first event arrives.
    for (int64_t id : *ids) {
        // Anyone else's presence is nobody's business: only friends are watched.
        if (id == me || !store_.are_friends(me, id)) {
            refused.push_back(std::to_string(id));
            continue;
        }
        presence_.watch(me, id);
        subscribed.push_back({{"user", std::to_string(id)}, {"status", presence_.status(id)}});
    }
    return json_reply({{"subscribed", subscribed}, {"refused", refused}});
}

ApiReply SocialService::presence_unsubscribe(Call& call) {
    ApiReply refusal;
    std::optional<std::vector<int64_t>> ids = ids_of(call.request.body, &refusal);
    if (!ids) return refusal;
    presence_.touch(call.caller->id, call.now);
    // Friendship is not asked for here, so a watch can be dropped whatever the two are to each
    // other by now.
    for (int64_t id : *ids) presence_.unwatch(call.caller->id, id);
    return json_reply({{"success", true}});
}

ApiReply SocialService::presence_events(Call& call) {
    double wait = 0;
    if (auto it = call.target.params.find("wait"); it != call.target.params.end()) {
        const std::string& s = it->second;
        char* end = nullptr;
        wait = std::strtod(s.c_str(), &end);
        // The end pointer must reach the end of the text, so "1.5" passes and "1.5s" does not. The
        // range test is written as a negation to catch "nan", which strtod accepts: both
        // comparisons are false for it, whereas wait < 0 || wait > 60 would let it by.
        if (s.empty() || end != s.c_str() + s.size() || !(wait >= 0 && wait <= 60))
            return error_reply(400, "bad_wait", "wait must be seconds from 0 to 60");
    }
    // A poll never outlasts the presence timeout, so a living client is never expired.
    wait = std::min(wait, config_.max_poll_wait);
    const int64_t me = call.caller->id;
    presence_.touch(me, call.now);
    // wait_for releases call.lock while it sleeps, which is what lets other handlers run and push
    // events, and holds it again whenever the condition is tested and on return. The poll ends
    // early on shutdown, on an event for this player or when the player is no longer connected.
    if (wait > 0 && !stopping_ && !presence_.has_events(me))
        presence_changed_.wait_for(call.lock, std::chrono::duration<double>(wait), [&] {
            return stopping_ || presence_.has_events(me) || !presence_.connected(me);
        });
    // Also reached when the wait times out; with nothing queued, the answer is an empty list and
    // not an error.
    json events = json::array();
    for (json& e : presence_.take_events(me)) events.push_back(std::move(e));
    return json_reply({{"events", events}});
}

ApiReply SocialService::presence_message(Call& call) {
    std::string problem;
    std::optional<json> body = parse_json_object(call.request.body, &problem);
    if (!body) return error_reply(400, "bad_json", problem);
    auto to_it = body->find("to");
    // A missing "to" and a malformed one both end up as nullopt and share the reply below.
    std::optional<int64_t> parsed_to = to_it == body->end() ? std::nullopt : parse_id(*to_it);
    std::optional<std::string> text = string_field(*body, "text");
    if (!parsed_to || !text)
        return error_reply(400, "missing_field", "the body needs \"to\" (an id) and \"text\"");
    const int64_t to = *parsed_to;
    if (text->empty() || text->size() > kMaxMessageBytes || !is_clean_utf8(*text))
        return error_reply(400, "bad_message",
                           "\"text\" must be 1 to 512 bytes of text without control characters");
    const int64_t me = call.caller->id;
    presence_.touch(me, call.now);
    if (to == me || !store_.are_friends(me, to))
        return error_reply(403, "not_friends", "private messages go to friends only");
    // A message is not stored for later: the sender gets 409 and has to send it again. Friendship
    // is tested before this, so a stranger gets 403 and cannot learn from the reply who is online.
    if (!presence_.connected(to)) return error_reply(409, "offline", "that friend is not online");
    presence_.push(to, {{"type", "message"},
                        {"from", std::to_string(me)},
                        {"from_name", call.caller->name},
                        {"text", *text}});
    presence_changed_.notify_all();
    return json_reply({{"success", true}});
}

ApiReply SocialService::presence_leave(Call& call) {
    const int64_t me = call.caller->id;
    if (presence_.disconnect(me) != kStatusOffline) announce_status(me, kStatusOffline);
    // Needed even when no status was announced: a poll this player still has waiting tests
    // connected(me) and must be woken to notice the departure.
    presence_changed_.notify_all();
    return json_reply({{"success", true}});
}

}  // namespace social_server
