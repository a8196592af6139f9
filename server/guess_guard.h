// What stands between a guesser and the private rooms' codes. A private room is
// joined by its name, a short code, so joins by name are the door a guesser knocks
// on, from as many addresses and under as many names as he has. Three things hold:
// - every address and every client identity (game version and nickname) that fails
//   gathers strikes, which survive its reconnects and are forgiven slowly; past a few
//   free ones each failure makes it wait before its next try, twice as long as the
//   last, up to a ceiling;
// - the server as a whole allows only so many failures; past them it is being
//   guessed, whatever the number of addresses;
// - while it is being guessed, a private room's code lets in nobody who failed
//   recently: a right guess then reads exactly like a wrong one, so guessing on
//   teaches nothing. A friend who types the code right the first time still gets in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

#include "server/rate_limiter.h"
#include "server/server_config.h"

namespace srv {

class GuessGuard {
  public:
    // Reads its limits from `config` as it goes (the join-failure settings there).
    explicit GuessGuard(const ServerConfig& config) : config_(config) {}

    // Seconds the address or the identity must still wait before a join by name.
    double wait(const std::string& address, const std::string& identity, double now);
    // Whether a private room may be found by this requester now.
    bool may_reveal(const std::string& address, const std::string& identity, double now);
    // A join by name failed.
    void failed(const std::string& address, const std::string& identity, double now);
    // Whether the server has had more failures than it allows.
    bool under_attack(double now);
    // Forgets what has nothing left to say.
    void prune(double now);
    size_t records() const { return records_.size(); }

  private:
    struct Record {
        double strikes = 0;
        double updated = 0;
        double last_failure = -1e18;
        double wait_until = 0;
    };
    Record* find(const std::string& key, double now);
    void strike(const std::string& key, double now);
    void forgive(Record& r, double now) const;
    RateLimiter& server();

    // Addresses and names remembered at once.
    static constexpr size_t kMaxRecords = 100000;

    const ServerConfig& config_;
    std::optional<RateLimiter> server_;  // made at the first failure, from the config then
    std::unordered_map<std::string, Record> records_;
    bool overflowed_ = false;  // a failure found no room to be remembered
    double last_full_prune_ = -1e18;
};

}  // namespace srv
