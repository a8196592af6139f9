#include "scenes/art/ui_art.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
// Coverage of a shape edge at signed distance d (in texture units), antialiased.
float edge(float d, float soft) {
    return std::clamp(0.5f - d / soft, 0.0f, 1.0f);
}
}  // namespace

std::shared_ptr<const eng::Texture> disc_texture() {
    static auto tex = eng::Texture::make(128, 128, [](float u, float v) {
        float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
        return eng::Color{1, 1, 1, edge(r - 0.97f, 0.03f)};
    });
    return tex;
}

std::shared_ptr<const eng::Texture> blob_texture() {
    static auto tex = eng::Texture::make(64, 64, [](float u, float v) {
        float r = std::min(1.0f, std::hypot(u - 0.5f, v - 0.5f) * 2);
        // A bell: no edge anywhere, the rim pixels exactly clear.
        float k = 1 - r * r;
        return eng::Color{1, 1, 1, k * k};
    });
    return tex;
}

std::shared_ptr<const eng::Texture> ring_texture(float thickness) {
    return eng::Texture::make(128, 128, [thickness](float u, float v) {
        float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
        float d = std::fabs(r - (0.97f - thickness / 2)) - thickness / 2;
        return eng::Color{1, 1, 1, edge(d, 0.03f)};
    });
}

std::shared_ptr<const eng::Texture> arrow_texture() {
    static auto tex = eng::Texture::make(64, 64, [](float u, float v) {
        // Triangle with its tip at the top centre (v grows downward in textures).
        float half = (v - 0.1f) * 0.45f;
        bool in = v > 0.1f && v < 0.75f && std::fabs(u - 0.5f) < half;
        return eng::Color{1, 1, 1, in ? 1.0f : 0.0f};
    });
    return tex;
}

}  // namespace art
