/*
 * Implements the room directory on one Redis connection: calls run a script or a plain command and
 * decode the reply. Releases, claims and updates that got no answer are remembered in
 * owed_releases_ and owed_updates_, and settle_owed() replays them before the next claim and
 * during maintain(). Registrations expire, so maintain() has to be called regularly, or other
 * servers will sweep this one's rooms away. When Redis is unreachable lookups come back empty,
 * while generation() repeats its last value.
 */
#include "server/redis/redis_room_directory.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "server/redis/redis_directory_scripts.h"
#include "server/redis/redis_records.h"

namespace srv {

namespace {

namespace scripts = redis_scripts;

// Every key the directory writes starts with this.
const std::string kPrefix = "kite:";

// Accepts null and replies without text as empty, so callers can pass array elements unchecked.
std::string text_of(const redisReply* r) {
    return r && r->str ? std::string(r->str, r->len) : std::string();
}

// Numbers arrive as integers from a script's own result but as text when read from a hash or a
// key. The whole text must be a number: "42" gives 42, while "", "-1" and "42x" give nothing.
std::optional<uint64_t> whole_of(const redisReply* r) {
    if (!r) return std::nullopt;
    if (r->type == REDIS_REPLY_INTEGER) {
        if (r->integer < 0) return std::nullopt;
        return static_cast<uint64_t>(r->integer);
    }
    if (r->type != REDIS_REPLY_STRING) return std::nullopt;
    uint64_t v = 0;
    const char* end = r->str + r->len;
    auto [ptr, ec] = std::from_chars(r->str, end, v);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

}  // namespace

// No connection is made here; that happens in connect() or at the first call that needs Redis.
RedisRoomDirectory::RedisRoomDirectory(RedisUrl url, const std::string& server_id,
                                       RedisDirectoryOptions options)
    : options_(options),
      log_(LogLevel::Info, "kite-server redis"),
      redis_(std::move(url), options.timeouts, log_),
      renewals_(RedisHostRenewals::of_server(server_id)) {}

RedisRoomDirectory::~RedisRoomDirectory() = default;

// The reply is flat, five elements a room, starting at `first`. With 11 elements and first 1,
// rooms begin at 1 and 6; at 11 the test 16 <= 11 ends the loop. An incomplete last group is
// ignored.
std::vector<RoomListing> RedisRoomDirectory::listings_of(const redisReply* reply, size_t first) {
    std::vector<RoomListing> out;
    if (!reply || reply->type != REDIS_REPLY_ARRAY) return out;
    for (size_t i = first; i + 5 <= reply->elements; i += 5) {
        redisReply* const* f = reply->element + i;
        RoomListing l;
        l.key = text_of(f[0]);
        const std::optional<uint64_t> serial = whole_of(f[1]);
        l.host_id = text_of(f[2]);
        const std::string facts = text_of(f[4]);
        if (facts.empty()) {
            // Claimed, not yet described: closed and hidden, as a new room starts.
            l.app_version = text_of(f[3]);
            // The name is what follows the first 0x1f: "1.0", 0x1f, "Arena" gives "Arena". A key
            // without one serves as the name itself.
            const size_t cut = l.key.find('\x1f');
            l.name = cut == std::string::npos ? l.key : l.key.substr(cut + 1);
            l.open = false;
            l.visible = false;
        } else if (!decode_room_facts(facts, l)) {
            log_.warn("skipping an unreadable room record in Redis");
            continue;
        }
        // A listing without a serial is left out because order by age depends on it.
        if (!serial) {
            log_.warn("skipping a room record in Redis without a serial");
            continue;
        }
        l.serial = *serial;
        out.push_back(std::move(l));
    }
    return out;
}

// Stops at the first write without an answer and keeps the rest, so a Redis that is away costs one
// failed call, not one for each entry. Returns true when nothing is owed any more.
bool RedisRoomDirectory::settle_owed() {
    for (auto it = owed_releases_.begin(); it != owed_releases_.end();) {
        std::vector<std::string> args{kPrefix, it->first};
        // With a host id the script drops the room only while that loop holds it.
        if (it->second) args.push_back(*it->second);
        if (!redis_.eval(scripts::kRelease, {}, args)) return false;
        // Erased after the answer, not before, so a failed release stays owed; repeating one that
        // did go through is harmless.
        it = owed_releases_.erase(it);
    }
    while (!owed_updates_.empty()) {
        // Taken out before the write because write_update() puts the listing back when it gets no
        // answer. It is a copy, as the erase destroys the original.
        const RoomListing l = owed_updates_.begin()->second;
        owed_updates_.erase(owed_updates_.begin());
        if (!write_update(l)) return false;
    }
    return true;
}

// Nothing is returned both when a live room holds the key and when Redis gives no answer. Settling
// comes first for another reason too: an old release replayed after this claim could delete the
// new room.
std::optional<uint64_t> RedisRoomDirectory::claim(const std::string& key,
                                                  const std::string& host_id) {
    // A claim of this key that went unanswered before must not make this one look taken.
    if (!settle_owed()) return std::nullopt;
    RedisReplyPtr r = redis_.eval(scripts::kClaim, {}, {kPrefix, key, host_id, version_of(key)});
    if (!r) {
        // The claim may have gone through with its reply lost. The release owed here undoes it,
        // and naming the host keeps it from removing a room another loop claimed in the meantime.
        owed_releases_[key] = host_id;
        return std::nullopt;
    }
    // A nil reply means the key is taken; nothing was changed, so nothing is owed.
    if (r->type != REDIS_REPLY_INTEGER) return std::nullopt;
    return whole_of(r.get());
}

void RedisRoomDirectory::release(const std::string& key) {
    // The room is going away, so an update still waiting for it must not be replayed.
    owed_updates_.erase(key);
    if (!redis_.eval(scripts::kRelease, {}, {kPrefix, key})) owed_releases_[key] = std::nullopt;
}

// True means nothing is left to do, which includes a listing that cannot be encoded: queuing it
// would block settle_owed() for good. A reply of 0 for an unclaimed key counts as done too.
bool RedisRoomDirectory::write_update(const RoomListing& listing) {
    const std::optional<std::string> facts = encode_room_facts(listing);
    if (!facts) {
        log_.warn("room listing out of the wire's bounds; not stored");
        return true;
    }
    if (redis_.eval(
            scripts::kUpdate, {},
            {kPrefix, listing.key, *facts, joinable(listing) ? "1" : "0", listing.app_version}))
        return true;
    // One listing is kept for each key, so after a long outage only the latest state is written.
    owed_updates_[listing.key] = listing;
    return false;
}

void RedisRoomDirectory::update(const RoomListing& listing) {
    // An older listing still owed would otherwise overwrite this newer one when replayed. The
    // result of the write needs no check, as a failure queues the listing again.
    owed_updates_.erase(listing.key);
    write_update(listing);
}

// A missing room, an expired host, an unreadable record and an unreachable Redis all give the same
// empty result.
std::optional<RoomListing> RedisRoomDirectory::find(const std::string& key) {
    RedisReplyPtr r = redis_.eval(scripts::kFind, {}, {kPrefix, key});
    std::vector<RoomListing> found = listings_of(r.get(), 0);
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

// Goes through the joinable rooms from the lowest serial up, a page at a time, and returns the
// first whose lobby properties match; no random draw takes place.
std::optional<RoomListing> RedisRoomDirectory::pick_random(
    const std::string& app_version, const eng::wire::PropertyList& expected) {
    // A page of at least one entry makes sure the loop moves forward.
    const int page = std::max(1, options_.pick_page);
    for (long first = 0;; first += page) {
        RedisReplyPtr r =
            redis_.eval(scripts::kJoinablePage, {},
                        {kPrefix, app_version, std::to_string(first), std::to_string(page)});
        if (!r || r->type != REDIS_REPLY_ARRAY || r->elements == 0) return std::nullopt;
        const std::optional<uint64_t> seen = whole_of(r->element[0]);
        for (RoomListing& l : listings_of(r.get(), 1))
            if (joinable(l) && eng::wire::properties_match(l.lobby_properties, expected))
                return std::move(l);
        // The count of entries looked at decides, not the rooms received. With a page of 16, 16
        // entries of which 3 are dead give 13 rooms and the search goes on; 9 entries mean the
        // end.
        if (!seen || *seen < static_cast<uint64_t>(page)) return std::nullopt;
    }
}

std::vector<RoomListing> RedisRoomDirectory::list(const std::string& app_version) {
    RedisReplyPtr r = redis_.eval(scripts::kList, {}, {kPrefix, app_version});
    return listings_of(r.get(), 0);
}

uint64_t RedisRoomDirectory::generation() {
    RedisReplyPtr r = redis_.command({"GET", kPrefix + "generation"});
    // Nil is a real answer, meaning nothing has been counted yet, and is kept apart from no answer
    // at all.
    if (r && r->type == REDIS_REPLY_NIL) {
        last_generation_ = 0;
    } else if (const std::optional<uint64_t> g = whole_of(r.get())) {
        last_generation_ = *g;
    }
    // Unreachable: the last value seen, so a lobby keeps what it shows.
    return last_generation_;
}

bool RedisRoomDirectory::write_host(const RoomHost& host) {
    const std::optional<std::string> record = encode_room_host(host);
    if (!record) {
        log_.warn("loop registration out of bounds: " + host.id);
        return false;
    }
    // The key lapses after host_ttl_ms, so renewals must come more often than that.
    RedisReplyPtr r =
        redis_.eval(scripts::kRegisterHost, {},
                    {kPrefix, host.id, *record, std::to_string(options_.host_ttl_ms)});
    return r != nullptr;
}

void RedisRoomDirectory::register_host(const RoomHost& host) {
    // Kept for renewal even when Redis is away now: maintain() writes it once it is back.
    renewals_->add(host);
    write_host(host);
}

void RedisRoomDirectory::unregister_host(const std::string& id) {
    // Taken off the renewal list first, so that a later maintain() on any loop does not register
    // it again.
    renewals_->remove(id);
    redis_.eval(scripts::kUnregisterHost, {}, {kPrefix, id});
}

std::optional<RoomHost> RedisRoomDirectory::host(const std::string& id) {
    RedisReplyPtr r = redis_.command({"GET", kPrefix + "host:" + id});
    // A loop that stopped renewing has no key left and is reported as unknown, even before a sweep
    // removes its rooms.
    if (!r || r->type != REDIS_REPLY_STRING) return std::nullopt;
    return decode_room_host(std::string_view(r->str, r->len));
}

std::vector<RoomHost> RedisRoomDirectory::hosts() {
    std::vector<RoomHost> out;
    RedisReplyPtr r = redis_.eval(scripts::kHosts, {}, {kPrefix});
    if (!r || r->type != REDIS_REPLY_ARRAY) return out;
    for (size_t i = 0; i < r->elements; ++i) {
        if (std::optional<RoomHost> h = decode_room_host(text_of(r->element[i])))
            out.push_back(std::move(*h));
    }
    // Redis returns set members in no fixed order; sorting by id gives callers a stable one.
    std::sort(out.begin(), out.end(),
              [](const RoomHost& a, const RoomHost& b) { return a.id < b.id; });
    return out;
}

// Runs two timers: renewals share theirs across the process through due(), while the sweep has its
// own in each directory object. It can be called as often as the loop likes.
void RedisRoomDirectory::maintain() {
    const Clock::time_point now = Clock::now();
    const auto interval = std::chrono::milliseconds(std::max(1, options_.maintain_interval_ms));
    bool renewed_all = true;
    // `&=` does not short-circuit, so the remaining hosts are still written after one fails.
    for (const RoomHost& h : renewals_->due(now, interval)) renewed_all &= write_host(h);
    if (!renewed_all) renewals_->retry_soon();
    if (last_sweep_ != Clock::time_point{} && now - last_sweep_ < interval) return;
    // Set before the work, so a failed attempt also waits an interval before it is repeated.
    last_sweep_ = now;
    // Sweeping waits until owed writes are through; if they fail, Redis is not answering and the
    // sweep would fail too.
    if (!settle_owed()) return;
    RedisReplyPtr r = redis_.eval(scripts::kSweep, {}, {kPrefix});
    if (r && r->type == REDIS_REPLY_INTEGER && r->integer > 0)
        log_.info("dropped " + std::to_string(r->integer) +
                  " loop(s) whose registration expired, with their rooms");
}

void RedisRoomDirectory::issue_ticket(const std::string& ticket, const TicketGrant& grant,
                                      double ttl_seconds) {
    const std::optional<std::string> record = encode_ticket_grant(grant);
    if (!record) {
        log_.warn("hand-over ticket out of bounds; not stored");
        return;
    }
    // PX needs at least a millisecond; a ticket for no time at all is spent already.
    const double ms = std::ceil(std::max(0.0, ttl_seconds) * 1000.0);
    if (ms < 1) return;
    // The cap keeps the conversion to an integer within range for huge values. A ticket that fails
    // to be stored shows up later as one that cannot be redeemed.
    redis_.command({"SET", kPrefix + "ticket:" + ticket, *record, "PX",
                    std::to_string(static_cast<long long>(std::min(ms, 1e12)))});
}

// Reading and deleting are one step in Redis, so of two loops that present the same ticket at most
// one gets the grant.
std::optional<TicketGrant> RedisRoomDirectory::redeem_ticket(const std::string& ticket,
                                                             const std::string& host_id) {
    // GETDEL takes it out whoever asks, so a ticket shown to the wrong loop is spent too.
    RedisReplyPtr r = redis_.command({"GETDEL", kPrefix + "ticket:" + ticket});
    if (!r || r->type != REDIS_REPLY_STRING) return std::nullopt;
    std::optional<TicketGrant> grant = decode_ticket_grant(std::string_view(r->str, r->len));
    // The grant names the loop it was issued for; another one gets nothing, the same as for an
    // unknown or expired ticket.
    if (!grant || grant->host_id != host_id) return std::nullopt;
    return grant;
}

// Connects at once, so a wrong address or a refused login is reported at startup through `error`
// instead of at the first room. Returns null on failure.
std::unique_ptr<RoomDirectory> make_redis_directory(const std::string& url,
                                                    const std::string& server_id,
                                                    std::string* error) {
    std::optional<RedisUrl> parsed = parse_redis_url(url, error);
    if (!parsed) return nullptr;
    auto d = std::make_unique<RedisRoomDirectory>(std::move(*parsed), server_id);
    if (!d->connect(error)) return nullptr;
    return d;
}

}  // namespace srv
