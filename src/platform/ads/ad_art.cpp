/*
 * Draws advert artwork by computing each pixel from signed distances, with no image files. A shape
 * function hands mask a lambda; the lambda joins distances with min for a union and max for an
 * intersection, and cover turns the result into alpha. The masks are white, with the shape in the
 * alpha channel alone. Each texture is made on first use and kept in a function static, while ring
 * and gradient keep one per distinct argument. Coordinates start at the top left, so a smaller y
 * is higher.
 */
#include "platform/ads/ad_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace eng::ad_art {

namespace {

// Coverage of a shape at signed distance d (negative inside), antialiased over `soft`.
float cover(float d, float soft = 0.012f) {
    // The edge itself gets 0.5. With the default softness, alpha reaches 1 at 0.006 inside and 0
    // at 0.006 outside; `soft` must not be zero.
    return std::clamp(0.5f - d / soft, 0.0f, 1.0f);
}

// Projects the point onto the segment and clamps to its ends, which makes them round. The distance
// is never negative, so callers subtract half a stroke width to get a filled line.
float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0;
    return (p - (a + ab * t)).length();
}

// Signed distance to a convex polygon given counter-clockwise or clockwise (the
// largest distance outside any edge; exact enough for antialiasing).
float convex_distance(Vec2 p, const std::vector<Vec2>& poly) {
    // Twice the signed area; only its sign is used, to learn the winding. The kite outline gives
    // 0.738, so its sign is 1.
    float area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    float sign = area > 0 ? 1.0f : -1.0f;
    float d = -1e9f;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        Vec2 e = b - a;
        float len = e.length();
        // A repeated corner makes an edge without direction; skipping it avoids a division by
        // zero.
        if (len <= 0) continue;
        // Outward normal for the winding found above.
        Vec2 n{e.y * sign / len, -e.x * sign / len};
        // The point is inside only when it lies behind every edge, which is why the outline must
        // be convex.
        d = std::max(d, (p.x - a.x) * n.x + (p.y - a.y) * n.y);
    }
    return d;
}

// The half-size shrinks by the radius and the radius is subtracted again at the end, so rounding
// keeps the outer edges at min and max. A half-width of 0.03 with radius 0.025 leaves a core of
// 0.005. The radius must not exceed half the shorter side.
float box_distance(Vec2 p, Vec2 min, Vec2 max, float radius = 0) {
    Vec2 c = (min + max) * 0.5f, h = (max - min) * 0.5f - Vec2{radius, radius};
    Vec2 q{std::fabs(p.x - c.x) - h.x, std::fabs(p.y - c.y) - h.y};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    // Outside, the first term measures to the nearest edge or corner; inside it is zero and the
    // second gives the negative depth.
    return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A white mask of w x h pixels; `alpha` gets the pixel centre in texture units
// scaled so that one unit is the texture's height (shapes keep their aspect).
Tex mask(int w, int h, const std::function<float(Vec2)>& alpha) {
    float aspect = static_cast<float>(w) / h;
    return Texture::make(w, h, [&](float u, float v) {
        return Color{1, 1, 1, alpha({u * aspect, v})};
    });
}

// Paper and trim share this outline so that they line up when overlaid. The sticks repeat its
// corners as their own numbers, so a change here needs one in kite_sticks too.
const std::vector<Vec2>& kite_outline() {
    static const std::vector<Vec2> pts{
        {0.5f, 0.04f}, {0.95f, 0.45f}, {0.5f, 0.86f}, {0.05f, 0.45f}};
    return pts;
}

}  // namespace

// The radius of 0.48 leaves a 0.02 margin, so the soft edge is not cut off at the border.
Tex disc() {
    static Tex t = mask(128, 128, [](Vec2 p) {
        return cover((p - Vec2{0.5f, 0.5f}).length() - 0.48f);
    });
    return t;
}

// Thickness is measured with half the texture as 1, and the outer edge stays at 0.96: a thickness
// of 0.2 fills 0.76 to 0.96. The final halving returns to texture units, which keeps the edge as
// soft as on other shapes.
Tex ring(float thickness) {
    static std::map<float, Tex> made;
    auto it = made.find(thickness);
    if (it != made.end()) return it->second;
    Tex t = mask(128, 128, [thickness](Vec2 p) {
        float r = (p - Vec2{0.5f, 0.5f}).length() * 2;
        return cover((std::fabs(r - (0.96f - thickness / 2)) - thickness / 2) / 2);
    });
    made.emplace(thickness, t);
    return t;
}

