/*
 * Parses a server address and writes the outputs only once the whole text has passed, so a refused
 * text leaves both untouched.
 */
#include "platform/net/client_settings.h"

#include <charconv>

namespace eng {

bool parse_server_address(std::string_view text, std::string* host, uint16_t* port) {
    if (text.empty()) return false;
    const auto colon = text.rfind(':');
    std::string_view h = colon == std::string_view::npos ? text : text.substr(0, colon);
    // The caller's port is the default when the text has no colon.
    uint16_t p = *port;
    if (colon != std::string_view::npos) {
        std::string_view digits = text.substr(colon + 1);
        unsigned value = 0;
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() ||
            value == 0 || value > 65535)
            return false;
        p = static_cast<uint16_t>(value);
    }
    // The split is at the last colon, so "::1" leaves ":" here and is refused.
    for (char c : h)
        if (c == ' ' || c == '/' || c == ':') return false;
    if (!h.empty()) *host = std::string(h);
    *port = p;
    return true;
}

}  // namespace eng
