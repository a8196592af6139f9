/*
 * Paints the tournament pictures from formulas, one texel at a time, with u and v running across
 * the picture and v downward. Shapes are signed distances joined with min and cut with max; cover
 * makes a soft-edged coverage of them, and over lays them on the colour so far. The order of the
 * over calls is therefore the stacking order, back to front. Finished textures stay in
 * function-level statics and are shared by later calls.
 */
#include "scenes/art/tournament_art.h"

#include <algorithm>
#include <cmath>

namespace tournament_art {

namespace {

constexpr float kPi = 3.14159265f;

// Coverage of a shape at signed distance d (negative inside), antialiased over `soft`.
float cover(float d, float soft) {
    // Distances here are mostly fractions of the picture rather than pixels: soft = 0.008 on a 256
    // texel picture is a ramp of about 2 texels.
    return std::clamp(0.5f - d / soft, 0.0f, 1.0f);
}

// Paints `top` over `base` with coverage `a`.
eng::Color over(eng::Color base, eng::Color top, float a) {
    eng::Color c = eng::lerp(base, top, a * top.a);
    // Alpha is worked out apart from the colour so that an opaque base stays opaque: with base
    // alpha 1 and a half transparent top, interpolating would give 0.75, while this gives 1.
    c.a = base.a + (1 - base.a) * a * top.a;
    return c;
}

// Distance from p to the segment ab.
float segment_distance(float px, float py, float ax, float ay, float bx, float by) {
    float vx = bx - ax, vy = by - ay;
    // a and b must differ, since the squared length is the divisor. The clamp makes points beyond
    // an end measure to that end.
    float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * vx, py - ay - t * vy);
}

// A small diamond kite silhouette centred at (cx, cy): coverage at (u, v).
float kite_shape(float u, float v, float cx, float cy, float size) {
    // The sum equals 1 on the diamond's outline, which makes it 1.4 * size wide and 2 * size tall.
    // The value is relative to size, so its soft edge of 0.08 scales with the kite.
    float d = std::fabs(u - cx) / (size * 0.7f) + std::fabs(v - cy) / size;
    float tail = segment_distance(u, v, cx, cy + size, cx + size * 0.3f, cy + size * 2.4f);
    // Taking the larger coverage joins sail and tail without doubling up where they overlap; the
    // tail is held to 0.8 to look fainter.
    return std::max(cover(d - 1, 0.08f), cover(tail - size * 0.05f, size * 0.08f) * 0.8f);
}

// A vertical gold gradient, light at the top.
eng::Color gold_at(float v) {
    return eng::lerp({1.0f, 0.9f, 0.45f, 1}, {0.8f, 0.5f, 0.08f, 1}, std::clamp(v, 0.0f, 1.0f));
}

// backdrop fills this by position, so the order of the fields matters.
struct Palette {
    eng::Color sky_top, sky_low, ray, floor, kite;
};

Picture make_backdrop(const Palette& p) {
    // The palette is captured by value, so the lambda does not depend on the caller's temporary.
    return eng::Texture::make(640, 360, [p](float u, float v) {
        // v grows downward in textures.
        eng::Color c = eng::lerp(p.sky_top, p.sky_low, std::pow(v, 0.8f));
        // Rays from a point above the title.
        float dx = (u - 0.5f) * 1.78f, dy = v + 0.15f;
        float ang = std::atan2(dx, dy);
        // The cosine peaks every 360 / 22, about 16.4 degrees, starting straight down. The sixth
        // power used below narrows the rays: a value of 0.5 drops to about 0.016.
        float ray = 0.5f + 0.5f * std::cos(ang * 22);
        // Rays keep full strength up to a distance of 0.2 from their origin and are gone at 1.2.
        float fade = std::clamp(1.2f - std::hypot(dx, dy), 0.0f, 1.0f);
        c = over(c, p.ray, std::pow(ray, 6.0f) * fade * 0.35f);
        // A soft glow behind the top centre.
        float glow = std::clamp(1 - std::hypot(dx, v) * 1.6f, 0.0f, 1.0f);
        c = over(c, p.ray, glow * glow * 0.35f);
        // The floor of light the cards stand on.
        float floor = std::clamp((v - 0.82f) / 0.18f, 0.0f, 1.0f);
        c = over(c, p.floor, floor * 0.6f);
        // Faint kites drifting in the sky.
        const float kites[][3] = {{0.08f, 0.22f, 0.035f},
                                  {0.92f, 0.18f, 0.03f},
                                  {0.2f, 0.55f, 0.025f},
                                  {0.8f, 0.6f, 0.028f},
                                  {0.5f, 0.06f, 0.02f}};
        for (const auto& k : kites) c = over(c, p.kite, kite_shape(u, v, k[0], k[1], k[2]) * 0.22f);
        c.a = 1;
        return c;
    });
}

}  // namespace

