// Friendship: asked for by name, accepted by the one asked, ended by either.
#include "social_server/json_body.h"
#include "social_server/social_service.h"

namespace social_server {

namespace {

using nlohmann::json;

// Requests one player may have waiting for answers at once.
constexpr size_t kMaxOpenRequests = 200;

// Ids go out as decimal text, so readers that hold JSON numbers as doubles cannot round a large
// 64-bit one. An empty list gives [] and not null, because out starts as an array.
json people(const std::vector<Account>& accounts) {
    json out = json::array();
    for (const Account& a : accounts)
        out.push_back({{"id", std::to_string(a.id)}, {"name", a.name}});
    return out;
}

}  // namespace

ApiReply SocialService::list_friend_requests(Call& call) {
    std::optional<int64_t> user = user_segment(call, 0);
    if (!user || *user != call.caller->id)
        return error_reply(403, "not_yours", "only your own friends and requests can be read");
    return json_reply({{"incoming", people(store_.requests_to(call.caller->id))},
                       {"outgoing", people(store_.requests_from(call.caller->id))}});
}

ApiReply SocialService::ask_friend(Call& call) {
    std::string problem;
    std::optional<json> body = parse_json_object(call.request.body, &problem);
    if (!body) return error_reply(400, "bad_json", problem);
    std::optional<std::string> name = string_field(*body, "name");
    if (!name) return error_reply(400, "missing_field", "the body needs \"name\": whom to ask");
    std::optional<Account> other = store_.account_by_name(*name);
    if (!other) return error_reply(404, "no_such_name", "nobody has that name");
    const int64_t me = call.caller->id;
    if (other->id == me) return error_reply(400, "self", "you cannot befriend yourself");
    if (store_.are_friends(me, other->id))
        return error_reply(409, "already_friends", "you are friends already");
    const std::string id = std::to_string(other->id);
    // Both asked: that is an acceptance.
    if (store_.has_friend_request(other->id, me)) {
        // make_friends also deletes the request that was waiting, in whichever direction it ran,
        // so nothing is left to clean up here.
        store_.make_friends(me, other->id);
        return json_reply({{"id", id}, {"name", other->name}, {"friends", true}});
    }
    // The cap applies to new requests only. With 199 waiting, one more is stored and makes 200; at
    // 200 a new name gets 429, while repeating a request that already waits passes and leaves its
    // row as it was.
    if (!store_.has_friend_request(me, other->id) &&
        store_.requests_from(me).size() >= kMaxOpenRequests)
        return error_reply(429, "too_many_requests", "too many friend requests wait for answers");
    store_.add_friend_request(me, other->id, call.now);
    return json_reply({{"id", id}, {"name", other->name}, {"friends", false}});
}

ApiReply SocialService::accept_friend(Call& call) {
    std::optional<int64_t> asker = user_segment(call, 2);
    const int64_t me = call.caller->id;
    // The direction matters: *asker must have asked me. With the arguments swapped, a player could
    // accept their own outgoing request.
    if (!asker || !store_.has_friend_request(*asker, me))
        return error_reply(404, "no_request", "that player has not asked to be your friend");
    store_.make_friends(me, *asker);
    return json_reply({{"success", true}});
}

ApiReply SocialService::remove_friend(Call& call) {
    std::optional<int64_t> other = user_segment(call, 2);
    const int64_t me = call.caller->id;
    // unfriend also deletes requests either way, so this one call ends a friendship, declines a
    // request received or withdraws one sent.
    if (!other || !store_.unfriend(me, *other))
        return error_reply(404, "not_friends", "you are not friends and nobody asked");
    // Neither hears of the other's presence any more.
    presence_.unwatch(me, *other);
    presence_.unwatch(*other, me);
    return json_reply({{"success", true}});
}

}  // namespace social_server