Tex gradient(Color top, Color bottom) {
    // One texture per pair of colours: an advertiser's gradients are made once a run.
    static std::map<std::array<float, 8>, Tex> made;
    std::array<float, 8> key{top.r, top.g, top.b, top.a, bottom.r, bottom.g, bottom.b, bottom.a};
    auto it = made.find(key);
    if (it != made.end()) return it->second;
    // Colour varies only with height, so four pixels of width are enough.
    Tex t = Texture::make(4, 128, [top, bottom](float, float v) { return lerp(top, bottom, v); });
    made.emplace(key, t);
    return t;
}

Tex rays() {
    static Tex t = mask(256, 256, [](Vec2 p) {
        Vec2 d = p - Vec2{0.5f, 0.5f};
        float r = d.length() * 2;
        float a = std::atan2(d.y, d.x);
        // The cosine makes 14 beams per turn. A beam is empty below a cosine of 0.35 and full from
        // about 0.68.
        float beam = std::clamp((std::cos(a * 14) - 0.35f) * 3, 0.0f, 1.0f);
        float fade =
            std::clamp((1 - r) * 2.5f, 0.0f, 1.0f) * std::clamp((r - 0.3f) * 5, 0.0f, 1.0f);
        // With r = 1 at the border's midpoints, the fade is zero up to 0.3, full between 0.5 and
        // 0.6, and zero again from 1.
        return beam * fade;
    });
    return t;
}

Tex cloud() {
    static Tex t = mask(256, 128, [](Vec2 p) {
        struct Puff {
            Vec2 c;
            float r;
        };
        static const Puff puffs[] = {{{0.55f, 0.62f}, 0.3f},
                                     {{0.95f, 0.42f}, 0.36f},
                                     {{1.4f, 0.6f}, 0.3f},
                                     {{0.75f, 0.72f}, 0.25f},
                                     {{1.2f, 0.74f}, 0.24f}};
        float d = 1e9f;
        // The nearest puff wins, which merges the overlapping circles into one outline.
        for (const Puff& pf : puffs) d = std::min(d, (p - pf.c).length() - pf.r);
        d = std::max(d, p.y - 0.9f);  // a flat underside
        return cover(d, 0.04f);
    });
    return t;
}

Tex skyline() {
    static Tex t = mask(1024, 160, [](Vec2 p) {
        // Unit: the texture's height. The row is 6.4 units wide.
        struct Block {
            float x0, x1, top;
        };
        static const Block blocks[] = {
            {0.0f, 0.55f, 0.42f}, {0.55f, 1.2f, 0.3f}, {1.2f, 1.65f, 0.5f}, {1.65f, 2.4f, 0.22f},
            {2.4f, 2.9f, 0.38f},  {2.9f, 3.7f, 0.28f}, {3.7f, 4.1f, 0.46f}, {4.1f, 4.9f, 0.34f},
            {4.9f, 5.5f, 0.2f},   {5.5f, 6.0f, 0.4f},  {6.0f, 6.4f, 0.3f}};
        float d = 1e9f;
        // The blocks meet edge to edge, and their bottoms lie at 1.2, below the texture, so no
        // soft edge shows along the ground.
        for (const Block& b : blocks) d = std::min(d, box_distance(p, {b.x0, b.top}, {b.x1, 1.2f}));
        // Water tanks on a few roofs, with their legs.
        static const Vec2 tanks[] = {{0.85f, 0.3f}, {2.0f, 0.22f}, {3.2f, 0.28f}, {4.5f, 0.34f}};
        for (Vec2 tk : tanks) {
            // Each tank point sits on its block's roof line. The body ends 0.06 above it and the
            // legs start 0.07 above, so the overlap leaves no gap.
            d = std::min(d, box_distance(p, {tk.x - 0.11f, tk.y - 0.2f},
                                         {tk.x + 0.11f, tk.y - 0.06f}, 0.03f));
            d = std::min(d, box_distance(p, {tk.x - 0.09f, tk.y - 0.07f}, {tk.x - 0.07f, tk.y}));
            d = std::min(d, box_distance(p, {tk.x + 0.07f, tk.y - 0.07f}, {tk.x + 0.09f, tk.y}));
        }
        // Parapet railings: thin posts along two roofs.
        for (float x = 2.45f; x < 2.86f; x += 0.07f)
            d = std::min(d, box_distance(p, {x, 0.3f}, {x + 0.012f, 0.38f}));
        d = std::min(d, box_distance(p, {2.4f, 0.295f}, {2.9f, 0.31f}));
        for (float x = 5.55f; x < 5.96f; x += 0.07f)
            d = std::min(d, box_distance(p, {x, 0.32f}, {x + 0.012f, 0.4f}));
        d = std::min(d, box_distance(p, {5.5f, 0.315f}, {6.0f, 0.33f}));
        // An aerial pole.
        d = std::min(d, box_distance(p, {3.92f, 0.12f}, {3.935f, 0.46f}));
        d = std::min(d, box_distance(p, {3.85f, 0.16f}, {4.0f, 0.172f}));
        return cover(d, 0.01f);
    });
    return t;
}

