/*
 * Keeps one blocking hiredis connection that callers reach through command() and eval(), which
 * both go through ensure_connected() first. A null context_ means disconnected: a transport error
 * leads to drop(), which frees the context and forgets the script digests, and a later call
 * reconnects once next_try_ has passed. An error reply from Redis leaves the connection open.
 * Nothing here takes a lock, so callers must not use one object from two threads at once.
 */
#include "server/redis/redis_connection.h"

#include <sys/time.h>

namespace srv {

namespace {

// tv_usec has to stay below one million, hence the split: 1500 ms becomes 1 s and 500000 us.
timeval to_timeval(int ms) {
    timeval tv{};
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    return tv;
}

std::string reply_text(const redisReply* r) {
    // The length is passed along because a stored record may contain zero bytes; replies without
    // text, such as nil, give an empty string.
    return r->str ? std::string(r->str, r->len) : std::string();
}

}  // namespace

RedisConnection::RedisConnection(RedisUrl url, RedisTimeouts timeouts, ServerLog& log)
    : url_(std::move(url)), timeouts_(timeouts), log_(log) {}

RedisConnection::~RedisConnection() {
    if (context_) redisFree(context_);
}

std::string RedisConnection::describe_error(const redisContext* c) const {
    return "Redis at " + url_.printable() + ": " + (c ? std::string(c->errstr) : "out of memory");
}

bool RedisConnection::connect(std::string* error) {
    if (context_) {
        redisFree(context_);
        context_ = nullptr;
    }
    // Digests are learned again on a new connection, since the Redis behind it may have restarted
    // without its scripts.
    digests_.clear();
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        // The pause counts from the moment of failure, so time spent waiting for a timeout does
        // not shorten it.
        next_try_ = Clock::now() + std::chrono::milliseconds(timeouts_.retry_pause_ms);
        return false;
    };
    redisContext* c =
        redisConnectWithTimeout(url_.host.c_str(), url_.port, to_timeval(timeouts_.connect_ms));
    // hiredis also returns a context for a failed connection, with err set; it has to be freed,
    // after its message has been copied.
    if (!c || c->err) {
        const std::string why = describe_error(c);
        if (c) redisFree(c);
        return fail(why);
    }
    redisSetTimeout(c, to_timeval(timeouts_.command_ms));
    redisEnableKeepAlive(c);
    // send() works on context_, so it is set before the login. Each failure below must free and
    // clear it, or connected() would report a connection that is not logged in.
    context_ = c;

    std::vector<std::vector<std::string>> hello;
    if (!url_.password.empty()) {
        if (url_.user.empty())
            hello.push_back({"AUTH", url_.password});
        else
            hello.push_back({"AUTH", url_.user, url_.password});
    }
    // A new connection starts in database 0, so another one has to be selected each time.
    if (url_.db != 0) hello.push_back({"SELECT", std::to_string(url_.db)});
    // Also shows whether Redis wants a password this URL does not give.
    hello.push_back({"PING"});
    for (const auto& args : hello) {
        RedisReplyPtr r = send(args);
        if (!r) {
            const std::string why = describe_error(context_) + " (while logging in)";
            redisFree(context_);
            context_ = nullptr;
            return fail(why);
        }
        if (r->type == REDIS_REPLY_ERROR) {
            // The answer to AUTH says what went wrong, never the password it was given.
            const std::string why =
                "Redis at " + url_.printable() + " refused " + args[0] + ": " + reply_text(r.get());
            redisFree(context_);
            context_ = nullptr;
            return fail(why);
        }
    }
    return true;
}

bool RedisConnection::ensure_connected() {
    if (context_) return true;
    // next_try_ starts at the clock's epoch, so the first call goes through. With a pause of 1000
    // ms, a failure at 5.0 s makes calls before 6.0 s return false without touching the network.
    if (Clock::now() < next_try_) return false;
    std::string why;
    if (!connect(&why)) {
        if (!reported_down_) {
            log_.error(why + " (the room directory fails its calls until it is back)");
            reported_down_ = true;
        } else {
            log_.debug(why);
        }
        return false;
    }
    if (reported_down_) {
        log_.info("Redis at " + url_.printable() + " is reachable again");
        reported_down_ = false;
    }
    return true;
}

void RedisConnection::drop(const std::string& why) {
    if (!reported_down_) {
        log_.error("lost Redis at " + url_.printable() + ": " + why);
        reported_down_ = true;
    }
    if (context_) redisFree(context_);
    context_ = nullptr;
    digests_.clear();
    // The first try again may come at once: a dropped idle connection is usually back.
    next_try_ = Clock::time_point{};
}

RedisReplyPtr RedisConnection::send(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<size_t> lens;
    argv.reserve(args.size());
    lens.reserve(args.size());
    for (const std::string& a : args) {
        // These pointers reach into `args`, which must stay unchanged until the command returns.
        // Explicit lengths let binary records through whole.
        argv.push_back(a.data());
        lens.push_back(a.size());
    }
    auto* r = static_cast<redisReply*>(
        redisCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lens.data()));
    return RedisReplyPtr(r);
}

RedisReplyPtr RedisConnection::command(const std::vector<std::string>& args) {
    if (args.empty() || !ensure_connected()) return nullptr;
    RedisReplyPtr r = send(args);
    if (!r) {
        // errstr lives in the context that drop() frees; the conversion to std::string copies it
        // first.
        drop(context_->errstr);
        return nullptr;
    }
    if (r->type == REDIS_REPLY_ERROR) {
        log_.warn("Redis refused " + args[0] + ": " + reply_text(r.get()));
        return nullptr;
    }
    return r;
}

RedisReplyPtr RedisConnection::eval(const RedisScript& script, const std::vector<std::string>& keys,
                                    const std::vector<std::string>& args) {
    if (!ensure_connected()) return nullptr;
    // Twice at most: once more when Redis forgot the script (restarted, SCRIPT FLUSH).
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto known = digests_.find(&script);
        // The script's digest is the text reply of SCRIPT LOAD, kept for later calls on this
        // connection.
        if (known == digests_.end()) {
            RedisReplyPtr loaded = command({"SCRIPT", "LOAD", script.source});
            if (!loaded || loaded->type != REDIS_REPLY_STRING) return nullptr;
            known = digests_.emplace(&script, reply_text(loaded.get())).first;
        }
        // EVALSHA wants the number of keys before keys and arguments: no keys and two arguments
        // give EVALSHA, digest, "0", then the two.
        std::vector<std::string> call{"EVALSHA", known->second, std::to_string(keys.size())};
        call.insert(call.end(), keys.begin(), keys.end());
        call.insert(call.end(), args.begin(), args.end());
        if (!context_) return nullptr;
        RedisReplyPtr r = send(call);
        // Without a reply it is unknown whether the script ran, so a caller that changes data must
        // be ready to repeat or undo it.
        if (!r) {
            drop(context_->errstr);
            return nullptr;
        }
        if (r->type != REDIS_REPLY_ERROR) return r;
        const std::string why = reply_text(r.get());
        // A prefix test. NOSCRIPT means nothing was run, so a second attempt cannot apply the
        // change twice.
        if (why.rfind("NOSCRIPT", 0) == 0) {
            digests_.erase(&script);
            continue;
        }
        log_.warn(std::string("Redis script ") + script.name + " failed: " + why);
        return nullptr;
    }
    // Reached when both attempts met NOSCRIPT.
    return nullptr;
}

}  // namespace srv
