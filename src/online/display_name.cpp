/*
 * Cleans a typed name by decoding it to code points, dropping the unwanted ones, trimming, and
 * encoding it again within both limits. Working on code points keeps a cut from landing inside a
 * character. The service's own check has the last word, and a name that fails it becomes empty.
 */
#include "online/display_name.h"

#include <cstdint>
#include <vector>

#include "protocol/display_name.h"

namespace {

// Decodes one UTF-8 sequence at `i`; a broken one reads as U+FFFD and one byte.
uint32_t next_code_point(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    // The lead byte's high bits give the number of bytes that follow: 110 means one, 1110 two,
    // 11110 three. A stray continuation byte matches none and gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte. For C3 A9, C3 & 0x1F is 3, and 3 << 6
    // joined with 0x29 gives U+00E9.
    uint32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + static_cast<size_t>(k));
        if ((c & 0xC0) != 0x80) {
            // Steps over the lead byte alone, so a good character right after it is still read.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

void append_utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool dropped(uint32_t cp) {
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return true;  // control characters
    if (cp == '<' || cp == '>') return true;                  // rich-text tags
    if (cp >= 0x200B && cp <= 0x200F) return true;            // zero-width, direction marks
    if (cp >= 0x202A && cp <= 0x202E) return true;            // direction embeddings, overrides
    if (cp >= 0x2060 && cp <= 0x2069) return true;            // word joiner, isolates
    if (cp == 0x2028 || cp == 0x2029) return true;            // line and paragraph breaks
    if (cp >= 0xFFF9 && cp <= 0xFFFB) return true;            // interlinear annotation
    // next_code_point reports broken bytes as U+FFFD, so dropping it here removes them from the
    // name.
    return cp == 0xFEFF || cp == 0xFFFD || cp == 0x00AD;      // BOM, broken bytes, soft hyphen
}

bool blank(uint32_t cp) {
    return cp == ' ' || cp == 0x00A0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200A);
}

}  // namespace

std::string clean_display_name(const std::string& typed, int max_chars, size_t max_bytes) {
    std::vector<uint32_t> kept;
    for (size_t i = 0; i < typed.size();) {
        const uint32_t cp = next_code_point(typed, i);
        // Every kind of blank becomes a plain space, which is why the trimming below can test for
        // ' ' alone. Spaces inside the name are kept.
        if (!dropped(cp)) kept.push_back(blank(cp) ? ' ' : cp);
    }
    size_t first = 0, last = kept.size();
    while (first < last && kept[first] == ' ') ++first;
    while (last > first && kept[last - 1] == ' ') --last;
    std::string out;
    int n = 0;
    // Counting starts after the leading spaces, so they use up none of max_chars. The cut may fall
    // just after an inner space, hence the second trim below.
    for (size_t k = first; k < last && n < max_chars; ++k, ++n) {
        std::string one;
        append_utf8(one, kept[k]);
        // Checked before appending: with 31 bytes written and a limit of 32, a two-byte character
        // ends the name.
        if (out.size() + one.size() > max_bytes) break;
        out += one;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    // What is left may still show nothing (combining marks alone): the service's rule says.
    return eng::wire::valid_display_name(out, max_bytes) ? out : std::string();
}