Picture backdrop(int country) {
    static Picture india = make_backdrop({{0.12f, 0.06f, 0.2f, 1},
                                          {0.62f, 0.25f, 0.08f, 1},
                                          {1.0f, 0.72f, 0.3f, 1},
                                          {0.98f, 0.6f, 0.2f, 1},
                                          {1.0f, 0.85f, 0.6f, 1}});
    static Picture pakistan = make_backdrop({{0.02f, 0.1f, 0.08f, 1},
                                             {0.04f, 0.38f, 0.2f, 1},
                                             {0.7f, 1.0f, 0.75f, 1},
                                             {0.3f, 0.8f, 0.45f, 1},
                                             {0.85f, 1.0f, 0.88f, 1}});
    // Both backdrops are drawn on the first call, whichever country it asks for.
    return country == 1 ? india : pakistan;
}

Picture trophy() {
    static Picture tex = eng::Texture::make(256, 256, [](float u, float v) {
        eng::Color c{0, 0, 0, 0};
        float x = u - 0.5f;
        // The cup: a bowl narrowing toward its stem.
        float bowl_half =
            v < 0.12f || v > 0.55f ? -1 : 0.3f - std::pow((v - 0.12f) / 0.43f, 2) * 0.2f;
        // The bowl's half width shrinks from 0.3 at v = 0.12 to 0.1 at v = 0.55, and is 0.25
        // halfway down. Outside that range it is -1, which keeps the distance positive and the cup
        // absent.
        float cup = std::max(std::fabs(x) - bowl_half, std::max(0.12f - v, v - 0.55f));
        // Handles: rings at both sides.
        float handle = std::fabs(std::hypot(std::fabs(x) - 0.3f, v - 0.27f) - 0.1f) - 0.025f;
        // Stem and foot.
        float stem = std::max(std::fabs(x) - 0.045f, std::max(0.54f - v, v - 0.72f));
        float foot = std::max(std::fabs(x) - 0.2f, std::max(0.7f - v, v - 0.78f));
        float plinth = std::max(std::fabs(x) - 0.27f, std::max(0.78f - v, v - 0.92f));
        // The max keeps just the part of each handle ring beyond |x| = 0.3, so no ring shows
        // inside the bowl. Cup, stem and foot overlap slightly in v, which hides the joints.
        float gold = std::min({cup, std::max(handle, -(std::fabs(x) - 0.3f)), stem, foot});
        c = over(c, {0.28f, 0.12f, 0.06f, 1}, cover(plinth, 0.008f));
        c = over(c, gold_at(v * 1.4f), cover(gold, 0.008f));
        // A shine down the bowl and a star on it.
        float shine = std::fabs(x + 0.14f) - 0.025f;
        // max with cup clips the strip of light to the bowl.
        c = over(c, {1, 1, 0.9f, 1}, cover(std::max(shine, cup), 0.01f) * 0.6f);
        float star_r = std::hypot(x, v - 0.3f);
        float star_a = std::atan2(x, v - 0.3f);
        // The radius swings between 0.07 and 0.014 five times around, which makes five points;
        // angle 0 is straight down, so one point lies there.
        float star = star_r - 0.07f * (0.6f + 0.4f * std::cos(star_a * 5));
        c = over(c, {0.95f, 0.55f, 0.05f, 1}, cover(star, 0.01f));
        // A gold label plate on the plinth.
        float plate = std::max(std::fabs(x) - 0.15f, std::fabs(v - 0.85f) - 0.025f);
        c = over(c, {0.95f, 0.78f, 0.35f, 1}, cover(plate, 0.006f));
        return c;
    });
    return tex;
}

