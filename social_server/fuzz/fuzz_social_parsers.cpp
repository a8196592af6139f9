// The small readers on their own, chosen by the first byte: request targets, graph fields,
// JSON bodies, names and passwords, bearer headers, and the command line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "social_server/access_token.h"
#include "social_server/account_rules.h"
#include "social_server/graph_fields.h"
#include "social_server/json_body.h"
#include "social_server/request_target.h"
#include "social_server/social_config.h"

// Uses the first byte, modulo 6, to pick a reader and hands it the rest, so bytes 1 and 7 both
// reach the graph fields. An empty input has no byte to pick with. Each abort marks a broken
// promise between a reader and its callers, which the fuzzer reports as a crash. The case numbers
// must stay in step with the leading bytes the seed writer uses.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    switch (data[0] % 6) {
        case 0: {
            auto target = social_server::parse_request_target(text, &error);
            if (target) {
                if (target->segments.size() > social_server::kMaxSegments) std::abort();
                if (target->params.size() > social_server::kMaxParams) std::abort();
            } else if (error.empty()) {
                // A refusal has to say why: callers get their message from `error`.
                std::abort();
            }
            break;
        }
        case 1: {
            auto fields = social_server::parse_graph_fields(text, &error);
            // Refused fields are not checked further. In accepted ones a zero side is allowed, but
            // nothing negative or above the picture limit.
            if (fields)
                for (const auto& f : *fields)
                    if (f.width < 0 || f.width > social_server::kMaxPictureSide || f.height < 0 ||
                        f.height > social_server::kMaxPictureSide)
                        std::abort();
            // The result is dropped; this call only looks for crashes and sanitizer reports.
            social_server::parse_picture_side(text);
            break;
        }
        case 2: {
            auto value = social_server::parse_json_object(text, &error);
            if (value && !value->is_object()) std::abort();
            if (!value && error.empty()) std::abort();
            break;
        }
        case 3: {
            // A name that passes is clean UTF-8 of bounded length.
            if (social_server::name_problem(text).empty() &&
                (!social_server::is_clean_utf8(text) || text.size() > social_server::kMaxNameBytes))
                std::abort();
            social_server::password_problem(text);
            break;
        }
        case 4: {
            std::string token = social_server::bearer_token(text);
            // The empty string means no token, so 64 characters is the only other length allowed.
            if (!token.empty() && token.size() != 64) std::abort();
            social_server::token_digest(text);
            break;
        }
        case 5: {
            std::vector<std::string> args;
            size_t start = 0;
            // Splits the text at NUL bytes into at most 16 arguments. With "--port", NUL, "7778"
            // the first piece ends at 6 and the next starts at 7; no NUL follows, so the end
            // becomes 11 and the start 12, past the size, which stops the loop. Because of the <=,
            // a NUL at the very end yields one last empty argument.
            while (start <= text.size() && args.size() < 16) {
                size_t end = text.find('\0', start);
                if (end == std::string::npos) end = text.size();
                args.push_back(text.substr(start, end - start));
                start = end + 1;
            }
            auto parsed = social_server::parse_social_args(args);
            // Parsing must end in at least one of three ways: help, a config or an error.
            if (!parsed.help && !parsed.config && parsed.error.empty()) std::abort();
            break;
        }
    }
    return 0;
}
