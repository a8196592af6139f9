#include "scenes/art/match_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace art {

namespace {

constexpr int kSize = 96;

float cover(float d, float soft = 0.02f) {
    return std::clamp(0.5f - d / soft, 0.0f, 1.0f);
}

float circle(float u, float v, float cx, float cy, float r) {
    return std::hypot(u - cx, v - cy) - r;
}

eng::Color over(eng::Color under, eng::Color top, float a) {
    return {under.r + (top.r - under.r) * a, under.g + (top.g - under.g) * a,
            under.b + (top.b - under.b) * a, std::max(under.a, a)};
}

// A yellow face with what `features` paints on it (coverage of the dark ink at u, v).
Picture face(const std::function<float(float, float)>& features) {
    return eng::Texture::make(kSize, kSize, [features](float u, float v) {
        const float disc = cover(circle(u, v, 0.5f, 0.5f, 0.44f));
        const float rim = cover(std::fabs(circle(u, v, 0.5f, 0.5f, 0.44f)) - 0.025f);
        eng::Color c{1, 0.82f, 0.2f, disc};
        c = over(c, {0.75f, 0.45f, 0.05f, 1}, rim * disc);
        c = over(c, {0.25f, 0.15f, 0.05f, 1}, features(u, v) * disc);
        return c;
    });
}

float eyes(float u, float v) {
    return std::max(cover(circle(u, v, 0.36f, 0.4f, 0.05f)),
                    cover(circle(u, v, 0.64f, 0.4f, 0.05f)));
}

// An arc of the circle (cx, cy, r) below its centre, `w` thick.
float smile_arc(float u, float v, float cx, float cy, float r, float w) {
    if (v < cy) return 0;
    return cover(std::fabs(circle(u, v, cx, cy, r)) - w);
}

}  // namespace

const std::vector<Picture>& emoji_textures() {
    static const std::vector<Picture> all = {
        face([](float u, float v) {
            return std::max(eyes(u, v), cover(std::max(std::fabs(v - 0.68f) - 0.025f,
                                                       std::fabs(u - 0.5f) - 0.16f)));
        }),
        face([](float u, float v) {
            return std::max(eyes(u, v), smile_arc(u, v, 0.5f, 0.52f, 0.2f, 0.03f));
        }),
        face([](float u, float v) {
            const bool mouth = v > 0.56f && circle(u, v, 0.5f, 0.56f, 0.22f) < 0;
            return std::max(eyes(u, v), mouth ? 1.0f : 0.0f);
        }),
        face([](float u, float v) {
            return std::max(eyes(u, v), cover(circle(u, v, 0.5f, 0.7f, 0.08f)));
        }),
        face([](float u, float v) {
            const float brows = std::max(cover(std::fabs((v - 0.3f) - (u - 0.3f) * 0.5f) - 0.02f) *
                                             (u > 0.26f && u < 0.44f ? 1.0f : 0.0f),
                                         cover(std::fabs((v - 0.3f) + (u - 0.7f) * 0.5f) - 0.02f) *
                                             (u > 0.56f && u < 0.74f ? 1.0f : 0.0f));
            const float frown = v > 0.62f && v < 0.8f
                                    ? cover(std::fabs(circle(u, v, 0.5f, 0.86f, 0.2f)) - 0.03f)
                                    : 0;
            return std::max({eyes(u, v), brows, frown});
        }),
        face([](float u, float v) {
            const float left = cover(circle(u, v, 0.36f, 0.4f, 0.05f));
            const float wink =
                cover(std::max(std::fabs(v - 0.4f) - 0.02f, std::fabs(u - 0.64f) - 0.07f));
            return std::max({left, wink, smile_arc(u, v, 0.5f, 0.52f, 0.2f, 0.03f)});
        }),
    };
    return all;
}

const std::vector<Picture>& medal_textures() {
    static const auto medal = [](eng::Color metal, eng::Color dark) {
        return eng::Texture::make(kSize, kSize, [metal, dark](float u, float v) {
            const float ribbon =
                (v < 0.45f && std::fabs(u - 0.5f) < 0.12f + v * 0.1f) ? 1.0f : 0.0f;
            eng::Color c{0.8f, 0.15f, 0.2f, ribbon};
            const float disc = cover(circle(u, v, 0.5f, 0.62f, 0.3f));
            const float inner = cover(std::fabs(circle(u, v, 0.5f, 0.62f, 0.22f)) - 0.02f);
            c = over(c, metal, disc);
            c = over(c, dark, inner * disc);
            return c;
        });
    };
    static const std::vector<Picture> all = {
        medal({1, 0.8f, 0.2f, 1}, {0.7f, 0.5f, 0.05f, 1}),
        medal({0.85f, 0.87f, 0.9f, 1}, {0.55f, 0.58f, 0.62f, 1})};
    return all;
}

const std::vector<Picture>& panel_backgrounds() {
    static const auto band = [](eng::Color top, eng::Color bottom) {
        return eng::Texture::make(32, 64, [top, bottom](float, float v) {
            return eng::Color{top.r + (bottom.r - top.r) * v, top.g + (bottom.g - top.g) * v,
                              top.b + (bottom.b - top.b) * v, 0.9f};
        });
    };
    static const std::vector<Picture> all = {band({0.95f, 0.55f, 0.15f, 1}, {0.1f, 0.5f, 0.2f, 1}),
                                             band({0.05f, 0.4f, 0.2f, 1}, {0.2f, 0.6f, 0.35f, 1})};
    return all;
}

}  // namespace art
