// Access tokens: 256 random bits handed to the client once, at login. The store keeps
// only their digest, so a copy of the database logs nobody in.
#pragma once

#include <string>
#include <string_view>

namespace social_server {

// A fresh token, 64 lower-case hex digits.
std::string make_access_token();
// The digest kept in the store (BLAKE2b-256 as hex).
std::string token_digest(std::string_view token);
// The token of an "Authorization: Bearer TOKEN" header; "" when it carries none.
std::string bearer_token(std::string_view authorization);

}  // namespace social_server
