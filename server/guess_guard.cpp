/*
 * Failed joins by name are counted twice over: in a strike record for the address and another for
 * the identity, and in one limiter for the whole server. failed() writes both, while wait() and
 * may_reveal() consult them for a later try. Records are not aged by a timer; find() forgives what
 * is due whenever one is looked up. The caller supplies the clock, in seconds, and must use the
 * same one throughout.
 */
#include "server/guess_guard.h"

#include <algorithm>
#include <cmath>

namespace srv {

namespace {
// Addresses and identities share one table; the prefix keeps them apart.
std::string address_key(const std::string& a) {
    return "a:" + a;
}
std::string identity_key(const std::string& i) {
    return "i:" + i;
}
}  // namespace

// Built by whichever of failed() and under_attack() runs first; its rate and burst stay fixed from
// then on.
RateLimiter& GuessGuard::server() {
    if (!server_) server_.emplace(config_.server_fail_rate, config_.server_fail_burst);
    return *server_;
}

bool GuessGuard::under_attack(double now) {
    return server().available(now) < 1;
}

// Strikes fade linearly: at a join_fail_rate of 0.1, thirty seconds take off three. `updated`
// never moves back, so no stretch of time is forgiven twice.
void GuessGuard::forgive(Record& r, double now) const {
    if (now > r.updated) {
        r.strikes = std::max(0.0, r.strikes - (now - r.updated) * config_.join_fail_rate);
    }
    r.updated = std::max(r.updated, now);
}

GuessGuard::Record* GuessGuard::find(const std::string& key, double now) {
    auto it = records_.find(key);
    if (it == records_.end()) return nullptr;
    forgive(it->second, now);
    return &it->second;
}

double GuessGuard::wait(const std::string& address, const std::string& identity, double now) {
    double longest = 0;
    for (const std::string& key : {address_key(address), identity_key(identity)})
        if (Record* r = find(key, now)) longest = std::max(longest, r->wait_until - now);
    // A wait already over gives a negative difference, which the starting 0 hides.
    return longest;
}

bool GuessGuard::may_reveal(const std::string& address, const std::string& identity, double now) {
    if (!under_attack(now)) return true;
    bool known = false;
    for (const std::string& key : {address_key(address), identity_key(identity)}) {
        if (Record* r = find(key, now)) {
            known = true;
            // One recent failure under either key is enough to refuse, even if the other key is
            // clean.
            if (now - r->last_failure < config_.suspect_seconds) return false;
        }
    }
    // With the table full, a stranger may be a guesser nobody could remember.
    return known || !overflowed_;
}

void GuessGuard::strike(const std::string& key, double now) {
    Record* r = find(key, now);
    if (!r) {
        // Pruning walks the whole table: when it is full, not at every failure.
        if (records_.size() >= kMaxRecords && now - last_full_prune_ >= 10) {
            last_full_prune_ = now;
            prune(now);
        }
        if (records_.size() >= kMaxRecords) {
            overflowed_ = true;
            return;
        }
        r = &records_[key];
        // Without this the next lookup would forgive strikes for all the time since 0.
        r->updated = now;
    }
    r->strikes += 1;
    r->last_failure = now;
    // The last free failure already makes the next try wait.
    const double over = r->strikes - config_.join_fail_burst + 1;
    if (over > 0) {
        // With a burst of 5, the fifth strike gives over = 1 and a wait of 1 second, the sixth 2,
        // the seventh 4, up to join_wait_max. Partly forgiven strikes round up.
        const double w = std::min(config_.join_wait_max, std::exp2(std::ceil(over) - 1));
        r->wait_until = std::max(r->wait_until, now + w);
    }
}

void GuessGuard::failed(const std::string& address, const std::string& identity, double now) {
    server().take(now);
    strike(address_key(address), now);
    strike(identity_key(identity), now);
}

void GuessGuard::prune(double now) {
    for (auto it = records_.begin(); it != records_.end();) {
        Record& r = it->second;
        forgive(r, now);
        // A record without strikes must still stay while its wait runs or may_reveal() could need
        // its last failure.
        const bool spent = r.strikes <= 0 && now >= r.wait_until &&
                           now - r.last_failure >= config_.suspect_seconds;
        it = spent ? records_.erase(it) : std::next(it);
    }
    if (records_.size() < kMaxRecords) overflowed_ = false;
}

}  // namespace srv
