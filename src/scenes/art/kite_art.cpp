#include "scenes/art/kite_art.h"

#include "platform/render/mesh_builder.h"
#include "scenes/art/mesh_tools.h"

namespace art {

namespace {
const eng::Vec2 kTop{0, kKiteTop}, kRight{kKiteHalfWidth, 0.05f}, kBottom{0, kKiteBottom},
    kLeft{-kKiteHalfWidth, 0.05f}, kCentre{0, 0.05f};

eng::Vec2 mid(eng::Vec2 a, eng::Vec2 b, float t) { return a + (b - a) * t; }
}  // namespace

std::shared_ptr<eng::Mesh> make_kite_sail(const KiteDesign& d) {
    auto m = std::make_shared<eng::Mesh>();
    // Layers lift toward the viewer (-z) so that the painter's sort keeps them in order.
    switch (d.pattern) {
        case KiteDesign::Pattern::Halves:
            append(*m, *flat({kTop, kBottom, kLeft}, d.main), {1, 1, 1, 1});
            append(*m, *flat({kTop, kRight, kBottom}, d.second), {1, 1, 1, 1});
            break;
        case KiteDesign::Pattern::Diagonal:
            append(*m, *flat({kTop, kRight, kLeft}, d.main), {1, 1, 1, 1});
            append(*m, *flat({kLeft, kRight, kBottom}, d.second), {1, 1, 1, 1});
            break;
        case KiteDesign::Pattern::Stripes: {
            append(*m, *flat({kTop, kRight, kBottom, kLeft}, d.main), {1, 1, 1, 1});
            for (float t : {0.3f, 0.6f}) {
                eng::Vec2 a = mid(kLeft, kTop, t), b = mid(kBottom, kRight, 1 - t);
                append(*m, *strip(a, b, 0.08f, d.second, -0.002f), {1, 1, 1, 1});
            }
            break;
        }
        case KiteDesign::Pattern::Eye:
        case KiteDesign::Pattern::Moon:
            append(*m, *flat({kTop, kRight, kBottom, kLeft}, d.main), {1, 1, 1, 1});
            break;
    }
    if (d.pattern == KiteDesign::Pattern::Eye) {
        append(*m, *flat(ellipse(kCentre, 0.2f, 0.12f, 20), d.second, -0.003f), {1, 1, 1, 1});
        append(*m, *flat(ellipse(kCentre, 0.08f, 0.08f, 14), d.motif, -0.005f), {1, 1, 1, 1});
    } else if (d.pattern == KiteDesign::Pattern::Moon) {
        append(*m, *flat(ellipse({0, 0.2f}, 0.14f, 0.14f, 18), d.second, -0.003f), {1, 1, 1, 1});
        append(*m, *flat(ellipse({0.06f, 0.23f}, 0.12f, 0.12f, 18), d.main, -0.005f), {1, 1, 1, 1});
    } else {
        append(*m, *flat(ellipse(kCentre, 0.09f, 0.09f, 14), d.motif, -0.004f), {1, 1, 1, 1});
    }
    // Spine and bowed cross spar of thin bamboo.
    const eng::Color bamboo{0.45f, 0.3f, 0.15f, 1};
    append(*m, *strip(kTop, kBottom, 0.025f, bamboo, -0.006f), {1, 1, 1, 1});
    eng::Vec2 prev = kLeft;
    for (int i = 1; i <= 6; ++i) {
        float t = i / 6.0f;
        float x = -kKiteHalfWidth + 2 * kKiteHalfWidth * t;
        float bow = 0.12f * (1 - (2 * t - 1) * (2 * t - 1));
        eng::Vec2 p{x, 0.05f + bow};
        append(*m, *strip(prev, p, 0.022f, bamboo, -0.006f), {1, 1, 1, 1});
        prev = p;
    }
    return m;
}

std::shared_ptr<eng::Mesh> make_kite_tail(eng::Color c) {
    auto m = std::make_shared<eng::Mesh>();
    append(*m, *flat({{0, kKiteBottom + 0.02f}, {0.13f, kKiteBottom - 0.2f}, {-0.13f, kKiteBottom - 0.2f}}, c),
           {1, 1, 1, 1});
    return m;
}

}  // namespace art
