/*
 * Paints the dialogs' icons as textures in code. For each point (u, v) in 0..1, with v growing
 * downwards, a painter measures signed distances to simple shapes, and cover() turns the result
 * into alpha. Distances combine by arithmetic: min joins shapes, max intersects them, a negated
 * distance cuts a hole, and fabs(d) - w leaves an outline. Icons with fixed looks are painted on
 * first use and kept in statics, the two-state ones in a cache of two; reward_kite alone paints
 * afresh on each call.
 */
#include "scenes/play_dialogs_art.h"

#include <algorithm>
#include <cmath>

namespace dialog_art {

namespace {

constexpr int kSize = 128;

// Coverage of a shape at signed distance d (negative inside), antialiased over `soft`.
float cover(float d, float soft = 0.012f) {
    // The edge itself gets half coverage. With the default `soft`, d = -0.006 is fully opaque and
    // d = 0.006 fully clear, a blend about 1.5 pixels wide on a 128-pixel icon.
    return std::clamp(0.5f - d / soft, 0.0f, 1.0f);
}

// hx and hy are half extents, so a box of hx 0.1 is 0.2 wide. Beyond a corner the result is less
// than the true distance, which does not matter for a thin edge blend.
float box(float u, float v, float cx, float cy, float hx, float hy) {
    float dx = std::fabs(u - cx) - hx, dy = std::fabs(v - cy) - hy;
    return std::max(dx, dy);
}

float circle(float u, float v, float cx, float cy, float r) {
    return std::hypot(u - cx, v - cy) - r;
}

// `w` is half the band's width: the ring covers radii from r - w to r + w.
float ring(float u, float v, float cx, float cy, float r, float w) {
    return std::fabs(std::hypot(u - cx, v - cy) - r) - w;
}

// Distance to the segment a-b, minus half its width.
float stroke(float u, float v, float ax, float ay, float bx, float by, float w) {
    float px = u - ax, py = v - ay, dx = bx - ax, dy = by - ay;
    // Clamping to the segment's ends gives the stroke round caps. The two ends must differ, or
    // this divides zero by zero.
    float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - w;
}

// A square kite on its corner, centred, half-diagonal `r`.
float kite_shape(float u, float v, float r) {
    // A sum of the two offsets, not a true distance: it grows about 1.4 times as fast across an
    // edge, so kite edges blend over a narrower band than circles do.
    return (std::fabs(u - 0.5f) + std::fabs(v - 0.5f)) - r;
}

eng::Color white(float a) {
    return {1, 1, 1, a};
}

// The "off" slash across an icon.
float slash(float u, float v) {
    return stroke(u, v, 0.18f, 0.18f, 0.82f, 0.82f, 0.05f);
}

Picture make(const std::function<eng::Color(float, float)>& fn) {
    return eng::Texture::make(kSize, kSize, fn);
}

// The on or off look of a two-state icon, each painted the first time it is asked for.
Picture two_state(bool on, Picture (&cache)[2], int w, int h,
                  const std::function<eng::Color(float, float, bool)>& paint) {
    // `cache` is the calling icon's own static pair, and an empty slot means that look is not
    // painted yet. The painter is held by reference, so it must be used up before this function
    // returns.
    Picture& p = cache[on ? 1 : 0];
    if (!p)
        p = eng::Texture::make(w, h, [&paint, on](float u, float v) { return paint(u, v, on); });
    return p;
}

}  // namespace

Picture kite_life_on() {
    static Picture p = make([](float u, float v) {
        float d = kite_shape(u, v, 0.42f);
        // The kite's own coverage reaches zero at d = 0.006, so switching to the tail at 0.01 cuts
        // nothing off its soft edge.
        if (d > 0.01f) {
            // The tail's bows under the bottom corner.
            float t = std::min(circle(u, v, 0.5f, 0.95f, 0.035f),
                               stroke(u, v, 0.5f, 0.9f, 0.5f, 1.0f, 0.01f));
            return eng::Color{1, 0.85f, 0.2f, cover(t)};
        }
        // Two halves with a spine and a cross spar, as the sky's kites are painted.
        eng::Color c =
            u < 0.5f ? eng::Color{0.93f, 0.2f, 0.25f, 1} : eng::Color{1, 0.78f, 0.12f, 1};
        float spar = std::min(stroke(u, v, 0.5f, 0.1f, 0.5f, 0.9f, 0.012f),
                              stroke(u, v, 0.12f, 0.46f, 0.88f, 0.46f, 0.012f));
        if (spar < 0) c = {0.35f, 0.2f, 0.1f, 1};
        // Negative for d between -0.03 and 0, a band just inside the outline. It is tested after
        // the spars, so their tips are lightened too.
        float rim = std::fabs(d + 0.015f) - 0.015f;
        if (rim < 0) c = lerp(c, eng::Color{1, 1, 1, 1}, 0.6f);
        return c.with_alpha(cover(d));
    });
    return p;
}

Picture kite_life_off() {
    static Picture p = make([](float u, float v) {
        // Turns the solid kite into a hollow outline, between half-diagonals 0.375 and 0.425.
        float d = std::fabs(kite_shape(u, v, 0.4f)) - 0.025f;
        return eng::Color{0.6f, 0.63f, 0.7f, 0.8f * cover(d)};
    });
    return p;
}

Picture reward_kite(eng::Color main, eng::Color second) {
    // The colours vary by call, so nothing is cached: each call paints a new texture, and a caller
    // should keep the result rather than ask again every frame.
    return eng::Texture::make(192, 192, [main, second](float u, float v) {
        float d = kite_shape(u, v, 0.4f);
        if (d > 0.01f) {
            float t = std::min({circle(u, v, 0.5f, 0.94f, 0.03f), circle(u, v, 0.46f, 0.99f, 0.02f),
                                stroke(u, v, 0.5f, 0.9f, 0.5f, 1.0f, 0.008f)});
            return second.with_alpha(cover(t));
        }
        // `main` fills the upper left and lower right quarters, `second` the other two.
        eng::Color c = (v < 0.5f) == (u < 0.5f) ? main : second;
        // A moon on the upper half.
        if (circle(u, v, 0.5f, 0.34f, 0.1f) < 0 && circle(u, v, 0.54f, 0.31f, 0.085f) > 0)
            c = {1, 1, 1, 1};
        float spar = std::min(stroke(u, v, 0.5f, 0.1f, 0.5f, 0.9f, 0.01f),
                              stroke(u, v, 0.13f, 0.47f, 0.87f, 0.47f, 0.01f));
        if (spar < 0) c = {0.35f, 0.2f, 0.1f, 1};
        return c.with_alpha(cover(d));
    });
}

Picture speaker(bool on) {
    static Picture cache[2];
    return two_state(on, cache, kSize, kSize, [](float u, float v, bool lit) {
        float body = box(u, v, 0.3f, 0.5f, 0.08f, 0.1f);
        // The cone widens to the right.
        float cone_half = 0.1f + (u - 0.36f) * 1.1f;
        float cone = std::max(box(u, v, 0.46f, 0.5f, 0.1f, 0.3f), std::fabs(v - 0.5f) - cone_half);
        float d = std::min(body, cone);
        if (lit) {
            for (float r : {0.14f, 0.26f}) {
                // Taking the max with 0.56 - u drops the part of the ring left of u = 0.56,
                // leaving sound waves only in front of the cone.
                float arc = std::max(ring(u, v, 0.5f, 0.5f, r + 0.05f, 0.025f), 0.56f - u);
                d = std::min(d, arc);
            }
        } else {
            d = std::min(d, std::min(stroke(u, v, 0.68f, 0.38f, 0.88f, 0.62f, 0.035f),
                                     stroke(u, v, 0.68f, 0.62f, 0.88f, 0.38f, 0.035f)));
        }
        return white(cover(d));
    });
}

Picture music_note(bool on) {
    static Picture cache[2];
    return two_state(on, cache, kSize, kSize, [](float u, float v, bool lit) {
        float heads = std::min(circle(u, v, 0.32f, 0.72f, 0.1f), circle(u, v, 0.7f, 0.64f, 0.1f));
        // The stems run up the right side of the heads, with tops at v 0.20 and 0.14; the beam
        // slopes to match, so the three must be moved together.
        float stems =
            std::min(box(u, v, 0.4f, 0.47f, 0.025f, 0.27f), box(u, v, 0.78f, 0.4f, 0.025f, 0.26f));
        float beam = stroke(u, v, 0.4f, 0.22f, 0.78f, 0.15f, 0.05f);
        float d = std::min({heads, stems, beam});
        if (!lit) d = std::min(d, slash(u, v));
        return white(cover(d));
    });
}

Picture vibrate(bool on) {
    static Picture cache[2];
    return two_state(on, cache, kSize, kSize, [](float u, float v, bool lit) {
        // The fabs makes the phone a frame 0.06 thick, half of it outside the box, so its outer
        // size is 0.34 by 0.6.
        float phone = std::fabs(box(u, v, 0.5f, 0.5f, 0.14f, 0.27f)) - 0.03f;
        float button = circle(u, v, 0.5f, 0.7f, 0.03f);
        float d = std::min(phone, button);
        if (lit) {
            for (float side : {-1.0f, 1.0f}) {
                // Each side gets a zigzag between x0 and x1: 0.25 and 0.17 on the left, 0.75 and
                // 0.83 on the right.
                float x0 = 0.5f + side * 0.25f, x1 = 0.5f + side * 0.33f;
                d = std::min({d, stroke(u, v, x0, 0.34f, x1, 0.42f, 0.02f),
                              stroke(u, v, x1, 0.42f, x0, 0.5f, 0.02f),
                              stroke(u, v, x0, 0.5f, x1, 0.58f, 0.02f),
                              stroke(u, v, x1, 0.58f, x0, 0.66f, 0.02f)});
            }
        } else {
            d = std::min(d, slash(u, v));
        }
        return white(cover(d));
    });
}

Picture fullscreen(bool on) {
    static Picture cache[2];
    return two_state(on, cache, kSize, kSize, [](float u, float v, bool lit) {
        // Four corners: pointing out when the game fills the screen, in when it is a window.
        float d = 1e9f;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                // `tip` is how far the bracket's corner lies from the centre and `back` where its
                // arms end. When lit, the corners sit at 0.2 and 0.8 with arms reaching inwards to
                // 0.36 and 0.64; otherwise they sit at 0.38 and 0.62 with arms reaching outwards.
                const float tip = lit ? 0.3f : 0.12f, back = lit ? 0.14f : 0.28f;
                const float cx = 0.5f + sx * tip, cy = 0.5f + sy * tip;
                const float bx = 0.5f + sx * back, by = 0.5f + sy * back;
                d = std::min({d, stroke(u, v, cx, cy, bx, cy, 0.03f),
                              stroke(u, v, cx, cy, cx, by, 0.03f)});
            }
        return white(cover(d));
    });
}

