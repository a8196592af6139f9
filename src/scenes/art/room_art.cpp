/*
 * Paints the room's medals, trophy, badge, faces and chat bubble as square textures computed pixel
 * by pixel. A painter function works out signed distances, negative inside, combines them and
 * passes them through cover to get an opacity; over then lays the colour on what is already there,
 * so the order of the calls decides what hides what. Distances combine by min for a union and max
 * for an overlap. Pictures are painted on first request and kept in statics for later calls.
 */
#include "scenes/art/room_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "scenes/art/shape_tools.h"

namespace art {

namespace {

using eng::Color;
using shape::box;
using shape::circle;
using shape::ellipse;
using shape::over;
using shape::stroke;

constexpr int kSize = 256;
// The soft edge is 1.6 pixels wide, expressed in texture units, so it keeps its pixel width if
// kSize changes.
constexpr float kSoft = 1.6f / kSize;
constexpr float kPi = 3.14159265f;

// Coverage is 0.5 right on the edge, and reaches 1 or 0 at half of kSoft inside or outside it.
float cover(float d) {
    return std::clamp(0.5f - d / kSoft, 0.0f, 1.0f);
}

std::shared_ptr<const eng::Texture> make(const std::function<Color(float, float)>& fn) {
    return eng::Texture::make(kSize, kSize, fn);
}

// A five-pointed star of outer radius r (negative inside), point up.
float star(float u, float v, float cx, float cy, float r) {
    // v grows downward, so y is flipped; with x passed first, atan2 then measures the angle from
    // straight up, where a point of the star lies.
    const float x = u - cx, y = cy - v;
    float a = std::atan2(x, y);
    const float seg = 2 * kPi / 5;
    // Folds the angle into -36 to 36 degrees around the nearest point, so one point stands for
    // five. For 80 degrees: 80 + 360 + 36 = 476, which leaves 44 after division by 72, and 44 - 36
    // = 8. The added full turn keeps fmod's input positive, since atan2 can be negative.
    a = std::fmod(a + kPi * 2 + seg / 2, seg) - seg / 2;
    // Dropping the sign of the sine mirrors one half of the point onto the other, so a single edge
    // is enough.
    const float len = std::hypot(x, y);
    // The edge runs from the point (r, 0) to the inner corner (0.45 r, seg/2).
    const float px = len * std::cos(a), py = len * std::fabs(std::sin(a));
    const float ix = 0.45f * r * std::cos(seg / 2), iy = 0.45f * r * std::sin(seg / 2);
    const float ex = ix - r, ey = iy;
    // The cross product tells the side of the edge, negative toward the centre; dividing by the
    // edge's length turns it into a distance.
    const float cross = (px - r) * ey - py * ex;
    return cross / std::hypot(ex, ey);
}

// A square kite on its corner, half-diagonal r.
float kite(float u, float v, float cx, float cy, float r) {
    // The sum of the two offsets equals r along the slanted sides; 0.7071 converts it to the
    // distance at right angles to them, to match what cover expects.
    return (std::fabs(u - cx) + std::fabs(v - cy)) * 0.7071f - r * 0.7071f;
}

// A disc with a rim and a lighter upper left, in `base` colour.
void disc(Color& c, float u, float v, float cx, float cy, float r, Color base) {
    const Color rim{base.r * 0.72f, base.g * 0.68f, base.b * 0.6f, 1};
    over(c, rim, cover(circle(u, v, cx, cy, r)));
    // The light is centred 0.35 r up and to the left. It is full within 0.2 r of that spot and
    // gone at 1.2 r.
    const float lit =
        std::clamp(1.2f - std::hypot(u - cx + r * 0.35f, v - cy + r * 0.35f) / r, 0.0f, 1.0f);
    // The face stops at 0.84 r, which leaves the darker disc showing as a rim.
    over(c, lerp(base, Color{1, 1, 0.92f, 1}, lit * 0.45f), cover(circle(u, v, cx, cy, r * 0.84f)));
}

}  // namespace

std::shared_ptr<const eng::Texture> medal_texture(bool winner) {
    static std::shared_ptr<const eng::Texture> cache[2];
    // A reference to the slot, so that the assignment below fills the cache; winner and loser have
    // one each.
    auto& p = cache[winner ? 1 : 0];
    if (p) return p;
    p = make([winner](float u, float v) {
        Color c{0, 0, 0, 0};
        // The ribbon: two straps meeting behind the medal.
        const Color strap = winner ? Color{0.85f, 0.15f, 0.2f, 1} : Color{0.2f, 0.35f, 0.75f, 1};
        const Color strap2 = winner ? Color{0.98f, 0.75f, 0.2f, 1} : Color{0.85f, 0.88f, 0.95f, 1};
        // The straps end at v = 0.5, inside the medal, whose top edge is at 0.32. They must be
        // painted before the disc for it to hide their ends.
        over(c, strap, cover(stroke(u, v, 0.3f, 0.02f, 0.47f, 0.5f, 0.085f)));
        over(c, strap2, cover(stroke(u, v, 0.7f, 0.02f, 0.53f, 0.5f, 0.085f)));
        const Color metal = winner ? Color{1, 0.78f, 0.18f, 1} : Color{0.78f, 0.8f, 0.86f, 1};
        disc(c, u, v, 0.5f, 0.64f, 0.32f, metal);
        const Color mark = winner ? Color{0.85f, 0.5f, 0.05f, 1} : Color{0.5f, 0.53f, 0.6f, 1};
        // The star sits 0.015 lower than the disc's centre because its points reach 0.17 up but
        // only about 0.14 down; this way it looks centred.
        const float emblem =
            winner ? star(u, v, 0.5f, 0.655f, 0.17f) : kite(u, v, 0.5f, 0.64f, 0.15f);
        over(c, mark, cover(emblem));
        return c;
    });
    return p;
}

std::shared_ptr<const eng::Texture> trophy_texture() {
    static std::shared_ptr<const eng::Texture> p = make([](float u, float v) {
        Color c{0, 0, 0, 0};
        const Color gold{1, 0.78f, 0.18f, 1}, dark{0.78f, 0.5f, 0.08f, 1};
        // Handles, then the cup, its stem and its foot.
        over(c, dark, cover(std::fabs(circle(u, v, 0.24f, 0.34f, 0.12f)) - 0.025f));
        over(c, dark, cover(std::fabs(circle(u, v, 0.76f, 0.34f, 0.12f)) - 0.025f));
        // The ellipse cut flat at v = 0.2 gives the cup its straight brim. It runs down to 0.64,
        // overlapping the stem that starts at 0.61, and it covers the inner halves of the handles
        // painted before it.
        const float cup = std::max(ellipse(u, v, 0.5f, 0.22f, 0.27f, 0.42f), 0.2f - v);
        over(c, gold, cover(cup));
        over(c, Color{1, 0.95f, 0.7f, 0.7f}, cover(ellipse(u, v, 0.39f, 0.36f, 0.05f, 0.16f)));
        over(c, dark, cover(box(u, v, 0.5f, 0.7f, 0.05f, 0.09f)));
        over(c, gold, cover(box(u, v, 0.5f, 0.84f, 0.2f, 0.06f, 0.03f)));
        over(c, dark, cover(box(u, v, 0.5f, 0.93f, 0.26f, 0.04f, 0.02f)));
        over(c, Color{0.9f, 0.2f, 0.25f, 1}, cover(kite(u, v, 0.5f, 0.4f, 0.11f)));
        return c;
    });
    return p;
}

std::shared_ptr<const eng::Texture> tie_badge_texture() {
    static std::shared_ptr<const eng::Texture> p = make([](float u, float v) {
        Color c{0, 0, 0, 0};
        disc(c, u, v, 0.5f, 0.5f, 0.47f, Color{0.12f, 0.6f, 0.66f, 1});
        // Two lines crossing, each to its kite.
        const Color line{1, 1, 1, 0.95f};
        // The lines end inside the kites, so the kites are painted after them to cover the ends.
        over(c, line, cover(stroke(u, v, 0.22f, 0.82f, 0.7f, 0.34f, 0.012f)));
        over(c, line, cover(stroke(u, v, 0.78f, 0.82f, 0.3f, 0.34f, 0.012f)));
        over(c, Color{0.97f, 0.55f, 0.1f, 1}, cover(kite(u, v, 0.72f, 0.3f, 0.13f)));
        over(c, Color{1, 0.84f, 0.3f, 1}, cover(kite(u, v, 0.28f, 0.3f, 0.13f)));
        return c;
    });
    return p;
}

std::vector<std::shared_ptr<const eng::Texture>> emoji_textures() {
    static std::vector<std::shared_ptr<const eng::Texture>> set;
    // Once filled, the set is reused; the caller receives a copy of the vector with shared
    // textures.
    if (!set.empty()) return set;
    // The face number is the index in the returned vector, so it has to keep the order promised in
    // the header. Numbers without a branch of their own get oval eyes and a smile.
    for (int face = 0; face < kEmojiCount; ++face)
        set.push_back(make([face](float u, float v) {
            Color c{0, 0, 0, 0};
            const Color skin = face == 4 ? Color{0.98f, 0.45f, 0.25f, 1} : Color{1, 0.8f, 0.2f, 1};
            disc(c, u, v, 0.5f, 0.5f, 0.46f, skin);
            const Color ink{0.35f, 0.2f, 0.08f, 1};
            // Eyes.
            if (face == 5) {
                // Sunglasses.
                over(c, Color{0.1f, 0.1f, 0.15f, 1},
                     cover(std::min({box(u, v, 0.35f, 0.4f, 0.11f, 0.07f, 0.04f),
                                     box(u, v, 0.65f, 0.4f, 0.11f, 0.07f, 0.04f),
                                     box(u, v, 0.5f, 0.36f, 0.1f, 0.015f)})));
            } else if (face == 1) {
                // Laughing: eyes shut in arcs.
                over(c, ink,
                     cover(std::max(std::fabs(circle(u, v, 0.35f, 0.42f, 0.07f)) - 0.018f,
                                    v - 0.41f)));
                over(c, ink,
                     cover(std::max(std::fabs(circle(u, v, 0.65f, 0.42f, 0.07f)) - 0.018f,
                                    v - 0.41f)));
            } else if (face == 4) {
                // Cross: slanted brows over round eyes.
                over(c, ink, cover(stroke(u, v, 0.24f, 0.28f, 0.42f, 0.35f, 0.022f)));
                over(c, ink, cover(stroke(u, v, 0.76f, 0.28f, 0.58f, 0.35f, 0.022f)));
                over(c, ink, cover(circle(u, v, 0.36f, 0.43f, 0.045f)));
                over(c, ink, cover(circle(u, v, 0.64f, 0.43f, 0.045f)));
            } else {
                over(c, ink, cover(ellipse(u, v, 0.36f, 0.4f, 0.045f, 0.07f)));
                // The wink replaces only the right eye with a line; the left one is shared with
                // the smile and the surprise.
                if (face == 2)
                    over(c, ink, cover(stroke(u, v, 0.57f, 0.41f, 0.72f, 0.41f, 0.02f)));
                else
                    over(c, ink, cover(ellipse(u, v, 0.64f, 0.4f, 0.045f, 0.07f)));
            }
            // Mouths.
            if (face == 3) {
                over(c, ink, cover(ellipse(u, v, 0.5f, 0.7f, 0.08f, 0.1f)));
            } else if (face == 4) {
                // The top of a ring centred low down, kept above v = 0.72, bends downward at the
                // ends as a frown.
                over(c, ink,
                     cover(
                         std::max(std::fabs(circle(u, v, 0.5f, 0.84f, 0.17f)) - 0.02f, v - 0.72f)));
            } else if (face == 1) {
                // Keeps the circle below v = 0.6, an open mouth with a flat top that reaches down
                // to 0.8.
                const float mouth = std::max(circle(u, v, 0.5f, 0.58f, 0.22f), 0.6f - v);
                over(c, Color{0.55f, 0.12f, 0.12f, 1}, cover(mouth));
                // The upper teeth along the mouth's top edge.
                over(c, Color{1, 1, 1, 1}, cover(std::max(mouth, v - 0.67f)));
            } else {
                // The opposite cut to the frown: the bottom of a ring, kept below v = 0.6, turns
                // up at the ends.
                over(c, ink,
                     cover(
                         std::max(std::fabs(circle(u, v, 0.5f, 0.52f, 0.22f)) - 0.022f, 0.6f - v)));
            }
            return c;
        }));
    return set;
}

std::shared_ptr<const eng::Texture> chat_bubble_texture() {
    static std::shared_ptr<const eng::Texture> p = make([](float u, float v) {
        const float body = ellipse(u, v, 0.5f, 0.45f, 0.42f, 0.34f);
        const float tail = stroke(u, v, 0.3f, 0.7f, 0.18f, 0.92f, 0.07f);
        const float bubble = std::min(body, tail);
        // The face is cut out of the bubble.
        float face = std::min(circle(u, v, 0.38f, 0.38f, 0.04f), circle(u, v, 0.62f, 0.38f, 0.04f));
        face = std::min(face,
                        std::max(std::fabs(circle(u, v, 0.5f, 0.42f, 0.16f)) - 0.025f, 0.48f - v));
        // Taking the larger of the bubble and the negated face subtracts the face. At an eye's
        // centre the face is -0.04, so the result is 0.04, outside, and the pixel is clear. Only
        // alpha varies.
        return Color{1, 1, 1, cover(std::max(bubble, -face))};
    });
    return p;
}

}  // namespace art
