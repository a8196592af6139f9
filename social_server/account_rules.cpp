/*
 * Checks text from clients before it is used as a name, a password or an id. The UTF-8 reader
 * decodes one character at a time and also counts them, which lets the name check limit characters
 * and bytes separately.
 */
#include "social_server/account_rules.h"

#include <cstdint>

namespace social_server {

bool is_clean_utf8(std::string_view text, size_t* chars) {
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        auto b = static_cast<uint8_t>(text[i]);
        uint32_t cp = 0;
        size_t len = 0;
        if (b < 0x80) {
            cp = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            len = 4;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, before the loop below could
        // read past it.
        if (i + len > text.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            auto c = static_cast<uint8_t>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then
            // 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        // The smallest code point each length may carry, indexed by length. C0 80 decodes to 0 in
        // two bytes, below 0x80, and is refused as overlong.
        static constexpr uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        // C0 and C1 controls, DEL.
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return false;
        i += len;
        ++count;
    }
    // Written only on success; a refused text leaves the caller's count untouched.
    if (chars) *chars = count;
    return true;
}

std::optional<int64_t> parse_account_id(std::string_view text) {
    // Eighteen digits stay below the int64_t limit of about 9.2e18, so the sum below cannot
    // overflow. Id 0 goes out with the leading zeros.
    if (text.empty() || text.size() > 18 || text[0] == '0') return std::nullopt;
    int64_t out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        out = out * 10 + (c - '0');
    }
    return out;
}

std::string name_problem(std::string_view name) {
    size_t chars = 0;
    if (name.empty()) return "the name is empty";
    // A character takes at most 4 bytes, so valid text over 96 bytes has more than 24 characters
    // and the length message holds for it.
    if (name.size() > kMaxNameBytes || !is_clean_utf8(name, &chars))
        return name.size() > kMaxNameBytes ? "the name is longer than 24 characters"
                                           : "the name has a control character or is not UTF-8";
    if (chars > kMaxNameChars) return "the name is longer than 24 characters";
    if (name.front() == ' ' || name.back() == ' ') return "the name starts or ends with a space";
    return "";
}

std::string password_problem(std::string_view password) {
    if (password.size() < kMinPasswordBytes) return "the password is shorter than 8 characters";
    if (password.size() > kMaxPasswordBytes) return "the password is longer than 128 bytes";
    if (password.find('\0') != std::string_view::npos) return "the password holds a NUL byte";
    return "";
}

}  // namespace social_server
