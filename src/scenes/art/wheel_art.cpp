#include "scenes/art/wheel_art.h"

#include <algorithm>
#include <cmath>

namespace wheel_art {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDeg = 180.0f / kPi;

// Coverage of a shape at signed distance d (negative inside), antialiased over `soft`.
float cover(float d, float soft) {
    return std::clamp(0.5f - d / soft, 0.0f, 1.0f);
}

eng::Color shade(eng::Color c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

// Paints `top` over `base` with coverage `a`.
eng::Color over(eng::Color base, eng::Color top, float a) {
    eng::Color c = eng::lerp(base, top, a * top.a);
    c.a = base.a + (1 - base.a) * a * top.a;
    return c;
}

// Degrees counter-clockwise from the top of the picture, in [0, 360).
float angle_from_top(float dx, float dy_up) {
    float a = std::atan2(-dx, dy_up) * kDeg;
    return a < 0 ? a + 360 : a;
}

// Smallest difference between two angles, degrees.
float angle_gap(float a, float b) {
    float d = std::fabs(std::fmod(a - b + 540.0f, 360.0f) - 180.0f);
    return d;
}

// A pixel of a round picture: its offset from the centre (-1..1 across, y up) and
// its distance from it.
struct Round {
    float dx, dy, r;
};
Round round_at(float u, float v) {
    const float dx = (u - 0.5f) * 2, dy = (0.5f - v) * 2;
    return {dx, dy, std::hypot(dx, dy)};
}

bool within(float a, float from, float to) {
    // Sectors may wrap past 0 (from > to).
    return from <= to ? (a >= from && a < to) : (a >= from || a < to);
}

const eng::Color kGold{1.0f, 0.8f, 0.22f, 1};
const eng::Color kGoldDeep{0.78f, 0.5f, 0.08f, 1};
const eng::Color kRim{0.42f, 0.06f, 0.12f, 1};

}  // namespace

const std::array<Sector, 5>& sectors() {
    static const std::array<Sector, 5> list = {{
        {0, 324, 36.5f, {0.86f, 0.14f, 0.22f, 1}},        // kite
        {73, 36.5f, 110.5f, {0.98f, 0.6f, 0.08f, 1}},     // 500 coins
        {148, 110.5f, 181.5f, {0.08f, 0.58f, 0.68f, 1}},  // 100 coins
        {215, 181.5f, 251.5f, {0.52f, 0.24f, 0.74f, 1}},  // a reel
        {288, 251.5f, 324, {0.2f, 0.64f, 0.3f, 1}},       // 200 coins
    }};
    return list;
}

Picture wheel_face() {
    static Picture p = eng::Texture::make(900, 900, [](float u, float v) {
        const auto [dx, dy, r] = round_at(u, v);
        const float soft = 2.5f / 450;
        if (r > 1.0f + soft) return eng::Color{0, 0, 0, 0};
        const float a = angle_from_top(dx, dy);
        eng::Color c;
        if (r > 0.885f) {
            // The rim: a lacquered band lighter at its crest, with twenty lamps.
            float crest = 1 - std::fabs(r - 0.945f) / 0.06f;
            c = shade(kRim, 0.8f + 0.6f * crest);
            float lamp_a = std::round(a / 18.0f) * 18.0f;
            float ax = -std::sin(lamp_a / kDeg) * 0.945f, ay = std::cos(lamp_a / kDeg) * 0.945f;
            float d = std::hypot(dx - ax, dy - ay);
            bool warm = static_cast<int>(std::round(a / 18.0f)) % 2 == 0;
            eng::Color bulb = warm ? eng::Color{1, 0.95f, 0.7f, 1} : eng::Color{1, 0.78f, 0.3f, 1};
            c = over(c, {1, 0.85f, 0.4f, 0.5f}, std::clamp(1 - d / 0.06f, 0.0f, 1.0f));
            c = over(c, bulb, cover(d - 0.026f, soft));
            c = over(c, {1, 1, 1, 1},
                     cover(std::hypot(dx - ax + 0.008f, dy - ay - 0.008f) - 0.008f, soft));
            // Gold edges inside and out.
            c = over(c, kGold, cover(std::fabs(r - 0.99f) - 0.008f, soft));
            c.a *= cover(r - 1.0f, soft);
            return c;
        }
        if (r > 0.855f) return eng::lerp(kGoldDeep, kGold, (r - 0.855f) / 0.03f);
        // The sectors: darker toward the hub, a light band near the rim.
        const Sector* s = &sectors()[0];
        for (const Sector& sec : sectors())
            if (within(a, sec.from, sec.to)) s = &sec;
        c = shade(s->colour, 0.72f + 0.38f * r);
        c = over(c, {1, 1, 1, 0.18f}, cover(std::fabs(r - 0.8f) - 0.025f, soft * 3));
        // Gold dividers along the sector edges.
        float edge = 1e9f;
        for (const Sector& sec : sectors())
            edge = std::min(edge, r * std::sin(std::min(angle_gap(a, sec.from), 90.0f) / kDeg));
        c = over(c, kGold, cover(edge - 0.011f, soft));
        c = over(c, {0.3f, 0.15f, 0.02f, 0.5f}, cover(std::fabs(edge - 0.016f) - 0.004f, soft));
        // A gold hub ring where the spin key sits.
        c = over(c, kGoldDeep, cover(r - 0.27f, soft));
        c = over(c, kGold, cover(r - 0.25f, soft));
        return c;
    });
    return p;
}

Picture pointer() {
    static Picture p = eng::Texture::make(160, 200, [](float u, float v) {
        // A gold pin: a round head at the top narrowing to a tip at the bottom.
        const float x = (u - 0.5f) * 160, y = v * 200;
        const float head_y = 62, head_r = 56;
        float d_head = std::hypot(x, y - head_y) - head_r;
        // The tapering body between the head and the tip (y = 192).
        float t = std::clamp((y - head_y) / (192 - head_y), 0.0f, 1.0f);
        float half = head_r * (1 - t) * 0.92f;
        float d_body = (y < head_y || y > 192) ? 1e9f : std::fabs(x) - half;
        float d = std::min(d_head, d_body);
        if (d > 2) return eng::Color{0, 0, 0, 0};
        eng::Color c = over({0.35f, 0.18f, 0.02f, 1}, kGold, cover(d + 7, 2));
        c = over(c, {1, 0.95f, 0.7f, 1}, cover(std::hypot(x + 18, y - 40) - 16, 6) * 0.7f);
        // A red gem in the head.
        float gem = std::hypot(x, y - head_y) - 24;
        c = over(c, {0.55f, 0.02f, 0.08f, 1}, cover(gem, 2));
        c = over(c, {0.9f, 0.15f, 0.2f, 1}, cover(gem + 4, 2));
        c = over(c, {1, 0.7f, 0.7f, 1}, cover(std::hypot(x + 8, y - head_y + 8) - 6, 3));
        c.a *= cover(d, 2);
        return c;
    });
    return p;
}

Picture spin_key() {
    static Picture p = eng::Texture::make(300, 300, [](float u, float v) {
        const auto [dx, dy, r] = round_at(u, v);
        const float soft = 2.0f / 150;
        if (r > 1 + soft) return eng::Color{0, 0, 0, 0};
        // Gold ring, then a red dome lit from the top left.
        eng::Color c = eng::lerp(kGoldDeep, kGold, std::clamp((dy + 1) * 0.5f, 0.0f, 1.0f));
        float light = std::clamp(1 - std::hypot(dx + 0.3f, dy - 0.35f) / 1.1f, 0.0f, 1.0f);
        eng::Color dome = eng::lerp({0.6f, 0.04f, 0.1f, 1}, {0.98f, 0.25f, 0.25f, 1}, light);
        c = over(c, dome, cover(r - 0.84f, soft));
        c = over(c, {1, 1, 1, 0.22f},
                 cover(std::hypot(dx + 0.05f, (dy - 0.42f) * 1.8f) - 0.55f, soft * 4));
        c.a *= cover(r - 1, soft);
        return c;
    });
    return p;
}

Picture light_burst() {
    static Picture p = eng::Texture::make(512, 512, [](float u, float v) {
        const auto [dx, dy, r] = round_at(u, v);
        if (r >= 1) return eng::Color{1, 1, 1, 0};
        const float a = std::atan2(dy, dx);
        float ray = 0.5f + 0.5f * std::cos(a * 14);
        float fade = std::pow(1 - r, 1.6f);
        return eng::Color{1, 1, 1, std::clamp((0.25f + 0.75f * ray * ray) * fade, 0.0f, 1.0f)};
    });
    return p;
}

Picture backdrop() {
    static Picture p = eng::Texture::make(960, 540, [](float u, float v) {
        // Dusk: deep violet above, warm glow at the horizon.
        const float h = 1 - v;
        eng::Color top{0.12f, 0.06f, 0.3f, 1}, mid{0.42f, 0.12f, 0.42f, 1},
            low{0.98f, 0.5f, 0.25f, 1};
        eng::Color c = h > 0.45f ? eng::lerp(mid, top, (h - 0.45f) / 0.55f)
                                 : eng::lerp(low, mid, std::clamp(h / 0.45f, 0.0f, 1.0f));
        // A few stars in the upper sky.
        float sx = std::fmod(u * 37.0f, 1.0f) - 0.5f, sy = std::fmod(v * 21.0f, 1.0f) - 0.5f;
        int cell = static_cast<int>(u * 37) * 31 + static_cast<int>(v * 21) * 17;
        if (h > 0.55f && cell % 7 == 0 && std::hypot(sx, sy * 1.76f) < 0.07f)
            c = eng::lerp(c, {1, 1, 0.9f, 1}, 0.8f);
        // Rooftops and water tanks along the bottom.
        float x = u * 960;
        int block = static_cast<int>(x / 70);
        float roof = 0.08f + 0.06f * static_cast<float>((block * 7919) % 5) / 4.0f;
        float bx = std::fmod(x, 70.0f);
        if (block % 3 == 1 && bx > 20 && bx < 44) roof += 0.04f;  // a tank on the roof
        if (h < roof) {
            c = {0.1f, 0.04f, 0.16f, 1};
            // Lit windows.
            float wx = std::fmod(x, 18.0f), wy = std::fmod(h * 540, 22.0f);
            if (h < roof - 0.02f && wx > 6 && wx < 12 && wy > 8 && wy < 16 &&
                ((block + static_cast<int>(h * 540 / 22)) % 3 == 0))
                c = {0.95f, 0.72f, 0.3f, 1};
        }
        return c;
    });
    return p;
}

Picture glow() {
    static Picture p = eng::Texture::make(256, 256, [](float u, float v) {
        float a = std::clamp(1 - round_at(u, v).r, 0.0f, 1.0f);
        return eng::Color{1, 1, 1, a * a};
    });
    return p;
}

}  // namespace wheel_art