Picture switch_pill(bool on) {
    static Picture cache[2];
    return two_state(on, cache, 128, 64, [](float u, float v, bool lit) {
        // The texture is twice as wide as high: work in x 0..2, y 0..1.
        float x = u * 2, y = v;
        float track = stroke(x, y, 0.5f, 0.5f, 1.5f, 0.5f, 0.42f);
        float knob = circle(x, y, lit ? 1.5f : 0.5f, 0.5f, 0.32f);
        // The knob is settled first so that it lies over the track; its coverage is zero from
        // 0.015 on, inside this limit.
        if (knob < 0.02f) return eng::Color{1, 1, 1, cover(knob, 0.03f)};
        eng::Color c = lit ? eng::Color{0.3f, 0.78f, 0.4f, 1} : eng::Color{0.42f, 0.45f, 0.52f, 1};
        // One unit here is 64 pixels, so the wider blend of 0.03 spans about two pixels, where the
        // default would span less than one.
        return c.with_alpha(cover(track, 0.03f));
    });
}

Picture pause_bars() {
    static Picture p = make([](float u, float v) {
        float d =
            std::min(box(u, v, 0.36f, 0.5f, 0.075f, 0.26f), box(u, v, 0.64f, 0.5f, 0.075f, 0.26f));
        return white(cover(d));
    });
    return p;
}

