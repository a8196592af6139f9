// One request to the social service and its reply, as plain values: the HTTP layer fills
// them from the socket, the tests and the fuzzer build them directly.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace social_server {

struct ApiRequest {
    std::string method;  // "GET", "POST", "PUT", "DELETE"
    std::string target;  // path and query as sent: "/me?fields=name"
    std::string body;
    std::string content_type;   // the Content-Type header, "" when absent
    std::string authorization;  // the Authorization header: "Bearer TOKEN"
    std::string host;           // the Host header: the start of the picture addresses
    std::string remote;         // the caller's address, for the per-address limits
};

struct ApiReply {
    int status = 200;
    std::string content_type = "application/json";
    std::string body;
};

// A JSON answer.
ApiReply json_reply(const nlohmann::json& value, int status = 200);
// A failure: {"error": {"code": CODE, "message": MESSAGE}} with the HTTP status.
ApiReply error_reply(int status, const std::string& code, const std::string& message);

}  // namespace social_server
