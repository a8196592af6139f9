/*
 * Makes, digests and extracts access tokens, passing them around as lower-case hex text. A new
 * token goes out as text, comes back in a header, and its digest is what gets compared with the
 * store.
 */
#include "social_server/access_token.h"

#include <sodium.h>

#include "social_server/password_hasher.h"

namespace social_server {

namespace {

std::string to_hex(const unsigned char* bytes, size_t n) {
    // sodium_bin2hex also writes a closing NUL, so 32 bytes need 65 characters; the pop leaves 64.
    std::string out(n * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, n);
    out.pop_back();
    return out;
}

}  // namespace

std::string make_access_token() {
    start_sodium();
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return to_hex(bytes, sizeof bytes);
}

// Hashes the hex text, not the bytes behind it, and without a key, so equal tokens give equal
// digests.
std::string token_digest(std::string_view token) {
    start_sodium();
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    return to_hex(digest, sizeof digest);
}

std::string bearer_token(std::string_view authorization) {
    constexpr std::string_view kScheme = "Bearer ";
    if (authorization.size() <= kScheme.size() ||
        authorization.substr(0, kScheme.size()) != kScheme)
        return "";
    std::string_view token = authorization.substr(kScheme.size());
    // Tokens are hex; anything else is nobody's.
    if (token.size() != 64) return "";
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return "";
    return std::string(token);
}

}  // namespace social_server