Picture clock_face() {
    static Picture p = make([](float u, float v) {
        float d = std::min({ring(u, v, 0.5f, 0.5f, 0.38f, 0.045f),
                            stroke(u, v, 0.5f, 0.5f, 0.5f, 0.24f, 0.035f),
                            stroke(u, v, 0.5f, 0.5f, 0.7f, 0.58f, 0.035f)});
        return white(cover(d));
    });
    return p;
}

Picture coin() {
    static Picture p = make([](float u, float v) {
        float d = circle(u, v, 0.5f, 0.5f, 0.44f);
        eng::Color c{1, 0.8f, 0.15f, 1};
        // Ring and highlight only change the colour; the alpha comes from the outer disc alone.
        if (ring(u, v, 0.5f, 0.5f, 0.34f, 0.025f) < 0) c = {0.85f, 0.55f, 0.05f, 1};
        if (circle(u, v, 0.42f, 0.4f, 0.1f) < 0) c = lerp(c, eng::Color{1, 1, 0.85f, 1}, 0.6f);
        return c.with_alpha(cover(d));
    });
    return p;
}

Picture camera() {
    static Picture p = make([](float u, float v) {
        float body = box(u, v, 0.5f, 0.56f, 0.36f, 0.22f);
        float top = box(u, v, 0.38f, 0.3f, 0.1f, 0.06f);
        float lens = circle(u, v, 0.5f, 0.56f, 0.13f);
        // Cuts the lens out of the body; the smaller disc joined next leaves a clear ring between
        // radii 0.07 and 0.13.
        float d = std::max(std::min(body, top), -lens);
        d = std::min(d, circle(u, v, 0.5f, 0.56f, 0.07f));
        return white(cover(d));
    });
    return p;
}

