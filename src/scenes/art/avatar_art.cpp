/*
 * Paints the built-in portraits point by point and keeps the finished textures. A table of looks
 * supplies colours, hair, headwear and facial features, and the painter turns one look and a point
 * (u, v) of the unit square into a colour, with v growing downward. It works from back to front: a
 * shape is a signed distance, turned into soft coverage and blended over what is already there, so
 * the order of the steps decides what hides what. A portrait is painted on its first request and
 * served from a cache afterwards.
 */
#include "scenes/art/avatar_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "scenes/art/shape_tools.h"

namespace art {

namespace {

using shape::box;
using shape::circle;
using shape::ellipse;
using shape::over;
using shape::stroke;

// Texture side in pixels. Shapes are laid out in 0..1, so changing this alters the sharpness, not
// the layout.
constexpr int kSize = 256;
constexpr float kSoft = 1.6f / kSize;  // edge softness, one and a half pixels

using eng::Color;

// Coverage of a shape at signed distance d (negative inside).
float cover(float d) {
    // Half covered on the outline, full from kSoft / 2 (about 0.003) inside, nothing from the same
    // distance outside. A band reaching 0.002 to either side of its centre line therefore peaks at
    // 0.5 + 0.002 / 0.00625 = 0.82.
    return std::clamp(0.5f - d / kSoft, 0.0f, 1.0f);
}

// Factors above 1 lighten; the clamp holds bright channels in range, so 244/255 times 1.25 gives 1
// and not 1.2. Alpha passes through unchanged.
Color shade(Color c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f),
            std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

enum class Hair { Short, Spiky, Curly, Long, Bun, Braid };
enum class Headwear { None, Cap, Topi, Turban, Headscarf, Dupatta };

// Everything that tells one flyer from another.
struct Look {
    Color sky_top, sky_bottom;  // the evening behind them
    Color skin;
    // Also colours the beard, and the brows unless it is pale.
    Color hair;
    Hair hair_style;
    // Decides more than the hat: whether hair on the head is painted, and whether a woman gets a
    // bindi or earrings.
    Headwear hat;
    Color hat_colour;
    Color shirt;
    Color scarf;  // alpha 0: no scarf
    Color kite;   // the kite flying behind them
    bool woman;
    bool moustache;
    bool beard;
};

// Entry i is avatar i + 1, so reordering changes the portrait behind an id. Values are matched to
// Look's fields by position: a field added in the middle of Look needs a value at the same place
// in every entry.
const std::array<Look, kAvatarCount>& looks() {
    static const std::array<Look, kAvatarCount> all = {{
        // 1: a young man in an orange cap and a white kurta.
        {Color::rgb8(72, 148, 222), Color::rgb8(250, 196, 120), Color::rgb8(176, 118, 78),
         Color::rgb8(28, 22, 20), Hair::Short, Headwear::Cap, Color::rgb8(244, 126, 28),
         Color::rgb8(240, 240, 232), Color{0, 0, 0, 0}, Color::rgb8(222, 40, 60), false, false,
         false},
        // 2: a woman with long hair under a pink dupatta, green kurti and a bindi.
        {Color::rgb8(110, 92, 190), Color::rgb8(250, 160, 150), Color::rgb8(198, 140, 100),
         Color::rgb8(24, 18, 18), Hair::Long, Headwear::Dupatta, Color::rgb8(236, 84, 150),
         Color::rgb8(40, 150, 90), Color{0, 0, 0, 0}, Color::rgb8(255, 206, 40), true, false,
         false},
        // 3: a man with curly hair and a moustache, a blue shirt and a yellow scarf.
        {Color::rgb8(40, 120, 180), Color::rgb8(160, 220, 230), Color::rgb8(120, 76, 50),
         Color::rgb8(20, 16, 16), Hair::Curly, Headwear::None, Color{0, 0, 0, 0},
         Color::rgb8(40, 90, 200), Color::rgb8(255, 200, 40), Color::rgb8(30, 170, 90), false, true,
         false},
        // 4: a woman with her hair in a bun, a red scarf and a yellow top, gold earrings.
        {Color::rgb8(250, 130, 80), Color::rgb8(255, 220, 150), Color::rgb8(232, 186, 150),
         Color::rgb8(96, 58, 34), Hair::Bun, Headwear::None, Color{0, 0, 0, 0},
         Color::rgb8(250, 200, 50), Color::rgb8(210, 40, 50), Color::rgb8(60, 90, 220), true, false,
         false},
        // 5: an older man in a white turban with a grey beard and a maroon shirt.
        {Color::rgb8(50, 70, 140), Color::rgb8(230, 150, 90), Color::rgb8(160, 104, 70),
         Color::rgb8(190, 190, 186), Hair::Short, Headwear::Turban, Color::rgb8(246, 244, 236),
         Color::rgb8(130, 30, 50), Color{0, 0, 0, 0}, Color::rgb8(250, 120, 20), false, true, true},
        // 6: a woman with a long braid, a purple kurti and an orange scarf.
        {Color::rgb8(60, 160, 150), Color::rgb8(240, 230, 160), Color::rgb8(104, 66, 44),
         Color::rgb8(18, 14, 14), Hair::Braid, Headwear::None, Color{0, 0, 0, 0},
         Color::rgb8(120, 50, 170), Color::rgb8(250, 130, 30), Color::rgb8(230, 30, 110), true,
         false, false},
        // 7: a young man with spiky hair, a green cap and a teal shirt.
        {Color::rgb8(90, 170, 240), Color::rgb8(255, 240, 200), Color::rgb8(226, 176, 136),
         Color::rgb8(110, 70, 40), Hair::Spiky, Headwear::Cap, Color::rgb8(20, 120, 60),
         Color::rgb8(20, 160, 170), Color{0, 0, 0, 0}, Color::rgb8(250, 220, 40), false, false,
         false},
        // 8: a woman in a green headscarf and a white top.
        {Color::rgb8(150, 90, 160), Color::rgb8(255, 190, 120), Color::rgb8(186, 130, 92),
         Color::rgb8(30, 22, 20), Hair::Long, Headwear::Headscarf, Color::rgb8(30, 130, 80),
         Color::rgb8(245, 245, 240), Color{0, 0, 0, 0}, Color::rgb8(240, 60, 40), true, false,
         false},
    }};
    return all;
}

// Most of the face and headwear is placed relative to these four values, but the neck, cheeks,
// fringe lines and curls use fixed coordinates and have to be moved by hand along with the head.
constexpr float kCx = 0.5f;
constexpr float kHeadY = 0.46f;    // centre of the head
constexpr float kHeadRx = 0.14f;   // head half-width
constexpr float kHeadRy = 0.175f;  // head half-height

// Distances combine by min for a union, max for an overlap and max(a, -b) for a with b cut out.
// Multiplying coverage by (x < 0 ? 1 : 0) clips a detail to the shape x.
Color paint(const Look& look, float u, float v) {
    const float portrait = circle(u, v, 0.5f, 0.5f, 0.47f);
    Color c{0, 0, 0, 0};
    // The final multiply by the circle's coverage would make these points transparent anyway;
    // leaving early saves the work.
    if (portrait > 0.03f) return c;

    // --- the evening sky, a far rooftop line and a kite on its line ---
    Color bg = eng::lerp(look.sky_top, look.sky_bottom, std::clamp((v - 0.05f) / 0.8f, 0.0f, 1.0f));
    // Full coverage gives the later layers an opaque base to blend on.
    over(c, bg, 1);
    // The skyline steps between v = 0.78, 0.81 and 0.84, changing every seventh of the width: at u
    // = 0.3, 5.1 mod 3 is 2.1, which gives step 2 and 0.84. The negated distance fills the side
    // below the line.
    float roofs = v - (0.78f + 0.03f * std::floor(std::fmod(u * 7.0f + 3.0f, 3.0f)));
    over(c, shade(look.sky_top, 0.45f).with_alpha(0.55f), cover(-roofs));
    const float kx = 0.22f, ky = 0.22f;
    // A diamond 0.07 to either side and 0.07 / 0.8 = 0.0875 up and down.
    float kite = (std::fabs(u - kx) + std::fabs(v - ky) * 0.8f) - 0.07f;
    over(c, look.kite, cover(kite));
    over(c, shade(look.kite, 0.6f),
         cover(stroke(u, v, kx, ky - 0.085f, kx, ky + 0.085f, 0.004f)) * (kite < 0 ? 1.0f : 0.0f));
    over(c, Color{1, 1, 1, 0.7f}, cover(stroke(u, v, kx, ky + 0.09f, 0.4f, 0.62f, 0.0025f)));

    const bool long_hair = look.hair_style == Hair::Long || look.hair_style == Hair::Braid;
    // --- hair that falls behind the shoulders ---
    if (long_hair && look.hat != Headwear::Headscarf) {
        // Has to come before the shoulders and head, which cover its middle. A headscarf hides
        // this hair, so it is skipped there.
        float back = box(u, v, kCx, 0.58f, kHeadRx + 0.035f, 0.2f, 0.08f);
        over(c, look.hair, cover(back));
    }
    // Four beads 0.07 apart and 0.04 in vertical radius, so neighbours overlap into one plait. The
    // shirt, painted later, covers the plait from about v = 0.73 down.
    if (look.hair_style == Hair::Braid) {
        for (int i = 0; i < 4; ++i)
            over(c, shade(look.hair, 1.25f),
                 cover(ellipse(u, v, 0.66f, 0.6f + i * 0.07f, 0.035f, 0.04f)));
    }
    if (look.hat == Headwear::Dupatta || look.hat == Headwear::Headscarf) {
        // The cloth over the head falls to the shoulders on both sides.
        float cloth = box(u, v, kCx, 0.56f, kHeadRx + 0.06f, 0.25f, 0.12f);
        // Darker than the hood painted at the end in the full colour, so the two layers stay
        // distinct.
        over(c, shade(look.hat_colour, 0.85f), cover(cloth));
    }

    // --- shoulders, neck and scarf ---
    float body = ellipse(u, v, kCx, 1.02f, 0.36f, 0.32f);
    // Lightens the left and darkens the right, levelling off 0.1875 from the middle: at u = 0.3
    // the value is held at -0.3 and the shirt is multiplied by 1.15.
    float body_shade = std::clamp((u - 0.5f) * 1.6f, -0.3f, 0.3f);
    over(c, shade(look.shirt, 1.0f - body_shade * 0.5f), cover(body));
    // The collar's opening.
    float collar = std::max(std::fabs(u - kCx) * 1.6f - (v - 0.7f), v - 0.8f);
    // Clipped to the body so that the skin tone cannot spill past the shirt's edge.
    over(c, shade(look.skin, 0.85f), cover(collar) * (body < 0 ? 1.0f : 0.0f));
    float neck = box(u, v, kCx, 0.65f, 0.055f, 0.07f, 0.02f);
    over(c, shade(look.skin, 0.82f), cover(neck));
    if (look.scarf.a > 0) {
        float wrap = ellipse(u, v, kCx, 0.72f, 0.12f, 0.045f);
        float tail = box(u, v, 0.56f, 0.82f, 0.035f, 0.09f, 0.02f);
        // Joined before painting, so loop and hanging end share one outline without a seam.
        over(c, look.scarf, cover(std::min(wrap, tail)));
        over(c, shade(look.scarf, 0.75f),
             cover(stroke(u, v, 0.4f, 0.72f, 0.6f, 0.72f, 0.004f)) * (wrap < 0 ? 1.0f : 0.0f));
    }

    // --- the head ---
    float ears = std::min(circle(u, v, kCx - kHeadRx, kHeadY + 0.01f, 0.03f),
                          circle(u, v, kCx + kHeadRx, kHeadY + 0.01f, 0.03f));
    // Centred on the head's edge and painted before it, so the head covers their inner halves.
    over(c, shade(look.skin, 0.9f), cover(ears));
    float head = ellipse(u, v, kCx, kHeadY, kHeadRx, kHeadRy);
    // Light from the upper left.
    float lit = 1.06f - 0.12f * std::clamp((u - 0.42f) * 3 + (v - 0.4f) * 2, 0.0f, 1.0f);
    // The factor falls from 1.06 at the upper left to 0.94 at the lower right; at (0.6, 0.5) it is
    // 1.06 - 0.12 * 0.74 = 0.97.
    over(c, shade(look.skin, lit), cover(head));
    if (look.woman) {
        over(c, Color{0.95f, 0.45f, 0.45f, 0.25f}, cover(circle(u, v, 0.43f, 0.52f, 0.025f)));
        over(c, Color{0.95f, 0.45f, 0.45f, 0.25f}, cover(circle(u, v, 0.57f, 0.52f, 0.025f)));
    }

    // --- hair on the head ---
    float hair = 1;
    // The cases leave a distance in `hair` and paint nothing; the headwear test after the switch
    // decides whether it is used.
    switch (look.hair_style) {
        case Hair::Short:
            // The head's outline, slightly enlarged, cut off at a wavy fringe between v = 0.348
            // and 0.372.
            hair = std::max(ellipse(u, v, kCx, kHeadY - 0.03f, kHeadRx + 0.012f, kHeadRy + 0.01f),
                            v - (0.36f + 0.012f * std::sin(u * 60)));
            break;
        case Hair::Spiky: {
            // A triangle wave with 18 teeth across the picture, lifting the fringe by 0 to 0.03.
            float saw = std::fabs(std::fmod(u * 18.0f, 1.0f) - 0.5f) * 0.06f;
            hair = std::max(ellipse(u, v, kCx, kHeadY - 0.04f, kHeadRx + 0.02f, kHeadRy + 0.03f),
                            v - (0.37f - saw));
            break;
        }
        case Hair::Curly: {
            float top = std::max(
                ellipse(u, v, kCx, kHeadY - 0.04f, kHeadRx + 0.03f, kHeadRy + 0.03f), v - 0.37f);
            float curls = 1;
            // The curls form an arch: the outer centres lie at v = 0.36, the middle one at 0.30.
            for (int i = 0; i < 7; ++i)
                curls = std::min(curls, circle(u, v, 0.38f + i * 0.04f,
                                               0.30f + 0.02f * std::fabs(i - 3.0f), 0.035f));
            hair = std::min(top, curls);
            break;
        }
        case Hair::Long:
        case Hair::Braid:
        case Hair::Bun: {
            // Parted in the middle and framing the face.
            float crown = ellipse(u, v, kCx, kHeadY - 0.02f, kHeadRx + 0.02f, kHeadRy + 0.02f);
            // Set lower than the crown, so the hair is deepest on top: at the centre line it runs
            // from v = 0.245 to 0.35.
            float face = ellipse(u, v, kCx, kHeadY + 0.045f, kHeadRx - 0.012f, kHeadRy - 0.02f);
            hair = std::max(crown, -face);
            if (look.hair_style == Hair::Bun)
                hair = std::min(hair, circle(u, v, kCx, kHeadY - kHeadRy - 0.03f, 0.06f));
            break;
        }
    }
    // Turban and headscarf leave no hair on the head to show. Under a cap or dupatta it is painted
    // and then partly covered.
    if (look.hat != Headwear::Headscarf && look.hat != Headwear::Turban) {
        over(c, look.hair, cover(hair));
        if (look.hair_style == Hair::Long || look.hair_style == Hair::Braid ||
            look.hair_style == Hair::Bun)
            over(c, shade(look.hair, 0.6f),
                 cover(stroke(u, v, kCx, kHeadY - kHeadRy - 0.01f, kCx, kHeadY - 0.12f, 0.004f)) *
                     (hair < 0 ? 1.0f : 0.0f));
    }

    // --- the face ---
    const float eye_y = kHeadY + 0.015f;
    Color dark = Color::rgb8(30, 20, 18);
    for (float ex : {kCx - 0.055f, kCx + 0.055f}) {
        // White, pupil and highlight must stay in this order. Pupil and highlight shift right in
        // both eyes, so the gaze is parallel, not mirrored.
        over(c, Color{1, 1, 1, 1}, cover(ellipse(u, v, ex, eye_y, 0.022f, 0.013f)));
        over(c, dark, cover(circle(u, v, ex + 0.003f, eye_y, 0.011f)));
        over(c, Color{1, 1, 1, 0.9f}, cover(circle(u, v, ex + 0.007f, eye_y - 0.004f, 0.0035f)));
        // The outer end of either brow sits 0.004 lower than the inner one.
        float brow = stroke(u, v, ex - 0.025f, eye_y - 0.032f + (ex < kCx ? 0.004f : 0),
                            ex + 0.025f, eye_y - 0.032f + (ex < kCx ? 0 : 0.004f), 0.006f);
        // Pale hair would make the brows vanish: the grey of avatar 5 sums to about 2.22 and takes
        // the dark colour, the brown of avatar 7 to 0.86 and keeps its own.
        over(c, shade(look.hair.r + look.hair.g + look.hair.b > 2.0f ? dark : look.hair, 0.9f),
             cover(brow));
        if (look.woman)
            over(c, dark,
                 cover(stroke(u, v, ex - 0.024f, eye_y - 0.012f, ex + 0.026f, eye_y - 0.014f,
                              0.0025f)));
    }
    over(c, shade(look.skin, 0.78f),
         cover(stroke(u, v, kCx + 0.004f, eye_y + 0.02f, kCx - 0.006f, eye_y + 0.06f, 0.006f)));
    // A smile: the lower part of a ring.
    float smile = std::fabs(circle(u, v, kCx, kHeadY + 0.055f, 0.05f)) - 0.006f;
    // Keeps the part of the ring below v = 0.545; its lowest point is near 0.57.
    smile = std::max(smile, (kHeadY + 0.085f) - v);
    over(c, Color::rgb8(150, 50, 50), cover(smile));
    if (look.beard) {
        float beard = std::max(ellipse(u, v, kCx, kHeadY + 0.06f, kHeadRx + 0.005f, kHeadRy),
                               (kHeadY + 0.07f) - v);
        beard = std::min(beard, ellipse(u, v, kCx, kHeadY + 0.17f, 0.08f, 0.06f));
        // Cuts a gap around the mouth so that the smile painted before still shows.
        beard = std::max(beard, -ellipse(u, v, kCx, kHeadY + 0.105f, 0.03f, 0.015f));
        over(c, look.hair, cover(beard));
    }
    if (look.moustache) {
        // Two halves that reach 0.004 past the centre line, so they meet without a gap.
        float m = std::min(ellipse(u, v, kCx - 0.028f, kHeadY + 0.085f, 0.032f, 0.011f),
                           ellipse(u, v, kCx + 0.028f, kHeadY + 0.085f, 0.032f, 0.011f));
        over(c, look.beard ? look.hair : dark, cover(m));
    }
    if (look.woman && look.hat == Headwear::Dupatta)
        over(c, Color::rgb8(200, 20, 40), cover(circle(u, v, kCx, eye_y - 0.05f, 0.008f)));
    // Bare heads only, since headwear is painted later and could cover them.
    if (look.woman && look.hat == Headwear::None)
        for (float ex : {kCx - kHeadRx - 0.005f, kCx + kHeadRx + 0.005f})
            over(c, Color::rgb8(250, 200, 60), cover(circle(u, v, ex, kHeadY + 0.06f, 0.012f)));

    // --- headwear ---
    switch (look.hat) {
        case Headwear::Cap: {
            float dome = std::max(ellipse(u, v, kCx, kHeadY - 0.07f, kHeadRx + 0.02f, 0.14f),
                                  v - (kHeadY - 0.085f));
            float brim = ellipse(u, v, kCx + 0.09f, kHeadY - 0.085f, 0.15f, 0.025f);
            // Shifted to the right and painted before the dome, which overlaps its inner part.
            over(c, shade(look.hat_colour, 0.8f), cover(brim));
            over(c, look.hat_colour, cover(dome));
            over(c, shade(look.hat_colour, 1.25f), cover(circle(u, v, kCx, kHeadY - 0.2f, 0.014f)));
            break;
        }
        case Headwear::Topi:
            over(c, look.hat_colour, cover(box(u, v, kCx, kHeadY - 0.15f, kHeadRx, 0.045f, 0.02f)));
            break;
        case Headwear::Turban: {
            // The lower edge is highest at the middle, v = 0.40, and drops by 0.16 per unit of u
            // toward the sides.
            float turban = std::max(ellipse(u, v, kCx, kHeadY - 0.1f, kHeadRx + 0.035f, 0.13f),
                                    v - (kHeadY - 0.06f + 0.04f * std::fabs(u - kCx) * 4));
            over(c, look.hat_colour, cover(turban));
            for (int i = 0; i < 3; ++i) {
                float fold = stroke(u, v, kCx - 0.14f, kHeadY - 0.08f - i * 0.045f, kCx + 0.14f,
                                    kHeadY - 0.14f - i * 0.035f, 0.004f);
                over(c, shade(look.hat_colour, 0.8f), cover(fold) * (turban < 0 ? 1.0f : 0.0f));
            }
            break;
        }
        case Headwear::Headscarf:
        case Headwear::Dupatta: {
            // Cloth around the face, open from the brow to the chin.
            float hood = ellipse(u, v, kCx, kHeadY + 0.01f, kHeadRx + 0.04f, kHeadRy + 0.045f);
            // Narrower than the head, so the cloth overlaps the edge of the face. The dupatta adds
            // a wider, lower opening that also frees the jaw.
            float opening = ellipse(u, v, kCx, kHeadY + 0.04f, kHeadRx - 0.01f, kHeadRy - 0.015f);
            if (look.hat == Headwear::Dupatta)
                opening =
                    std::min(opening, ellipse(u, v, kCx, kHeadY + 0.1f, kHeadRx + 0.02f, 0.1f));
            float cloth = std::max(hood, -opening);
            over(c, look.hat_colour, cover(cloth));
            over(c, shade(look.hat_colour, 1.25f),
                 cover(std::fabs(
                           ellipse(u, v, kCx, kHeadY + 0.01f, kHeadRx + 0.03f, kHeadRy + 0.035f)) -
                       0.003f) *
                     (cloth < 0 ? 1.0f : 0.0f));
            break;
        }
        case Headwear::None:
            break;
    }

    // --- a gold frame ---
    float rim = std::fabs(portrait + 0.012f) - 0.014f;
    // The gold band covers radii 0.444 to about 0.472; the dark line after it marks its inner
    // edge.
    over(c, Color::rgb8(255, 206, 70), cover(rim));
    over(c, Color::rgb8(150, 100, 20), cover(std::fabs(portrait + 0.027f) - 0.002f));
    // Outside the frame nothing.
    c.a *= cover(portrait);
    return c;
}

}  // namespace

std::shared_ptr<const eng::Texture> avatar_texture(int id) {
    static std::array<std::shared_ptr<const eng::Texture>, kAvatarCount> cache;
    // Out-of-range ids get the nearest portrait: 0 gives the first, 9 the last.
    id = std::clamp(id, 1, kAvatarCount);
    auto& tex = cache[static_cast<size_t>(id - 1)];
    if (!tex) {
        const Look& look = looks()[static_cast<size_t>(id - 1)];
        // Capturing by reference is sound because the look lives in a static table.
        tex = eng::Texture::make(kSize, kSize,
                                 [&look](float u, float v) { return paint(look, u, v); });
    }
    return tex;
}

// The first call paints whatever is not cached yet; later calls copy shared pointers.
std::vector<std::shared_ptr<const eng::Texture>> avatar_textures() {
    std::vector<std::shared_ptr<const eng::Texture>> all;
    for (int i = 1; i <= kAvatarCount; ++i) all.push_back(avatar_texture(i));
    return all;
}

}  // namespace art
