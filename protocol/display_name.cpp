#include "protocol/display_name.h"

#include <cstdint>

#include "protocol/checks.h"

namespace eng::wire {

namespace {

// The next code point of well-formed UTF-8 (the caller checked it) at `i`, moving on.
uint32_t next_code_point(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
    uint32_t cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<size_t>(n) + 1;
    return cp;
}

bool in(uint32_t cp, uint32_t lo, uint32_t hi) {
    return cp >= lo && cp <= hi;
}

// Characters that change how the surrounding text reads or breaks.
bool forbidden(uint32_t cp) {
    return cp == '<' || cp == '>' || in(cp, 0x80, 0x9F) ||  // C1 controls
           in(cp, 0x202A, 0x202E) ||                        // embeddings and overrides
           in(cp, 0x2066, 0x2069) ||                        // isolates
           cp == 0x2028 || cp == 0x2029 ||                  // line and paragraph separators
           in(cp, 0xFFF9, 0xFFFB);                          // interlinear annotation
}

// Characters that show nothing by themselves: spaces, zero-width and format
// characters, variation selectors, fillers and combining marks.
bool blank(uint32_t cp) {
    return cp == ' ' || cp == 0xA0 || cp == 0xAD || cp == 0x34F || cp == 0x61C ||
           in(cp, 0x300, 0x36F) || cp == 0x115F || cp == 0x1160 || cp == 0x1680 || cp == 0x17B4 ||
           cp == 0x17B5 || in(cp, 0x180B, 0x180F) || in(cp, 0x2000, 0x200F) || cp == 0x202F ||
           in(cp, 0x205F, 0x2064) || in(cp, 0x206A, 0x206F) || cp == 0x3000 || cp == 0x3164 ||
           in(cp, 0xFE00, 0xFE0F) || cp == 0xFEFF || cp == 0xFFA0 || in(cp, 0xE0000, 0xE0FFF);
}

}  // namespace

bool valid_display_name(std::string_view s, size_t max_bytes) {
    if (s.empty() || !valid_name(s, max_bytes)) return false;
    bool shows = false;
    for (size_t i = 0; i < s.size();) {
        const uint32_t cp = next_code_point(s, i);
        if (forbidden(cp)) return false;
        if (!blank(cp)) shows = true;
    }
    return shows;
}

}  // namespace eng::wire
