/*
 * Paints the lobby pictures from formulas: a function is handed texture coordinates u and v and
 * answers one pixel's colour. The icons and the figure start from transparent, measure signed
 * distances with the shape tools, turn them into soft coverage and layer colours with over, so
 * later layers lie on top. The finished textures sit in function-local statics, made on the first
 * call and shared by later ones.
 */
#include "scenes/art/lobby_art.h"

#include <algorithm>
#include <cmath>

#include "scenes/art/shape_tools.h"

namespace art {

namespace {

// Turns a signed distance into coverage across an edge `soft` wide: with 0.012, d = -0.006 gives
// 1, d = 0 gives 0.5 and d = 0.006 gives 0. A `soft` of zero would divide by zero.
float cover(float d, float soft = 0.012f) {
    return std::clamp(0.5f - d / soft, 0.0f, 1.0f);
}

const eng::Color kWhite{1, 1, 1, 1};

std::shared_ptr<const eng::Texture> badge(eng::Color fill, int mark) {
    return eng::Texture::make(96, 96, [fill, mark](float u, float v) {
        eng::Color c{0, 0, 0, 0};
        // The shadow goes first and sits 0.03 lower than the disc, so it reaches v = 0.99 where
        // the disc ends at 0.94 and shows mainly below.
        shape::over(c, {0, 0, 0, 0.35f}, cover(shape::circle(u, v, 0.5f, 0.53f, 0.46f)));
        shape::over(c, fill, cover(shape::circle(u, v, 0.5f, 0.5f, 0.44f)));
        shape::over(c, {1, 1, 1, 0.25f},
                    cover(std::fabs(shape::circle(u, v, 0.5f, 0.5f, 0.4f)) - 0.02f));
        if (mark == 1) {  // tick
            // The smaller of two distances joins the shapes; both strokes share the point (0.44,
            // 0.68), so the tick has no gap.
            const float d = std::min(shape::stroke(u, v, 0.28f, 0.52f, 0.44f, 0.68f, 0.055f),
                                     shape::stroke(u, v, 0.44f, 0.68f, 0.74f, 0.34f, 0.055f));
            shape::over(c, kWhite, cover(d));
        } else if (mark == 2) {  // cross
            const float d = std::min(shape::stroke(u, v, 0.32f, 0.32f, 0.68f, 0.68f, 0.055f),
                                     shape::stroke(u, v, 0.68f, 0.32f, 0.32f, 0.68f, 0.055f));
            shape::over(c, kWhite, cover(d));
        }
        return c;
    });
}

}  // namespace

std::vector<std::shared_ptr<const eng::Texture>> match_result_icons() {
    static const auto icons = [] {
        std::vector<std::shared_ptr<const eng::Texture>> out;
        out.push_back(eng::Texture::make(96, 96, [](float u, float v) {
            eng::Color c{0, 0, 0, 0};
            shape::over(c, {1, 1, 1, 0.35f},
                        cover(std::fabs(shape::circle(u, v, 0.5f, 0.5f, 0.4f)) - 0.035f));
            shape::over(c, {1, 1, 1, 0.35f}, cover(shape::circle(u, v, 0.5f, 0.5f, 0.07f)));
            return c;
        }));
        out.push_back(badge({0.2f, 0.68f, 0.3f, 1}, 1));
        out.push_back(badge({0.86f, 0.22f, 0.25f, 1}, 2));
        return out;
    }();
    // The caller gets its own vector, but the pointers in it lead to the same textures.
    return icons;
}

std::shared_ptr<const eng::Texture> ready_badge() {
    static const auto tex = badge({0.2f, 0.72f, 0.32f, 1}, 1);
    return tex;
}

std::vector<std::shared_ptr<const eng::Texture>> country_bands() {
    static const auto bands = [] {
        std::vector<std::shared_ptr<const eng::Texture>> out;
        for (eng::Color top :
             {eng::Color{1.0f, 0.6f, 0.2f, 1}, eng::Color{0.1f, 0.55f, 0.25f, 1}}) {
            out.push_back(eng::Texture::make(256, 64, [top](float u, float v) {
                // Lighter at the top edge, a thin white seam at the bottom.
                const float k = 1.0f - 0.25f * v;
                eng::Color c{top.r * k, top.g * k, top.b * k, 1};
                if (v > 0.9f) c = {1, 1, 1, 0.9f};
                (void)u;
                return c;
            }));
        }
        return out;
    }();
    return bands;
}

std::shared_ptr<const eng::Texture> searching_figure() {
    static const auto tex = eng::Texture::make(192, 192, [](float u, float v) {
        eng::Color c{0, 0, 0, 0};
        const eng::Color line{1, 1, 1, 0.55f};
        // Head and shoulders drawn as outlines.
        shape::over(c, line, cover(std::fabs(shape::circle(u, v, 0.5f, 0.33f, 0.16f)) - 0.018f));
        const float body = shape::ellipse(u, v, 0.5f, 0.88f, 0.32f, 0.3f);
        // Stopping at v = 0.97 leaves the body's outline open at the bottom instead of running on
        // to the picture's edge.
        if (v < 0.97f) shape::over(c, line, cover(std::fabs(body) - 0.018f));
        // A question mark in the head.
        const float q = std::min({std::fabs(shape::circle(u, v, 0.5f, 0.29f, 0.06f)) - 0.017f,
                                  shape::stroke(u, v, 0.5f, 0.35f, 0.5f, 0.38f, 0.017f),
                                  shape::circle(u, v, 0.5f, 0.43f, 0.022f)});
        // Blanks the lower left quarter of the ring so that it reads as a hook. The dot lies
        // partly in that quarter too, so the test below lets a pixel through when the dot is its
        // nearest shape, as at (0.49, 0.43).
        const bool upper_hook = !(u < 0.5f && v > 0.29f);
        if (upper_hook || q == shape::circle(u, v, 0.5f, 0.43f, 0.022f))
            shape::over(c, {1.0f, 0.84f, 0.3f, 1}, cover(q));
        return c;
    });
    return tex;
}

}  // namespace art