Tex kite_paper() {
    static Tex t = mask(256, 256, [](Vec2 p) { return cover(convex_distance(p, kite_outline())); });
    return t;
}

Tex kite_trim() {
    static Tex t = mask(256, 256, [](Vec2 p) {
        // The top cap of the paper, and the little tail below the bottom corner.
        float cap = std::max(convex_distance(p, kite_outline()), p.y - 0.3f);
        static const std::vector<Vec2> tail{{0.5f, 0.8f}, {0.63f, 0.98f}, {0.37f, 0.98f}};
        // The tail's tip at 0.8 reaches into the paper, whose bottom corner is at 0.86, so the two
        // join without a gap.
        return cover(std::min(cap, convex_distance(p, tail)));
    });
    return t;
}

Tex kite_sticks() {
    static Tex t = mask(256, 256, [](Vec2 p) {
        float d = segment_distance(p, {0.5f, 0.05f}, {0.5f, 0.85f}) - 0.01f;
        // The bow: an arc through both side corners and 0.15 above their middle.
        const Vec2 centre{0.5f, 1.08f};
        // The arc's top is at 1.08 - 0.78 = 0.30. A side corner lies 0.45 across and 0.63 up from
        // the centre, about 0.774 away, so the arc passes close to it.
        const float radius = 0.78f;
        // Limits the circle to the stretch between the side corners; without this its sides would
        // run on down past the kite.
        if (p.x > 0.06f && p.x < 0.94f && p.y < 0.46f)
            d = std::min(d, std::fabs((p - centre).length() - radius) - 0.009f);
        return cover(d, 0.008f);
    });
    return t;
}

Tex spool_frame() {
    static Tex t = mask(256, 256, [](Vec2 p) {
        // Distance to an ellipse, to first order: its implicit value over its gradient.
        auto ellipse = [](Vec2 q, Vec2 c, Vec2 r) {
            // Scaled this way the edge lies at k = 1, where the result is zero. For a circle the
            // formula gives the exact distance.
            Vec2 n{(q.x - c.x) / r.x, (q.y - c.y) / r.y};
            // At the centre both the length and the gradient are zero; the two floors avoid
            // dividing by zero and still give a negative, inside value.
            float k = std::max(n.length(), 1e-4f);
            Vec2 g{n.x / r.x, n.y / r.y};
            return (k - 1) * k / std::max(g.length(), 1e-4f);
        };
        float d = ellipse(p, {0.32f, 0.5f}, {0.07f, 0.36f});
        d = std::min(d, ellipse(p, {0.68f, 0.5f}, {0.07f, 0.36f}));
        d = std::min(d, box_distance(p, {0.32f, 0.3f}, {0.68f, 0.7f}));
        // Handle and flange overlap, as the flange begins at 0.25 and the handle ends at 0.28, so
        // the union has no seam.
        d = std::min(d, box_distance(p, {0.03f, 0.46f}, {0.28f, 0.54f}, 0.03f));
        d = std::min(d, box_distance(p, {0.72f, 0.46f}, {0.97f, 0.54f}, 0.03f));
        d = std::min(d, box_distance(p, {0.02f, 0.42f}, {0.08f, 0.58f}, 0.025f));
        d = std::min(d, box_distance(p, {0.92f, 0.42f}, {0.98f, 0.58f}, 0.025f));
        return cover(d);
    });
    return t;
}

Tex spool_line() {
    static Tex t = mask(256, 256, [](Vec2 p) {
        float d = box_distance(p, {0.38f, 0.2f}, {0.62f, 0.8f}, 0.03f);
        // Turns of wound line catch the light in thin bands.
        float band = 0.84f + 0.16f * std::sin(p.y * 190);
        // The bands vary alpha between 0.68 and 1, about 30 to a texture height, so the wound line
        // stays visible between highlights.
        return cover(d) * band;
    });
    return t;
}

Tex chai_glass() {
    static Tex t = mask(160, 200, [](Vec2 p) {
        // Unit: the height; the glass is 0.8 wide. A small glass, wider at the rim.
        const std::vector<Vec2> glass{{0.12f, 0.1f}, {0.68f, 0.1f}, {0.6f, 0.95f}, {0.2f, 0.95f}};
        float d = convex_distance(p, glass);
        float rim = std::fabs(d + 0.012f) - 0.012f;  // the outline, a little inside the edge
        float facets = 0.5f + 0.5f * std::cos((p.x - 0.4f) * 45);
        // The body's alpha stays between 0.18 and 0.32, so what is drawn behind the glass shows
        // through; the outline reaches full strength.
        float body = d < 0 ? 0.18f + 0.14f * facets : 0;
        return std::max(cover(rim, 0.01f), body * cover(d, 0.01f));
    });
    return t;
}

