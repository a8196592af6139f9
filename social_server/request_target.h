// The target of a request ("/me/invitable_friends?limit=5000&fields=id,name") taken
// apart: its path segments and its query parameters, percent-decoded. The game sends the
// name request without its leading "/" ("me?fields=name"); both spellings read the same.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace social_server {

struct RequestTarget {
    std::vector<std::string> segments;          // "/me/friends" -> {"me", "friends"}
    std::map<std::string, std::string> params;  // the first value of each name
};

// Longest target read, bytes, and most segments and parameters.
inline constexpr size_t kMaxTargetBytes = 2048;
inline constexpr size_t kMaxSegments = 8;
inline constexpr size_t kMaxParams = 16;

// nullopt with the reason in *error for a target too long, with too many parts, a bad
// percent escape, or a control character once decoded.
std::optional<RequestTarget> parse_request_target(std::string_view target, std::string* error);

}  // namespace social_server
