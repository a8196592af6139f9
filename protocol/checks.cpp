/*
 * Holds the validity rules that the reader and the writer both apply, so changing a limit here
 * changes what is accepted and what may be sent. The functions are pure predicates with no shared
 * state. Names and texts build on valid_utf8(), and valid_value() picks the rule for whichever
 * type a Value holds.
 */
#include "protocol/checks.h"

#include <cmath>
#include <cstdint>

#include "protocol/limits.h"

namespace eng::wire {

bool valid_utf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // n is the number of continuation bytes and cp collects the payload bits. For C3 A9, n is
        // 1 and cp starts at 3, then becomes (3 << 6) | 0x29 = 0xE9.
        size_t n = 0;
        uint32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            // Reached by a stray continuation byte (0x80 to 0xBF) or a lead byte of 0xF8 and
            // above.
            return false;
        }
        if (i + n >= s.size()) return false;  // truncated sequence
        for (size_t k = 1; k <= n; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past the last plane.
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // kMin[n] is the smallest code point that needs n continuation bytes. C0 80 decodes to 0,
        // below 0x80, so a NUL cannot slip past valid_text() in a longer form.
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

bool valid_name(std::string_view s, size_t max_bytes) {
    if (s.size() > max_bytes || !valid_utf8(s)) return false;
    // Testing single bytes is enough, since all bytes of a multi-byte sequence are 0x80 or more.
    // An empty name passes; props() refuses empty keys itself.
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

bool valid_text(std::string_view s, size_t max_bytes) {
    if (s.size() > max_bytes || !valid_utf8(s)) return false;
    // Only NUL is barred, so line breaks and tabs pass here though valid_name() refuses them.
    return s.find('\0') == std::string_view::npos;
}

bool valid_coordinate(float v) {
    return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate;
}

bool valid_time(double t) {
    return std::isfinite(t) && t >= 0 && t < kMaxTimeSeconds;
}

namespace {
struct ValueCheck {
    bool operator()(const Nil&) const { return true; }
    bool operator()(int32_t) const { return true; }
    bool operator()(float f) const { return std::isfinite(f); }
    bool operator()(bool) const { return true; }
    bool operator()(const std::string& s) const { return valid_text(s, kMaxStringBytes); }
    bool operator()(const PlayerRef& p) const { return p.actor >= 0 && p.actor <= kMaxActor; }
    bool operator()(const Vec3f& v) const {
        return valid_coordinate(v.x) && valid_coordinate(v.y) && valid_coordinate(v.z);
    }
    bool operator()(const Quatf& q) const {
        if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) ||
            !std::isfinite(q.w))
            return false;
        // A rotation, not an arbitrary 4-vector: near unit length, so it normalises.
        const double n =
            double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w;
        // n is the squared length, so lengths strictly between 0.5 and 2 pass. The sum is in
        // double because squaring a large finite float could overflow a float.
        return n > 0.25 && n < 4.0;
    }
};
}  // namespace

bool valid_value(const Value& v) {
    return std::visit(ValueCheck{}, v);
}

}  // namespace eng::wire