// Has the same size and units as chai_glass and stays within its walls, so both can be drawn in
// one rectangle. A change to the glass's slope must be matched here.
Tex chai_tea() {
    static Tex t = mask(160, 200, [](Vec2 p) {
        const std::vector<Vec2> tea{{0.15f, 0.3f}, {0.65f, 0.3f}, {0.585f, 0.92f}, {0.215f, 0.92f}};
        return cover(convex_distance(p, tea), 0.01f);
    });
    return t;
}

Tex steam() {
    static Tex t = mask(64, 160, [](Vec2 p) {
        // Unit: the height; the wisp is 0.4 wide, thinning and fading upwards.
        float x = 0.2f + 0.08f * std::sin(p.y * 14);
        float width = 0.015f + 0.03f * p.y;
        // The wisp is absent at the very top, reaches full strength at 0.625 and fades out over
        // the last sixth.
        float fade = std::clamp(p.y * 1.6f, 0.0f, 1.0f) * std::clamp((1 - p.y) * 6, 0.0f, 1.0f);
        return cover(std::fabs(p.x - x) - width, 0.02f) * fade;
    });
    return t;
}

Tex spiral() {
    static Tex t = mask(256, 256, [](Vec2 p) {
        Vec2 d = p - Vec2{0.5f, 0.5f};
        float r = d.length();
        float theta = std::atan2(d.y, d.x);
        // Angles must run from 0 to a full turn so that the arm is continuous: the end of turn k
        // has the same radius as the start of turn k + 1.
        if (theta < 0) theta += 2 * kPi;
        const float gap = 0.1f;  // radius gained per turn
        float best = 1e9f;
        for (int k = 0; k < 5; ++k) {
            float rk = gap * (theta / (2 * kPi) + k) + 0.02f;
            // The radius grows with k, so later turns can be skipped too. With the half-width of
            // 0.032 the stroke ends near 0.472, inside the border.
            if (rk > 0.44f) break;
            best = std::min(best, std::fabs(r - rk));
        }
        // Turns are 0.1 apart and the stroke is 0.064 wide, leaving a clear gap of 0.036.
        return cover(best - 0.032f, 0.012f);
    });
    return t;
}

Tex cross() {
    static Tex t = mask(96, 96, [](Vec2 p) {
        // The nearer of two round-ended strokes; subtracting 0.055 below makes each 0.11 wide.
        float d = std::min(segment_distance(p, {0.27f, 0.27f}, {0.73f, 0.73f}),
                           segment_distance(p, {0.73f, 0.27f}, {0.27f, 0.73f}));
        return cover(d - 0.055f, 0.02f);
    });
    return t;
}

Tex tick() {
    // Both strokes share the point at 0.42, 0.74, so their round ends form a smooth elbow.
    static Tex t = mask(128, 128, [](Vec2 p) {
        float d = std::min(segment_distance(p, {0.2f, 0.52f}, {0.42f, 0.74f}),
                           segment_distance(p, {0.42f, 0.74f}, {0.82f, 0.28f}));
        return cover(d - 0.06f, 0.015f);
    });
    return t;
}

Tex play() {
    static Tex t = mask(96, 96, [](Vec2 p) {
        // Either corner order would do, since convex_distance works out the winding itself.
        static const std::vector<Vec2> tri{{0.32f, 0.2f}, {0.82f, 0.5f}, {0.32f, 0.8f}};
        return cover(convex_distance(p, tri), 0.02f);
    });
    return t;
}

Tex speaker() {
    static Tex t = mask(96, 96, [](Vec2 p) {
        // The magnet's box and the cone in front of it.
        static const std::vector<Vec2> cone{
            {0.3f, 0.4f}, {0.5f, 0.22f}, {0.5f, 0.78f}, {0.3f, 0.6f}};
        float d = std::min(convex_distance(p, cone), box_distance(p, {0.18f, 0.4f}, {0.34f, 0.6f}));
        Vec2 c{0.5f, 0.5f};
        float r = (p - c).length();
        // Sound waves are drawn only to the right of the cone, which ends at 0.5; elsewhere the
        // rings would cut across the speaker.
        if (p.x > 0.56f) {
            d = std::min(d, std::fabs(r - 0.16f) - 0.03f);
            d = std::min(d, std::fabs(r - 0.3f) - 0.03f);
            // Trims both rings to a wedge opening to the right, about 48 degrees to each side of
            // the middle.
            d = std::max(d, std::fabs(p.y - 0.5f) - (p.x - 0.5f) * 1.1f);
        }
        return cover(d, 0.02f);
    });
    return t;
}

}  // namespace eng::ad_art
