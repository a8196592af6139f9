// What a display name and a password may be. A name is shown to other players exactly as
// typed, quotes and all; the store takes it only through bound parameters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace social_server {

// A name: 1 to 24 characters of UTF-8, at most 96 bytes, no control characters, no
// spaces at either end.
inline constexpr size_t kMaxNameChars = 24;
inline constexpr size_t kMaxNameBytes = 96;
// A password: 8 to 128 bytes, anything but NUL.
inline constexpr size_t kMinPasswordBytes = 8;
inline constexpr size_t kMaxPasswordBytes = 128;
// A private message or an app request's message: at most this many bytes of UTF-8.
inline constexpr size_t kMaxMessageBytes = 512;

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates) without control
// characters; counts its characters into *chars when given.
bool is_clean_utf8(std::string_view text, size_t* chars = nullptr);

// An account id as text ("12": digits, no leading zero, at most 18 of them); nullopt for
// anything else.
std::optional<int64_t> parse_account_id(std::string_view text);

// "" when the name may be used, otherwise why not.
std::string name_problem(std::string_view name);
// "" when the password may be used, otherwise why not.
std::string password_problem(std::string_view password);

}  // namespace social_server
