/*
 * Draws dialog icons by turning signed distances into opacity, one pixel at a time. Plain icons
 * return white with that opacity, while coloured ones build up layers with over. Each picture is
 * made on the first call that needs it and then reused.
 */
#include "scenes/art/settings_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/math.h"
#include "scenes/art/shape_tools.h"

namespace art {

namespace {

using shape::circle;
using shape::over;
using shape::stroke;

using eng::Color;
using Picture = std::shared_ptr<const eng::Texture>;

constexpr int kSize = 128;

// The default edge is 1.5 pixels wide at this texture size, half of it on either side of the
// outline.
float cover(float d, float soft = 1.5f / kSize) {
    return std::clamp(0.5f - d / soft, 0.0f, 1.0f);
}

Color white(float a) {
    return {1, 1, 1, a};
}

Picture make(const std::function<Color(float, float)>& fn) {
    return eng::Texture::make(kSize, kSize, fn);
}

}  // namespace

Picture close_icon() {
    static Picture p = make([](float u, float v) {
        float d = std::min(stroke(u, v, 0.25f, 0.25f, 0.75f, 0.75f, 0.07f),
                           stroke(u, v, 0.75f, 0.25f, 0.25f, 0.75f, 0.07f));
        return white(cover(d));
    });
    return p;
}

Picture tick_icon(bool on) {
    static Picture made[2];
    // One slot for each state, held by reference so that the picture made below stays in the
    // cache.
    Picture& p = made[on ? 1 : 0];
    if (!p)
        p = make([on](float u, float v) {
            Color c{0, 0, 0, 0};
            float ring = std::fabs(circle(u, v, 0.5f, 0.5f, 0.4f)) - 0.05f;
            if (on) {
                over(c, Color::rgb8(40, 190, 80), cover(circle(u, v, 0.5f, 0.5f, 0.44f)));
                float tick = std::min(stroke(u, v, 0.28f, 0.52f, 0.44f, 0.68f, 0.06f),
                                      stroke(u, v, 0.44f, 0.68f, 0.74f, 0.32f, 0.06f));
                over(c, white(1), cover(tick));
                // The ring goes over the green last: it spans radius 0.35 to 0.45 and so hides the
                // disc's edge at 0.44.
                over(c, white(1), cover(ring));
            } else {
                over(c, Color{0, 0, 0, 0.35f}, cover(circle(u, v, 0.5f, 0.5f, 0.44f)));
                over(c, white(0.85f), cover(ring));
            }
            return c;
        });
    return p;
}

Picture person_icon() {
    static Picture p = make([](float u, float v) {
        float head = circle(u, v, 0.5f, 0.34f, 0.17f);
        float x = (u - 0.5f) / 0.34f, y = (v - 0.92f) / 0.36f;
        // Multiplying by 0.34 brings the scaled ellipse back to roughly texture units, so its edge
        // is about as soft as the head's. The max cuts it flat at v = 0.9.
        float shoulders = std::max((std::hypot(x, y) - 1) * 0.34f, v - 0.9f);
        return white(cover(std::min(head, shoulders)));
    });
    return p;
}

Picture glow_ring() {
    static Picture p = make([](float u, float v) {
        float r = std::hypot(u - 0.5f, v - 0.5f);
        // A bright band with a soft halo on both sides.
        float band = std::fabs(r - 0.44f);
        float core = std::clamp(1.0f - band / 0.025f, 0.0f, 1.0f);
        // The halo ends 0.06 from the band's middle, and 0.44 + 0.06 = 0.5, so the light fades out
        // just as it reaches the picture's edge.
        float halo = std::clamp(1.0f - band / 0.06f, 0.0f, 1.0f) * 0.55f;
        Color c = Color::rgb8(255, 214, 80);
        // Squaring makes the halo fall off gently: 0.03 from the middle the core is already 0 and
        // the halo gives 0.275 squared, about 0.08.
        return c.with_alpha(std::max(core, halo * halo));
    });
    return p;
}

Picture warning_icon() {
    static Picture p = make([](float u, float v) {
        Color c{0, 0, 0, 0};
        // A rounded triangle pointing up.
        float tri = std::max(std::fabs(u - 0.5f) * 1.73f - (v - 0.1f) * 1.0f, v - 0.88f);
        over(c, Color::rgb8(255, 196, 40), cover(tri - 0.02f));
        float bar = stroke(u, v, 0.5f, 0.4f, 0.5f, 0.64f, 0.045f);
        float dot = circle(u, v, 0.5f, 0.76f, 0.05f);
        over(c, Color::rgb8(60, 30, 10), cover(std::min(bar, dot)));
        return c;
    });
    return p;
}

}  // namespace art