Picture share() {
    static Picture p = make([](float u, float v) {
        float tray =
            std::min({box(u, v, 0.5f, 0.8f, 0.3f, 0.035f), box(u, v, 0.22f, 0.66f, 0.035f, 0.17f),
                      box(u, v, 0.78f, 0.66f, 0.035f, 0.17f)});
        float shaft = box(u, v, 0.5f, 0.45f, 0.035f, 0.25f);
        float head = std::min(stroke(u, v, 0.5f, 0.16f, 0.34f, 0.32f, 0.035f),
                              stroke(u, v, 0.5f, 0.16f, 0.66f, 0.32f, 0.035f));
        return white(cover(std::min({tray, shaft, head})));
    });
    return p;
}

Picture glow() {
    static Picture p = eng::Texture::make(256, 64, [](float u, float v) {
        // A product of two bell curves, peaking at alpha 0.9 in the centre. It does not quite
        // reach zero: about 0.07 is left at the middle of the left and right edges and 0.02 at the
        // top and bottom.
        float a = std::exp(-std::pow((u - 0.5f) * 3.2f, 2.0f)) *
                  std::exp(-std::pow((v - 0.5f) * 4.0f, 2.0f));
        return eng::Color{1, 0.85f, 0.35f, a * 0.9f};
    });
    return p;
}

}  // namespace dialog_art
