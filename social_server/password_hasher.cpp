/*
 * Wraps libsodium's password hashing. The constructor turns a cost into the two limits used for
 * new hashes, while a check takes its limits from the stored string, so hashes made at another
 * cost still verify. The constructor also hashes random bytes once, which gives verify_nobody a
 * string to check against.
 */
#include "social_server/password_hasher.h"

#include <sodium.h>

namespace social_server {

bool start_sodium() {
    // The static runs sodium_init once, even when threads race to the first call. It returns 1 if
    // the library was already started, hence >= 0.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

PasswordHasher::PasswordHasher(HashCost cost) {
    start_sodium();
    switch (cost) {
        case HashCost::Interactive:
            ops_ = crypto_pwhash_OPSLIMIT_INTERACTIVE;
            mem_ = crypto_pwhash_MEMLIMIT_INTERACTIVE;
            break;
        case HashCost::Moderate:
            ops_ = crypto_pwhash_OPSLIMIT_MODERATE;
            mem_ = crypto_pwhash_MEMLIMIT_MODERATE;
            break;
        case HashCost::Minimum:
            ops_ = crypto_pwhash_OPSLIMIT_MIN;
            mem_ = crypto_pwhash_MEMLIMIT_MIN;
            break;
    }
    unsigned char random[16];
    randombytes_buf(random, sizeof random);
    nobody_ = hash(std::string(reinterpret_cast<char*>(random), sizeof random)).value_or("");
}

std::optional<std::string> PasswordHasher::hash(const std::string& password) const {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), ops_, mem_) != 0)
        return std::nullopt;
    return std::string(out);
}

bool PasswordHasher::verify(const std::string& password, const std::string& stored) const {
    // STRBYTES counts the closing null, so a string from hash() is always shorter than it.
    if (stored.empty() || stored.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::verify_nobody(const std::string& password) const {
    verify(password, nobody_);
}

}  // namespace social_server
