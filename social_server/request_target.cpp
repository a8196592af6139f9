/*
 * Takes a request target apart into path segments and query parameters. The text is cut first and
 * each piece decoded afterwards, so an escaped '/', '&' or '=' stays part of its piece instead of
 * splitting it. The length is tested before anything else and the counts as the pieces are found.
 * The first failure gives up the whole result.
 */
#include "social_server/request_target.h"

namespace social_server {

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decodes `in`; in a query '+' is a space. False on a bad escape or a control
// character.
bool decode(std::string_view in, bool query, std::string* out) {
    out->clear();
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '%') {
            // Both digits must be there: "%41" passes with i + 2 = 2 and size 3, while "%4" fails.
            if (i + 2 >= in.size()) return false;
            int hi = hex_value(in[i + 1]);
            int lo = hex_value(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            c = static_cast<char>(hi * 16 + lo);
            // Steps over the digits, so the result is not decoded again: "%2541" becomes "%41".
            i += 2;
        } else if (c == '+' && query) {
            c = ' ';
        }
        unsigned char u = static_cast<unsigned char>(c);
        // Tested after decoding, so "%0A" is refused like a raw newline. As unsigned, bytes from
        // 0x80 up pass; in a signed char they would be negative and fail.
        if (u < 0x20 || u == 0x7f) return false;
        out->push_back(c);
    }
    return true;
}

}  // namespace

std::optional<RequestTarget> parse_request_target(std::string_view target, std::string* error) {
    if (target.size() > kMaxTargetBytes) {
        *error = "the request target is longer than " + std::to_string(kMaxTargetBytes) + " bytes";
        return std::nullopt;
    }
    std::string_view path = target;
    std::string_view query;
    if (auto q = target.find('?'); q != std::string_view::npos) {
        path = target.substr(0, q);
        query = target.substr(q + 1);
    }
    RequestTarget out;
    std::string piece;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view raw = path.substr(start, slash - start);
        // Empty pieces are skipped, so "/me//friends/" and "me/friends" give the same two
        // segments.
        if (!raw.empty()) {
            if (out.segments.size() == kMaxSegments) {
                *error =
                    "the request path has more than " + std::to_string(kMaxSegments) + " parts";
                return std::nullopt;
            }
            if (!decode(raw, false, &piece)) {
                *error = "the request path has a bad escape or a control character";
                return std::nullopt;
            }
            out.segments.push_back(piece);
        }
        start = slash + 1;
    }
    size_t count = 0;
    start = 0;
    // Without a query the loop must not run; otherwise <= lets it reach an empty last piece, which
    // is skipped.
    while (!query.empty() && start <= query.size()) {
        size_t amp = query.find('&', start);
        if (amp == std::string_view::npos) amp = query.size();
        std::string_view pair = query.substr(start, amp - start);
        start = amp + 1;
        if (pair.empty()) continue;
        // Repeated names count here too, although the map keeps one of them.
        if (++count > kMaxParams) {
            *error = "the query has more than " + std::to_string(kMaxParams) + " parameters";
            return std::nullopt;
        }
        std::string_view raw_name = pair;
        std::string_view raw_value;
        // Only the first '=' splits: "a=b=c" gives a the value "b=c", and a bare "a" gets an empty
        // value.
        if (auto eq = pair.find('='); eq != std::string_view::npos) {
            raw_name = pair.substr(0, eq);
            raw_value = pair.substr(eq + 1);
        }
        std::string name, value;
        if (!decode(raw_name, true, &name) || !decode(raw_value, true, &value)) {
            *error = "the query has a bad escape or a control character";
            return std::nullopt;
        }
        // emplace does not replace an entry, so "a=1&a=2" leaves "1".
        out.params.emplace(std::move(name), std::move(value));
    }
    return out;
}

}  // namespace social_server
