#include "scenes/art/flag_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "platform/core/math.h"

namespace art {

namespace {

using eng::Color;
using Picture = std::shared_ptr<const eng::Texture>;

constexpr int kFlagW = 300, kFlagH = 200;

// Paints a w x h texture from a sharp colour function, four samples a pixel so
// that the wheel's spokes and the star's points stay smooth.
Picture supersampled(int w, int h, const std::function<Color(float x, float y)>& fn) {
    auto tex = std::make_shared<eng::Texture>(w, h);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            Color sum{0, 0, 0, 0};
            for (float oy : {0.25f, 0.75f})
                for (float ox : {0.25f, 0.75f}) {
                    Color s = fn((px + ox) / w, (py + oy) / h);
                    sum = {sum.r + s.r * s.a, sum.g + s.g * s.a, sum.b + s.b * s.a, sum.a + s.a};
                }
            Color out = sum.a > 0 ? Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 4}
                                  : Color{0, 0, 0, 0};
            tex->set(px, py, out);
        }
    return tex;
}

// Whether (x, y) lies inside a five-pointed star of outer radius r turned by `angle` degrees.
bool in_star(float x, float y, float cx, float cy, float r, float angle) {
    const float inner = r * 0.382f;
    std::array<float, 20> pts{};
    for (int i = 0; i < 10; ++i) {
        float a = (angle + i * 36.0f) * eng::kDegToRad;
        float rad = (i % 2 == 0) ? r : inner;
        pts[static_cast<size_t>(2 * i)] = cx + rad * std::cos(a);
        pts[static_cast<size_t>(2 * i + 1)] = cy + rad * std::sin(a);
    }
    bool in = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        float xi = pts[static_cast<size_t>(2 * i)], yi = pts[static_cast<size_t>(2 * i + 1)];
        float xj = pts[static_cast<size_t>(2 * j)], yj = pts[static_cast<size_t>(2 * j + 1)];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

// A soft darkening at the fly end and a light fold, so the flag reads as cloth.
Color cloth(Color c, float x, float y) {
    float wave = 0.94f + 0.06f * std::sin(x * 9.0f + y * 2.0f);
    float k = wave * (1.0f - 0.08f * x);
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// A rounded-rectangle button face with a trim, a glossy top and a soft shadow under it.
Picture button_face(int w, int h, Color top, Color bottom, Color trim) {
    return supersampled(w, h, [=](float u, float v) {
        // Distance to a rounded rectangle in pixels.
        float x = u * w, y = v * h;
        const float r = std::min(w, h) * 0.35f, hx = w / 2.0f - 4, hy = h / 2.0f - 6;
        float dx = std::fabs(x - w / 2.0f) - hx + r, dy = std::fabs(y - (h / 2.0f - 2)) - hy + r;
        float d = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) +
                  std::min(std::max(dx, dy), 0.0f) - r;
        if (d > 0) {
            // The drop shadow below the face.
            float sdy = std::fabs(y - (h / 2.0f + 3)) - hy + r;
            float sd = std::hypot(std::max(dx, 0.0f), std::max(sdy, 0.0f)) +
                       std::min(std::max(dx, sdy), 0.0f) - r;
            return sd < 0 ? Color{0, 0, 0, 0.35f} : Color{0, 0, 0, 0};
        }
        const float t = std::max(4.0f, std::min(w, h) * 0.055f);
        if (d > -t) return trim;
        if (d > -t - 3) return eng::lerp(trim, bottom, 0.5f);
        Color c = eng::lerp(top, bottom, std::clamp((y - 12) / (h - 24), 0.0f, 1.0f));
        // The glossy band of a raised key.
        if (y < h * 0.45f && d < -t - 6) c = eng::lerp(c, Color{1, 1, 1, 1}, 0.16f);
        return c;
    });
}

}  // namespace

Picture india_flag_texture() {
    static Picture tex = supersampled(kFlagW, kFlagH, [](float u, float v) {
        const Color saffron = Color::rgb8(255, 153, 51), white{1, 1, 1, 1},
                    green = Color::rgb8(19, 136, 8), navy = Color::rgb8(0, 0, 128);
        Color c = v < 1.0f / 3 ? saffron : (v < 2.0f / 3 ? white : green);
        // The wheel: three quarters of the white band high, 24 spokes, a rim and a hub.
        float x = (u - 0.5f) * 1.5f, y = v - 0.5f;  // flag heights, y down
        float d = std::hypot(x, y);
        const float radius = 0.125f;
        if (d < radius) {
            bool rim = d > radius * 0.86f;
            bool hub = d < radius * 0.16f;
            float a = std::atan2(y, x) * eng::kRadToDeg + 360.0f;
            float spoke_gap = std::fmod(a, 15.0f);
            float spoke_half = 15.0f * (0.12f + 0.25f * (1 - d / radius));
            bool spoke = (spoke_gap < spoke_half * 0.5f || spoke_gap > 15.0f - spoke_half * 0.5f);
            if (rim || hub || spoke) c = navy;
        }
        return cloth(c, u, v);
    });
    return tex;
}

Picture pakistan_flag_texture() {
    static Picture tex = supersampled(kFlagW, kFlagH, [](float u, float v) {
        const Color green = Color::rgb8(1, 65, 28), white{1, 1, 1, 1};
        float x = u * 1.5f, y = v;  // flag heights, y down
        if (x < 0.375f) return cloth(white, u, v);
        Color c = green;
        // Crescent and star on the diagonal of the green field, opening to the upper right.
        const float cx = 0.94f, cy = 0.5f;
        bool outer = std::hypot(x - cx, y - cy) < 0.3f;
        bool inner = std::hypot(x - (cx + 0.075f), y - (cy - 0.065f)) < 0.265f;
        if (outer && !inner) c = white;
        if (in_star(x, y, cx + 0.11f, cy - 0.095f, 0.1f, -41.0f)) c = white;
        return cloth(c, u, v);
    });
    return tex;
}

Picture flag_texture(int country) {
    return country == 1 ? india_flag_texture() : pakistan_flag_texture();
}

std::vector<Picture> country_button_textures(int width, int height) {
    // Made once per size: every button of one shape shares its faces.
    static std::map<std::pair<int, int>, std::vector<Picture>> made;
    auto& faces = made[{width, height}];
    if (faces.empty())
        faces = {
            button_face(width, height, Color::rgb8(255, 170, 60), Color::rgb8(236, 104, 20),
                        Color::rgb8(22, 140, 40)),
            button_face(width, height, Color::rgb8(40, 160, 80), Color::rgb8(10, 96, 44),
                        Color{1, 1, 1, 1}),
            button_face(width, height, Color::rgb8(255, 226, 110), Color::rgb8(236, 160, 24),
                        Color{1, 1, 1, 1}),
        };
    return faces;
}

}  // namespace art