Picture crown() {
    static Picture tex = eng::Texture::make(128, 128, [](float u, float v) {
        eng::Color c{0, 0, 0, 0};
        float x = u - 0.5f;
        // Three points over a band.
        float band = std::max(std::fabs(x) - 0.38f, std::fabs(v - 0.72f) - 0.08f);
        float zig = 0.34f + 0.26f * std::fabs(std::cos(x * kPi * 2.5f));
        float points = std::max(std::fabs(x) - 0.38f, std::max(zig - v, v - 0.7f));
        c = over(c, gold_at(v), cover(std::min(band, points), 0.012f));
        for (float px : {-0.38f, 0.0f, 0.38f}) {
            float ball = std::hypot(x - px, v - (px == 0 ? 0.16f : 0.26f)) - 0.06f;
            c = over(c, {1, 0.85f, 0.3f, 1}, cover(ball, 0.012f));
        }
        // Centred on the band's middle at v = 0.72; its radius of 0.05 fits within the band's half
        // height of 0.08.
        float jewel = std::hypot(x, v - 0.72f) - 0.05f;
        c = over(c, {0.85f, 0.1f, 0.2f, 1}, cover(jewel, 0.012f));
        return c;
    });
    return tex;
}

Picture medal(int place) {
    static Picture medals[3];
    // Places outside 1 to 3 take the nearest medal: 0 gives the first, 9 the third.
    const int i = std::clamp(place, 1, 3) - 1;
    // An empty slot means this medal has not been drawn yet, so each one is made on its first
    // request.
    if (medals[i]) return medals[i];
    const eng::Color face[3] = {
        {1.0f, 0.82f, 0.25f, 1}, {0.85f, 0.88f, 0.93f, 1}, {0.86f, 0.52f, 0.28f, 1}};
    const eng::Color ribbon[3] = {
        {0.85f, 0.15f, 0.2f, 1}, {0.15f, 0.35f, 0.8f, 1}, {0.15f, 0.6f, 0.3f, 1}};
    const eng::Color f = face[i], r = ribbon[i];
    medals[i] = eng::Texture::make(128, 128, [f, r](float u, float v) {
        eng::Color c{0, 0, 0, 0};
        // Two ribbon tails behind the disc.
        for (float side : {-1.0f, 1.0f}) {
            // The tails slant outward and end at v = 0.5, where the disc, reaching up to v = 0.28,
            // hides their round ends.
            float d = segment_distance(u, v, 0.5f + side * 0.08f, 0.0f, 0.5f + side * 0.2f, 0.5f);
            c = over(c, r, cover(d - 0.07f, 0.015f));
        }
        float rr = std::hypot(u - 0.5f, v - 0.62f);
        eng::Color dark{f.r * 0.7f, f.g * 0.7f, f.b * 0.7f, 1};
        // The dark disc of radius 0.34 goes down first; the face of radius 0.27 on top leaves a
        // rim 0.07 wide.
        c = over(c, dark, cover(rr - 0.34f, 0.015f));
        c = over(c, eng::lerp(f, dark, std::clamp((v - 0.3f) * 1.2f, 0.0f, 1.0f)),
                 cover(rr - 0.27f, 0.015f));
        return c;
    });
    return medals[i];
}

Picture row_glow() {
    static Picture tex = eng::Texture::make(256, 32, [](float u, float v) {
        float across = std::sin(u * kPi);
        float edge = std::min(v, 1 - v) * 2;
        // Powers below 1 keep the middle broad and push the fade toward the borders: edge = 0.1
        // still gives about 0.5. Alpha peaks at 0.55 in the centre.
        return eng::Color{1.0f, 0.8f, 0.25f, 0.55f * std::pow(across, 0.6f) * std::pow(edge, 0.3f)};
    });
    return tex;
}

Picture guest_avatar() {
    static Picture tex = eng::Texture::make(128, 128, [](float u, float v) {
        float r = std::hypot(u - 0.5f, v - 0.5f);
        eng::Color c{0, 0, 0, 0};
        c = over(c, {0.36f, 0.4f, 0.48f, 1}, cover(r - 0.48f, 0.02f));
        // Head and shoulders, cut by the round frame.
        float head = std::hypot(u - 0.5f, v - 0.4f) - 0.17f;
        // Scaling x by 0.8 widens the shoulders to a half width of 0.375, and the max cuts them at
        // the round frame's radius of 0.48.
        float body = std::max(std::hypot((u - 0.5f) * 0.8f, v - 0.92f) - 0.3f, r - 0.48f);
        c = over(c, {0.8f, 0.83f, 0.88f, 1}, cover(std::min(head, body), 0.02f));
        return c;
    });
    return tex;
}

}  // namespace tournament_art
