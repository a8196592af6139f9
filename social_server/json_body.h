// Request bodies are JSON objects read with a depth limit: nlohmann's parser recurses, and
// a few tens of kilobytes of brackets from the network would overflow the stack.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace social_server {

// Bodies nest no deeper than this: every request body is an object of plain values or of
// one list of them.
inline constexpr int kMaxBodyDepth = 8;

// The body as a JSON object; nullopt with the reason in *error when it is not valid JSON,
// nests deeper than `max_depth` or is not an object.
std::optional<nlohmann::json> parse_json_object(std::string_view text, std::string* error,
                                                int max_depth = kMaxBodyDepth);

// The string at `key` of an object; nullopt when absent or not a string.
std::optional<std::string> string_field(const nlohmann::json& object, const char* key);

}  // namespace social_server
