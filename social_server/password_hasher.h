// Passwords are kept only as libsodium's Argon2id strings (salt and limits inside), slow on
// purpose; checking one takes the same time whether or not the account exists.
#pragma once

#include <optional>
#include <string>

#include "social_server/social_config.h"

namespace social_server {

class PasswordHasher {
  public:
    explicit PasswordHasher(HashCost cost);

    // The stored form of `password`; nullopt only when the machine lacks the memory.
    std::optional<std::string> hash(const std::string& password) const;
    // Whether `password` matches `stored` (any limits a stored string names).
    bool verify(const std::string& password, const std::string& stored) const;
    // Spends the time of one check for an account that does not exist, so a wrong name
    // answers no faster than a wrong password.
    void verify_nobody(const std::string& password) const;

  private:
    unsigned long long ops_;
    size_t mem_;
    std::string nobody_;  // a hash of a random password, for verify_nobody
};

// libsodium's one-time start-up; false when the library cannot work on this machine.
bool start_sodium();

}  // namespace social_server
