// Accounts: making one, logging in (a token for the caller, only its digest kept) and out.
#include <cctype>

#include "social_server/access_token.h"
#include "social_server/account_rules.h"
#include "social_server/json_body.h"
#include "social_server/social_service.h"

namespace social_server {

namespace {

// Failed logins count against a name however it is capitalised, as names are unique so.
std::string name_key(const std::string& name) {
    std::string key = name;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// The name and the password of a body {"name": ..., "password": ...}; a reply when they
// are missing.
std::optional<ApiReply> read_credentials(const std::string& body, std::string* name,
                                         std::string* password) {
    std::string problem;
    std::optional<nlohmann::json> object = parse_json_object(body, &problem);
    if (!object) return error_reply(400, "bad_json", problem);
    std::optional<std::string> n = string_field(*object, "name");
    std::optional<std::string> p = string_field(*object, "password");
    if (!n || !p)
        return error_reply(400, "missing_field",
                           "the body needs \"name\" and \"password\" strings");
    *name = *n;
    *password = *p;
    return std::nullopt;
}

}  // namespace

ApiReply SocialService::create_account(Call& call) {
    std::string name, password;
    if (auto refused = read_credentials(call.request.body, &name, &password)) return *refused;
    if (std::string why = name_problem(name); !why.empty())
        return error_reply(400, "bad_name", why);
    if (std::string why = password_problem(password); !why.empty())
        return error_reply(400, "bad_password", why);
    if (store_.account_by_name(name))
        return error_reply(409, "name_taken", "that name is taken; pick another");
    auto [bucket, fresh] = accounts_by_address_.try_emplace(
        call.request.remote, config_.create_rate, config_.create_burst);
    if (!bucket->second.take(call.now))
        return error_reply(429, "too_many_accounts",
                           "too many accounts made from this address; try again later");

    call.lock.unlock();
    std::optional<std::string> hash = hasher_.hash(password);
    call.lock.lock();
    if (!hash) return error_reply(503, "busy", "the service is out of memory; try again later");
    // The name may have been taken while the hash ran; the store's unique name decides.
    std::optional<int64_t> id = store_.create_account(name, *hash, call.now);
    if (!id) return error_reply(409, "name_taken", "that name is taken; pick another");
    log_.info("account " + std::to_string(*id) + " made");
    return json_reply({{"id", std::to_string(*id)}, {"name", name}}, 201);
}

ApiReply SocialService::login(Call& call) {
    std::string name, password;
    if (auto refused = read_credentials(call.request.body, &name, &password)) return *refused;
    const std::string key = name_key(name);
    auto [by_address, a_fresh] = login_failures_by_address_.try_emplace(
        call.request.remote, config_.login_fail_rate_address, config_.login_fail_burst_address);
    auto [by_name, n_fresh] = login_failures_by_name_.try_emplace(
        key, config_.login_fail_rate_account, config_.login_fail_burst_account);
    // Checks under way count as failures until they are known not to be, so guesses sent
    // side by side cannot all slip through before the first failure counts; a good login
    // costs nothing.
    int& address_busy = logins_checking_[call.request.remote];
    int& name_busy = logins_checking_["name:" + key];
    if (by_address->second.available(call.now) < address_busy + 1 ||
        by_name->second.available(call.now) < name_busy + 1) {
        if (address_busy == 0) logins_checking_.erase(call.request.remote);
        if (name_busy == 0) logins_checking_.erase("name:" + key);
        return error_reply(429, "too_many_attempts",
                           "too many failed logins; wait a minute and try again");
    }
    ++address_busy;
    ++name_busy;

    std::optional<Account> account = store_.account_by_name(name);
    call.lock.unlock();
    bool ok = false;
    if (account)
        ok = hasher_.verify(password, account->password_hash);
    else
        hasher_.verify_nobody(password);
    call.lock.lock();
    // Map entries stay where they are while other requests run: the references hold.
    if (--address_busy == 0) logins_checking_.erase(call.request.remote);
    if (--name_busy == 0) logins_checking_.erase("name:" + key);
    if (!ok) {
        login_failures_by_address_
            .try_emplace(call.request.remote, config_.login_fail_rate_address,
                         config_.login_fail_burst_address)
            .first->second.take(call.now);
        login_failures_by_name_
            .try_emplace(key, config_.login_fail_rate_account, config_.login_fail_burst_account)
            .first->second.take(call.now);
        return error_reply(401, "wrong_password", "the name or the password is wrong");
    }

    std::string token = make_access_token();
    store_.add_token(token_digest(token), account->id, call.now + config_.token_lifetime);
    log_.info("account " + std::to_string(account->id) + " logged in");
    return json_reply({{"access_token", token},
                       {"token_type", "bearer"},
                       {"expires_in", static_cast<int64_t>(config_.token_lifetime)},
                       {"user_id", std::to_string(account->id)},
                       {"name", account->name}});
}

ApiReply SocialService::logout(Call& call) {
    store_.remove_token(token_digest(bearer_token(call.request.authorization)));
    if (presence_.connected(call.caller->id)) {
        int was = presence_.disconnect(call.caller->id);
        if (was != kStatusOffline) announce_status(call.caller->id, kStatusOffline);
    }
    log_.info("account " + std::to_string(call.caller->id) + " logged out");
    return json_reply({{"success", true}});
}

}  // namespace social_server
