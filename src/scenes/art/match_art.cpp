/*
 * Blends two colours down a small texture: v = 0 gives the first, v = 1 the second, at a fixed
 * alpha of 0.9 whatever alpha the arguments carry.
 */
#include "scenes/art/match_art.h"

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace art {

const std::vector<Picture>& panel_backgrounds() {
    static const auto band = [](eng::Color top, eng::Color bottom) {
        return eng::Texture::make(32, 64, [top, bottom](float, float v) {
            return eng::Color{top.r + (bottom.r - top.r) * v, top.g + (bottom.g - top.g) * v,
                              top.b + (bottom.b - top.b) * v, 0.9f};
        });
    };
    // Static, so the returned reference stays valid between calls.
    static const std::vector<Picture> all = {band({0.95f, 0.55f, 0.15f, 1}, {0.1f, 0.5f, 0.2f, 1}),
                                             band({0.05f, 0.4f, 0.2f, 1}, {0.2f, 0.6f, 0.35f, 1})};
    return all;
}

}  // namespace art
