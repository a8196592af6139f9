#include "platform/ui/text_estimate.h"

#include <cstring>

namespace eng {

namespace {

// The width class of one byte, in ems.
float em_width(unsigned char c) {
    if (c == 0 || (c & 0xC0) == 0x80) return 0;  // the rest of a UTF-8 character
    if (c >= 0x80) return 1.02f;                 // a character outside ASCII: as wide as any
    if (std::strchr("WMmw@%", c)) return 1.02f;
    if (std::strchr(" ijlftr.,:;'!|/\\()[]-", c)) return 0.42f;
    if ((c >= 'A' && c <= 'Z') || c == '&') return 0.8f;
    return 0.64f;
}

constexpr std::string_view kEllipsis = "\xe2\x80\xa6";  // U+2026

}  // namespace

float estimated_ems(std::string_view text) {
    float w = 0;
    for (char c : text) w += em_width(static_cast<unsigned char>(c));
    return w;
}

std::string fit_to_width(std::string_view text, float width, float font_size) {
    if (font_size <= 0 || estimated_ems(text) * font_size <= width) return std::string(text);
    const float room = width / font_size - estimated_ems(kEllipsis);
    float used = 0;
    size_t cut = 0;  // end of the last whole character that fits
    for (size_t i = 0; i < text.size();) {
        size_t next = i + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        float w = estimated_ems(text.substr(i, next - i));
        if (used + w > room) break;
        used += w;
        cut = next;
        i = next;
    }
    while (cut > 0 && text[cut - 1] == ' ') --cut;
    return std::string(text.substr(0, cut)) + std::string(kEllipsis);
}

}  // namespace eng
