/*
 * Takes a Redis URL apart from the outside in: scheme, login, database number, port, and whatever
 * is left is the host. A part that is absent keeps the default set in RedisUrl, and the first bad
 * part ends the parse. The error texts are fixed phrases that never quote the input, so a password
 * cannot reach a log through them.
 */
#include "server/redis/redis_url.h"

#include "server/server_config.h"

namespace srv {

std::string RedisUrl::printable() const {
    return host + ":" + std::to_string(port) + "/" + std::to_string(db);
}

std::optional<RedisUrl> parse_redis_url(const std::string& url, std::string* error) {
    static const std::string scheme = "redis://";
    auto fail = [&](const std::string& why) -> std::optional<RedisUrl> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (url.rfind(scheme, 0) != 0) return fail("a Redis URL starts with redis://");
    std::string rest = url.substr(scheme.size());
    RedisUrl out;

    // The password may hold '/' or ':', so the login part ends at the last '@'.
    if (const size_t at = rest.rfind('@'); at != std::string::npos) {
        const std::string login = rest.substr(0, at);
        rest = rest.substr(at + 1);
        // The first colon splits the login, so the password may contain more of them: "me:a:b"
        // gives user "me" and password "a:b", while ":pw" leaves the user empty.
        const size_t colon = login.find(':');
        if (colon == std::string::npos)
            return fail("the login part of a Redis URL is user:password");
        out.user = login.substr(0, colon);
        out.password = login.substr(colon + 1);
        if (out.password.empty()) return fail("the Redis URL names an empty password");
    }

    std::string address = rest;
    if (const size_t slash = rest.find('/'); slash != std::string::npos) {
        address = rest.substr(0, slash);
        const std::string db = rest.substr(slash + 1);
        long n = 0;
        // A bare trailing slash, as in "cache:7000/", keeps database 0.
        if (!db.empty()) {
            if (!parse_whole(db, 0, 1 << 20, &n))
                return fail("bad database number in the Redis URL");
            out.db = static_cast<int>(n);
        }
    }
    if (const size_t colon = address.rfind(':'); colon != std::string::npos) {
        long n = 0;
        if (!parse_whole(address.substr(colon + 1), 1, 65535, &n))
            return fail("bad port in the Redis URL");
        out.port = static_cast<uint16_t>(n);
        // Cuts the port off, so "cache:7000" leaves "cache" as the host.
        address.resize(colon);
    }
    if (address.empty()) return fail("the Redis URL names no host");
    out.host = address;
    return out;
}

}  // namespace srv
