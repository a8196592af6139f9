// How a fuzz input becomes requests to the service, shared by the target and the seed
// writer so the seeds read as the target reads:
//   requests separated by a NUL byte; each is "METHOD TARGET\n" then one byte choosing the
//   caller ('a' and 'b' are two friends logged in, 'c' a stranger, anything else nobody),
//   then the body.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzzsocial {

// Requests read from one input at most: enough for an exchange between friends, few
// enough that an input stays cheap.
inline constexpr size_t kMaxScriptedRequests = 12;

struct ScriptedRequest {
    std::string method;
    std::string target;
    char caller = '-';
    std::string body;
};

inline std::vector<ScriptedRequest> read_script(std::string_view data) {
    std::vector<ScriptedRequest> out;
    size_t start = 0;
    while (start <= data.size() && out.size() < kMaxScriptedRequests) {
        size_t end = data.find('\0', start);
        if (end == std::string_view::npos) end = data.size();
        std::string_view one = data.substr(start, end - start);
        start = end + 1;
        ScriptedRequest r;
        size_t line = one.find('\n');
        std::string_view head = one.substr(0, line);
        size_t space = head.find(' ');
        r.method = std::string(head.substr(0, space));
        if (space != std::string_view::npos) r.target = std::string(head.substr(space + 1));
        if (line != std::string_view::npos && line + 1 < one.size()) {
            r.caller = one[line + 1];
            r.body = std::string(one.substr(line + 2));
        }
        out.push_back(std::move(r));
        if (end == data.size()) break;
    }
    return out;
}

inline std::string write_script(const std::vector<ScriptedRequest>& requests) {
    std::string out;
    for (size_t i = 0; i < requests.size(); ++i) {
        if (i) out.push_back('\0');
        out += requests[i].method + " " + requests[i].target + "\n" + requests[i].caller +
               requests[i].body;
    }
    return out;
}

}  // namespace fuzzsocial
