/*
 * Paints the home screen's pictures in code: an evening backdrop, the kites that float over it,
 * cards, badges and frames, and a set of white icons. Icons are described by signed distances,
 * which join and cut combine into one shape and icon() turns into coverage. The backdrop is
 * layered from far to near, pixel by pixel, using fixed seeds. background() and backdrop_kites()
 * both read kSkyKites and the same vignette, so the kite lines and the separate kite pictures meet
 * and match in tone. Apart from card(), each public function builds its result on the first call
 * and hands out the same one afterwards.
 */
#include "scenes/art/home_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/random.h"
#include "platform/ui/canvas.h"

namespace home_art {

namespace {

using eng::Color;
using eng::Vec2;

constexpr float kPi = 3.14159265f;

float clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

// Eases from 0 at e0 to 1 at e1 with flat ends; halfway between them it gives 0.5. e0 and e1 must
// differ, because their difference is the divisor.
float smooth(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// The clamp lets callers pass a ramp that runs past its ends, as the sky, cloud and roof colours
// do, without overshooting either colour.
Color mix(Color a, Color b, float t) {
    return eng::lerp(a, b, clamp01(t));
}

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

float len(Vec2 a) {
    return std::sqrt(dot(a, a));
}

// Turns p counter-clockwise by `a` radians when y points up.
Vec2 rotate(Vec2 p, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// --- signed distances (negative inside), icon space -1..1 with y up ---

float sd_circle(Vec2 p, Vec2 c, float r) {
    return len(p - c) - r;
}

// A band centred on radius r, so it covers r - half_width to r + half_width.
float sd_ring(Vec2 p, Vec2 c, float r, float half_width) {
    return std::fabs(len(p - c) - r) - half_width;
}

// `half` already includes the rounding: the box is shrunk by `round` and grown back, which keeps
// its outer size. With half 0.86 and round 0.2, the point (0.86, 0) gives d.x = 0.2 and a result
// of 0.2 - 0.2 = 0, right on the edge. Keep `round` no larger than the smaller half size.
float sd_box(Vec2 p, Vec2 c, Vec2 half, float round = 0) {
    Vec2 d{std::fabs(p.x - c.x) - half.x + round, std::fabs(p.y - c.y) - half.y + round};
    Vec2 out{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return len(out) + std::min(std::max(d.x, d.y), 0.0f) - round;
}

// The nearest point on the segment is clamped to its ends, which gives round caps. a and b must
// differ, or the division is by zero.
float sd_segment(Vec2 p, Vec2 a, Vec2 b, float half_width) {
    Vec2 pa = p - a, ba = b - a;
    float h = clamp01(dot(pa, ba) / dot(ba, ba));
    return len(pa - ba * h) - half_width;
}

// Takes the nearest of the three edges for the distance and the edge tests for the sign. The
// corners must not coincide, since each edge's squared length is a divisor.
float sd_triangle(Vec2 p, Vec2 p0, Vec2 p1, Vec2 p2) {
    Vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    Vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    Vec2 q0 = v0 - e0 * clamp01(dot(v0, e0) / dot(e0, e0));
    Vec2 q1 = v1 - e1 * clamp01(dot(v1, e1) / dot(e1, e1));
    Vec2 q2 = v2 - e2 * clamp01(dot(v2, e2) / dot(e2, e2));
    // The sign of the winding, so corners may be listed clockwise or counter-clockwise; the icons
    // below use both.
    float s = (e0.x * e2.y - e0.y * e2.x) > 0 ? 1.0f : -1.0f;
    float d0 = dot(q0, q0), d1 = dot(q1, q1), d2 = dot(q2, q2);
    float w0 = s * (v0.x * e0.y - v0.y * e0.x), w1 = s * (v1.x * e1.y - v1.y * e1.x),
          w2 = s * (v2.x * e2.y - v2.y * e2.x);
    float d = std::min({d0, d1, d2});
    float w = std::min({w0, w1, w2});
    return -std::sqrt(d) * (w > 0 ? 1.0f : -1.0f);
}

// r is the radius of the points and rf the notch radius as a share of it: 0.92 and 0.45 put the
// notches at 0.414. The mirror steps fold the plane onto half of the top point, so one edge stands
// for all ten.
float sd_star5(Vec2 p, float r, float rf) {
    const Vec2 k1{0.809016994f, -0.587785252f};
    const Vec2 k2{-k1.x, k1.y};
    p.x = std::fabs(p.x);
    p = p - k1 * (2 * std::max(dot(k1, p), 0.0f));
    p = p - k2 * (2 * std::max(dot(k2, p), 0.0f));
    p.x = std::fabs(p.x);
    // Puts the tip at the origin, so the edge can be measured as a segment running from there
    // along ba to the notch.
    p.y -= r;
    Vec2 ba = Vec2{-k1.y, k1.x} * rf - Vec2{0, 1};
    float h = std::clamp(dot(p, ba) / dot(ba, ba), 0.0f, r);
    float side = p.y * ba.x - p.x * ba.y;
    return len(p - ba * h) * (side > 0 ? 1.0f : -1.0f);
}

// The union of two shapes: a point is inside when it is inside either.
float join(float a, float b) {
    return std::min(a, b);
}

// Shape a with b removed: a point stays inside only if it is inside a and outside b. The order of
// the arguments matters.
float cut(float a, float b) {
    return std::max(a, -b);
}

// A white icon from a signed distance in icon space.
Picture icon(const std::function<float(Vec2)>& sd) {
    const int size = 128;
    // The edge blends over 2.5 / 128 = 0.02 icon units, a little more than one pixel, which is 2 /
    // 128 = 0.016 wide. Shapes that aren't true distances must be scaled near to one, or their
    // edges turn too hard or too blurred.
    const float soft = 2.5f / size;
    return eng::Texture::make(size, size, [&](float u, float v) {
        // Picture v runs down while icon space has y up, hence the flip.
        Vec2 p{u * 2 - 1, 1 - v * 2};
        float a = clamp01(0.5f - sd(p) / soft);
        return Color{1, 1, 1, a};
    });
}

// --- the backdrop's pieces ---

float hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and large products are
    // fine. The same x, y and seed give the same value between 0 and 1, both included.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 16777215.0f;
}

float value_noise(float x, float y, int seed) {
    // floor, not a plain cast, keeps cells the same size on both sides of zero. The eased
    // fractions below hide the cell borders in the blend.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = hash(ix, iy, seed), b = hash(ix + 1, iy, seed);
    float c = hash(ix, iy + 1, seed), d = hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float fbm(float x, float y, int seed) {
    // The weights 0.55, 0.3 and 0.15 add up to 1, so the sum stays within 0 to 1. It uses three
    // seeds in a row, so separate calls need seeds at least 3 apart to share no pattern.
    return value_noise(x, y, seed) * 0.55f + value_noise(x * 2.1f, y * 2.1f, seed + 1) * 0.3f +
           value_noise(x * 4.3f, y * 4.3f, seed + 2) * 0.15f;
}

// `size` is the length of one kite unit in kite_at(), so 0.06 puts the sail's top corner 0.06 of
// the backdrop's height above its centre.
struct SkyKite {
    float x, y;  // centre, backdrop space (x 0..aspect, y 0..1 up)
    float size;  // half height
    float tilt;  // radians, counter-clockwise
    Color main, second;
    float line_to_x;  // where its line meets the roofs
};

// Coverage of a kite (sail, spine and tail) at `q`, in the kite's own upright units
// (its centre at the origin, the top of the sail at y = 1), and the colour under it.
// `px` is one pixel in those units.
float kite_at(const SkyKite& k, Vec2 q, float px, Color* c) {
    float top = 1.0f, bottom = 0.75f, half_w = 0.72f;
    // The sail is a diamond with a longer upper half. d is 0 on its edge: at q = (0.36, 0.5) it is
    // 0.36 / 0.72 + 0.5 / 1 - 1 = 0.
    float h = q.y > 0 ? top : bottom;
    float d = std::fabs(q.x) / half_w + std::fabs(q.y) / h - 1;
    float sail = clamp01(0.5f - d / (px * 1.6f));
    // Two halves, with a pale spine and a bowed spar.
    Color col = q.x < 0 ? k.main : k.second;
    if (q.y > 0.55f) col = mix(col, Color{1, 1, 1, 1}, 0.25f);
    float spine = clamp01(1 - std::fabs(q.x) / (px * 1.2f));
    // The spar lies at y = 0.12 on the spine and drops by 0.1 * x * x towards the sides, which
    // gives the bow.
    float spar = clamp01(1 - std::fabs(q.y - 0.12f + 0.1f * q.x * q.x) / (px * 1.2f));
    col = mix(col, Color{0.95f, 0.9f, 0.75f, 1}, std::max(spine, spar) * 0.7f);
    // The tail: little bows hanging from the bottom corner, swinging.
    float tail = 0;
    for (int i = 1; i <= 5; ++i) {
        float ty = -bottom - i * 0.32f;
        // The swing grows with i, up to 0.12 * 5 = 0.6 at the last bow, which hangs at y = -2.35.
        // Both stay within the picture limits set by kKiteHalfWidth and kKiteBottom; a longer or
        // wilder tail needs those raised. k.x shifts the swing so the kites' tails differ.
        float tx = std::sin(i * 1.1f + k.x * 7) * 0.12f * i;
        float dd = len(Vec2{(q.x - tx) * 1.6f, q.y - ty});
        tail = std::max(tail, clamp01(1 - (dd - 0.09f) / (px * 2)));
    }
    // The bows take over the colour only where they cover more than the sail does, so they don't
    // stain its bottom corner.
    if (tail > sail) col = mix(k.second, k.main, 0.5f);
    *c = col;
    return std::max(sail, tail * 0.9f);
}

// The backdrop's kites, in backdrop space (x 0..aspect, y 0..1 up). They stay clear
// of the title and the big button in the middle.
const SkyKite kSkyKites[] = {
    {0.22f, 0.78f, 0.06f, 0.25f, {0.93f, 0.2f, 0.28f, 1}, {1.0f, 0.8f, 0.2f, 1}, 0.5f},
    {0.45f, 0.6f, 0.035f, -0.3f, {0.2f, 0.6f, 0.95f, 1}, {1, 1, 1, 1}, 0.62f},
    {0.12f, 0.46f, 0.045f, -0.15f, {0.3f, 0.8f, 0.45f, 1}, {0.1f, 0.35f, 0.2f, 1}, 0.3f},
    {1.45f, 0.82f, 0.065f, -0.2f, {1.0f, 0.55f, 0.1f, 1}, {0.55f, 0.1f, 0.5f, 1}, 1.3f},
    {1.62f, 0.56f, 0.04f, 0.35f, {0.95f, 0.95f, 0.95f, 1}, {0.85f, 0.15f, 0.2f, 1}, 1.5f},
    {1.3f, 0.66f, 0.028f, 0.1f, {0.6f, 0.35f, 0.95f, 1}, {1.0f, 0.85f, 0.3f, 1}, 1.2f},
    {1.05f, 0.9f, 0.024f, -0.4f, {0.15f, 0.75f, 0.75f, 1}, {1.0f, 0.4f, 0.5f, 1}, 1.1f},
    {0.68f, 0.92f, 0.022f, 0.3f, {1.0f, 0.85f, 0.2f, 1}, {0.2f, 0.3f, 0.7f, 1}, 0.8f},
    {1.7f, 0.38f, 0.03f, -0.25f, {0.95f, 0.3f, 0.6f, 1}, {0.3f, 0.2f, 0.5f, 1}, 1.6f},
};

// The backdrop's width over its height.
constexpr float kBackdropAspect = 960.0f / 540.0f;

const Color kVignette{0.02f, 0.01f, 0.05f, 1};

// How much the backdrop's vignette darkens a point (u, v: 0..1 from the top left).
float vignette(float u, float v) {
    // Zero within 0.45 of a centre slightly above the middle, and never above 0.5. The top left
    // corner is 0.75 away, which gives 0.648 * 0.5 = 0.32.
    return smooth(0.45f, 0.95f, len(Vec2{(u - 0.5f) * 1.2f, (v - 0.45f)})) * 0.5f;
}

// A kite's picture spans these kite units around its centre: its sail, and its tail
// hanging and swinging below.
constexpr float kKiteHalfWidth = 0.85f, kKiteTop = 1.1f, kKiteBottom = -2.6f;

// Roof heights of a skyline layer over the backdrop's width.
std::vector<float> skyline(int w, unsigned seed, float lo, float hi, int min_w, int max_w) {
    // The caller's fixed seed makes the same skyline each time. min_w must be at least 1, since a
    // house of width 0 would not move x forward.
    eng::Random rng(seed);
    std::vector<float> roof(static_cast<size_t>(w));
    for (int x = 0; x < w;) {
        int width = rng.range(min_w, max_w);
        float top = rng.range(lo, hi);
        // The second test cuts the last house off at the picture's edge.
        for (int i = 0; i < width && x < w; ++i, ++x) roof[static_cast<size_t>(x)] = top;
    }
    return roof;
}

}  // namespace

Picture background() {
    // The 960 x 540 pixels are computed once. Layers are painted from far to near, each over the
    // one before, so the order of the blocks below decides what hides what.
    static const Picture tex = [] {
        const int w = 960, h = 540;
        const float aspect = static_cast<float>(w) / h;
        const std::vector<float> far_roof = skyline(w, 7, 0.2f, 0.3f, 14, 46);
        const std::vector<float> near_roof = skyline(w, 1947, 0.11f, 0.22f, 22, 70);
        return eng::Texture::make(w, h, [&](float u, float v) {
            const float y = 1 - v;
            const float x = u * aspect;
            // The clamp keeps u = 1 from indexing one past the last roof column.
            const int col = std::clamp(static_cast<int>(u * w), 0, w - 1);
            // Sky: night blue at the top, through violet and rose to saffron at the horizon.
            Color top{0.07f, 0.07f, 0.24f, 1}, violet{0.36f, 0.19f, 0.44f, 1},
                rose{0.85f, 0.38f, 0.42f, 1}, saffron{1.0f, 0.66f, 0.32f, 1};
            // Each divisor is the height of its colour band, so neighbouring bands meet in the
            // same colour: at y = 0.4 both sides are rose. Below 0.2 the ramp goes negative and
            // mix() holds it at saffron.
            Color c = y > 0.62f  ? mix(violet, top, (y - 0.62f) / 0.38f)
                      : y > 0.4f ? mix(rose, violet, (y - 0.4f) / 0.22f)
                                 : mix(saffron, rose, (y - 0.2f) / 0.2f);
            // A few early stars.
            if (y > 0.7f) {
                // Stars sit on a 480 x 270 grid, so each covers two by two pixels; about one cell
                // in 250 passes the test. They fade in with height, from nothing at y = 0.7 to
                // 0.75 at the top.
                float st = hash(static_cast<int>(u * 480), static_cast<int>(v * 270), 3);
                if (st > 0.996f) c = mix(c, Color{1, 1, 0.9f, 1}, (y - 0.7f) * 2.5f);
            }
            // The low sun and its glow.
            const Vec2 sun{1.2f, 0.3f};
            // x is in units of the backdrop's height, like y, so the sun comes out round.
            float sd = len(Vec2{x, y} - sun);
            c = mix(c, Color{1.0f, 0.82f, 0.5f, 1}, (1 - smooth(0.0f, 0.45f, sd)) * 0.55f);
            c = mix(c, Color{1.0f, 0.95f, 0.78f, 1}, 1 - smooth(0.07f, 0.078f, sd));
            // Long evening clouds, lit rose from below.
            for (int band = 0; band < 2; ++band) {
                float by = band == 0 ? 0.5f : 0.7f;
                // Only saves work. The noise shifts a band by at most 0.03 and its half width is
                // 0.07, so nothing is drawn beyond 0.1 anyway.
                if (std::fabs(y - by) > 0.12f) continue;
                // y is scaled about four times as much as x, which stretches the noise into long
                // flat clouds.
                float shape = fbm(x * 2.2f, y * 9.0f + band * 5, 11 + band * 3);
                float in_band = 1 - smooth(0.0f, 0.07f, std::fabs(y - by - (shape - 0.5f) * 0.06f));
                float dens = smooth(0.48f, 0.7f, shape) * in_band;
                Color cloud = mix(Color{0.98f, 0.62f, 0.58f, 1}, Color{0.5f, 0.3f, 0.5f, 1},
                                  (y - by) * 10 + 0.5f);
                c = mix(c, cloud, dens * 0.7f);
            }
            // The kites' lines down to the roofs; the kites themselves are pictures of
            // their own over the backdrop (sky_kites()), which sway about the point
            // where their line ends, hidden under the sail.
            for (const SkyKite& k : kSkyKites) {
                // A straight line through (line_to_x, 0.15) and the kite's centre. For the first
                // kite, halfway up at y = 0.465, it gives 0.5 - 0.28 / 2 = 0.36. A kite must be
                // higher than 0.15, or the line has no length to divide by.
                float line_x = k.line_to_x + (k.x - k.line_to_x) * (y - 0.15f) / (k.y - 0.15f);
                // Multiplying by h turns the sideways distance into pixels, so the line is about
                // one pixel wide. Its foot at 0.15 never shows, because the far city painted later
                // covers everything below 0.28.
                if (y < k.y && y > 0.15f && std::fabs((x - line_x) * h) < 0.55f)
                    c = mix(c, Color{0.25f, 0.18f, 0.3f, 1}, 0.6f);
            }
            // Birds: small dark wings.
            for (int b = 0; b < 6; ++b) {
                Vec2 bc{0.55f + b * 0.09f + std::sin(b * 2.3f) * 0.05f,
                        0.74f + std::cos(b * 1.7f) * 0.05f};
                Vec2 q = Vec2{x, y} - bc;
                // Both wings rise from the body in a shallow V: |q.x| mirrors one slope to the
                // other side.
                float wing = std::fabs(q.y - std::fabs(q.x) * 0.55f + 0.004f);
                if (std::fabs(q.x) < 0.012f && wing < 0.0022f)
                    c = mix(c, Color{0.15f, 0.1f, 0.2f, 1}, 0.8f);
            }
            // The far city, hazy violet, with domes and minarets.
            float far = far_roof[static_cast<size_t>(col)];
            // A peak 0.045 high at u = 0.36 that falls to nothing 0.0375 to either side; the next
            // line adds a lower one at 0.81.
            float dome = std::max(0.0f, 0.045f - std::fabs(u - 0.36f) * 1.2f);
            dome = std::max(dome, std::max(0.0f, 0.035f - std::fabs(u - 0.81f) * 1.1f));
            float minaret =
                (std::fabs(u - 0.4f) < 0.004f || std::fabs(u - 0.77f) < 0.004f) ? 0.08f : 0;
            // 0.3 - 0.02 sets a floor of 0.28 under the far roofs, so no sky shows below it.
            if (y < std::max({far, 0.3f + dome - 0.02f, far + minaret})) {
                c = mix(Color{0.48f, 0.28f, 0.46f, 1}, Color{0.62f, 0.36f, 0.48f, 1},
                        (0.3f - y) * 4);
            }
            // The near city: dark roofs with water tanks, railings and lit windows.
            float near = near_roof[static_cast<size_t>(col)];
            // Tanks and masts repeat every 131 and 211 columns. Being unrelated periods, they
            // don't fall into step across the picture.
            float tank = (col % 131 > 108 && col % 131 < 126) ? 0.03f : 0.0f;
            float mast = (col % 211 == 40) ? 0.07f : 0.0f;
            if (y < std::max(near + tank, near + mast)) {
                Color roof =
                    mix(Color{0.2f, 0.11f, 0.19f, 1}, Color{0.09f, 0.05f, 0.1f, 1}, (near - y) * 5);
                int wx = static_cast<int>(u * 240), wy = static_cast<int>(y * 130);
                // Only even cells in both directions may hold a window, which leaves wall between
                // them, and the top 0.025 of a house stays dark. Seed 9 lights about 28 in 100 of
                // those cells; seed 4 picks the shade separately.
                if (y < near - 0.025f && wx % 2 == 0 && wy % 2 == 0 && hash(wx, wy, 9) > 0.72f)
                    roof = mix(Color{1.0f, 0.72f, 0.38f, 1}, Color{1.0f, 0.9f, 0.6f, 1},
                               hash(wx, wy, 4));
                c = roof;
            }
            // Our own roof's parapet along the bottom: plaster, a lit cap, brick joints.
            if (y < 0.075f) {
                Color wall = mix(Color{0.42f, 0.22f, 0.18f, 1}, Color{0.22f, 0.11f, 0.1f, 1},
                                 (0.075f - y) * 10);
                if (y > 0.062f) wall = Color{0.7f, 0.42f, 0.3f, 1};
                // Odd rows are shifted by half a brick, so the upright joints don't line up from
                // row to row.
                int row = static_cast<int>(y * 80);
                float joint_x = std::fmod(u * 40 + (row % 2) * 0.5f, 1.0f);
                if (y < 0.06f && (std::fmod(y * 80, 1.0f) < 0.08f || joint_x < 0.03f))
                    wall = mix(wall, Color{0.12f, 0.06f, 0.06f, 1}, 0.5f);
                c = wall;
            }
            // A soft vignette keeps the eye in the middle.
            c = mix(c, kVignette, vignette(u, v));
            // Set last, so the backdrop is opaque whatever alpha the mixing left.
            c.a = 1;
            return c;
        });
    }();
    return tex;
}

// Turns each SkyKite into a picture of its own with its place, size, pivot and tilt, in canvas
// units and degrees. Positions scale by the canvas height in both directions, because backdrop x
// is already measured in heights.
const std::vector<BackdropKite>& backdrop_kites() {
    static const std::vector<BackdropKite> kites = [] {
        // Canvas units per backdrop unit: the backdrop is stretched over the canvas.
        const float unit = eng::kCanvasHeight;
        const float per_unit = 1.5f;  // picture pixels per canvas unit
        std::vector<BackdropKite> out;
        for (const SkyKite& k : kSkyKites) {
            const float su = k.size * unit;  // one kite unit on the canvas
            // A picture is 1.7 kite units wide and 1.1 + 2.6 = 3.7 high, the extra room below
            // being for the tail.
            const Vec2 size{2 * kKiteHalfWidth * su, (kKiteTop - kKiteBottom) * su};
            const int w = std::max(8, static_cast<int>(std::ceil(size.x * per_unit)));
            const int h = std::max(8, static_cast<int>(std::ceil(size.y * per_unit)));
            // One and a half picture pixels in kite units, so edges keep the same softness on
            // small and large kites.
            const float px = 1.5f / (su * per_unit);
            // Darkened as the backdrop's vignette darkens the sky around it.
            const float dark = vignette(k.x / kBackdropAspect, 1 - k.y);
            Picture pic = eng::Texture::make(w, h, [&](float u, float v) {
                Vec2 q{(u * 2 - 1) * kKiteHalfWidth, kKiteTop - v * (kKiteTop - kKiteBottom)};
                Color c;
                float cover = kite_at(k, q, px, &c);
                // Darken first and set the alpha after, as mix() blends alpha too and would spoil
                // the coverage.
                c = mix(c, kVignette, dark);
                c.a = cover;
                return c;
            });
            // The pivot is the sail's centre, not the picture's: 2.6 / 3.7 = 0.70 of the way up.
            // The line in background() ends at that point, so a turn about it keeps kite and line
            // together.
            out.push_back({pic,
                           {k.x * unit, k.y * unit},
                           size,
                           {0.5f, -kKiteBottom / (kKiteTop - kKiteBottom)},
                           k.tilt * 180 / kPi});
        }
        return out;
    }();
    return kites;
}

// Builds a new texture on each call, since the colours vary; keep the result rather than asking
// again every frame.
Picture card(Color top, Color bottom) {
    const int w = 320, h = 200;
    return eng::Texture::make(w, h, [=](float u, float v) {
        Color c = mix(top, bottom, v);
        // A sheen across the upper third.
        c = mix(c, Color{1, 1, 1, 1}, (1 - smooth(0.0f, 0.45f, v)) * 0.12f);
        // Soft diagonal stripes, like the paper of a kite.
        float stripe = std::fmod((u * 1.6f + v) * 6, 1.0f);
        c = mix(c, Color{1, 1, 1, 1}, stripe < 0.5f ? 0.03f : 0.0f);
        // A faint kite in the right half.
        Vec2 q{(u - 0.8f) * 1.6f, 0.45f - v};
        float d = std::fabs(q.x) / 0.22f + std::fabs(q.y) / (q.y > 0 ? 0.3f : 0.24f);
        if (d < 1) c = mix(c, Color{1, 1, 1, 1}, 0.1f);
        c.a = 1;
        return c;
    });
}

Picture level_badge() {
    static const Picture tex = eng::Texture::make(256, 256, [](float u, float v) {
        float y = 1 - v;
        Color c = mix(Color{1.0f, 0.62f, 0.3f, 1}, Color{0.3f, 0.2f, 0.55f, 1}, y * 1.1f);
        // Little roofs along the bottom.
        int col = static_cast<int>(u * 16);
        // Sixteen houses, each between 0.12 and 0.2 high.
        float roof = 0.12f + hash(col, 0, 5) * 0.08f;
        if (y < roof) c = Color{0.14f, 0.08f, 0.16f, 1};
        // A small kite in the top corner, its line down to the roofs.
        Vec2 q{u - 0.86f, y - 0.86f};
        float d = std::fabs(q.x) / 0.06f + std::fabs(q.y) / (q.y > 0 ? 0.075f : 0.055f);
        if (d < 1) c = q.x < 0 ? Color{0.95f, 0.25f, 0.3f, 1} : Color{1.0f, 0.85f, 0.3f, 1};
        // The line starts at the kite's bottom corner, 0.86 - 0.055 = 0.805, and drifts left as it
        // falls: at y = 0.205 it is at 0.86 - 0.6 * 0.12 = 0.788.
        float line_x = 0.86f - (0.805f - y) * 0.12f;
        if (y < 0.805f && y > roof && std::fabs(u - line_x) < 0.003f)
            c = mix(c, Color{1, 1, 1, 1}, 0.35f);
        // A dark band in the middle for the number.
        c = mix(c, Color{0.05f, 0.03f, 0.1f, 1},
                (1 - smooth(0.0f, 0.22f, std::fabs(y - 0.48f))) * 0.35f);
        c.a = 1;
        return c;
    });
    return tex;
}

Picture highlight_frame() {
    static const Picture tex = eng::Texture::make(256, 256, [](float u, float v) {
        Vec2 p{u * 2 - 1, 1 - v * 2};
        float d = sd_box(p, {0, 0}, {0.86f, 0.86f}, 0.2f);
        // Turns the filled box into a frame 0.07 thick, centred on the box's edge. The glow
        // outside ends 0.13 from that edge, at 0.86 + 0.13 = 0.99, just inside the picture.
        float ring = std::fabs(d) - 0.035f;
        float core = clamp01(0.5f - ring / 0.02f);
        // The glow fades out before the picture's edge, so no square shows around it.
        float glow = d > 0 ? std::exp(-d * 20) * 0.6f * (1 - smooth(0.05f, 0.13f, d)) : 0.0f;
        Color gold{1.0f, 0.84f, 0.3f, 1};
        float a = std::max(core, glow);
        Color c = mix(gold, Color{1, 0.97f, 0.8f, 1}, core * 0.4f);
        c.a = a;
        return c;
    });
    return tex;
}

Picture shade() {
    // Changes only from top to bottom, so 8 pixels of width are enough. Clear at the top, it
    // reaches 0.75 alpha at the bottom.
    static const Picture tex = eng::Texture::make(8, 128, [](float, float v) {
        return Color{0.02f, 0.01f, 0.06f, smooth(0.0f, 1.0f, v) * 0.75f};
    });
    return tex;
}

// --- icons ---

Picture icon_play() {
    static const Picture t = icon([](Vec2 p) {
        // Taking a constant off a distance grows the shape by that much and rounds its corners;
        // other icons use the same trick.
        return sd_triangle(p, {-0.42f, 0.62f}, {-0.42f, -0.62f}, {0.66f, 0}) - 0.06f;
    });
    return t;
}

Picture icon_bag() {
    static const Picture t = icon([](Vec2 p) {
        float body = sd_box(p, {0, -0.22f}, {0.62f, 0.52f}, 0.12f);
        // The ring is kept only above its centre at y = 0.3, which is also the bag's top edge, so
        // the half ring stands on the bag.
        float handle = std::max(sd_ring(p, {0, 0.3f}, 0.3f, 0.07f), 0.3f - p.y);
        float legs = join(sd_segment(p, {-0.3f, 0.3f}, {-0.3f, 0.2f}, 0.07f),
                          sd_segment(p, {0.3f, 0.3f}, {0.3f, 0.2f}, 0.07f));
        return join(body, join(handle, legs));
    });
    return t;
}

Picture icon_gear() {
    static const Picture t = icon([](Vec2 p) {
        const float step = 2 * kPi / 8;
        float a = std::atan2(p.y, p.x);
        // Picks the nearest of eight teeth and turns the point back by that angle, so one box on
        // the right serves them all. A point at 100 degrees gives k = 2 and is tested at 10
        // degrees.
        float k = std::round(a / step);
        Vec2 q = rotate(p, -k * step);
        float tooth = sd_box(q, {0.68f, 0}, {0.18f, 0.15f}, 0.04f);
        float disc = sd_circle(p, {0, 0}, 0.58f);
        // The hole is cut after disc and teeth are joined, so neither can fill it.
        return cut(join(disc, tooth), sd_circle(p, {0, 0}, 0.24f));
    });
    return t;
}

Picture icon_wheel() {
    static const Picture t = icon([](Vec2 p) {
        Vec2 c{0, -0.08f};
        float d = sd_ring(p, c, 0.74f, 0.08f);
        for (int i = 0; i < 8; ++i) {
            // The offset of half a step leaves the top free of a spoke, where the pointer comes
            // down.
            float a = i * kPi / 4 + kPi / 8;
            d = join(d, sd_segment(p, c, c + Vec2{std::cos(a), std::sin(a)} * 0.7f, 0.045f));
        }
        d = join(d, sd_circle(p, c, 0.16f));
        d = join(d, sd_triangle(p, {-0.16f, 0.96f}, {0.16f, 0.96f}, {0, 0.64f}));
        return d;
    });
    return t;
}

Picture icon_trophy() {
    static const Picture t = icon([](Vec2 p) {
        // A circle cut flat at y = 0.66 makes the bowl. The handles are half rings, kept only
        // outside x = -0.5 and 0.5.
        float cup = std::max(sd_circle(p, {0, 0.3f}, 0.52f), p.y - 0.66f);
        float handles = std::min(std::max(sd_ring(p, {-0.5f, 0.38f}, 0.2f, 0.06f), p.x + 0.5f),
                                 std::max(sd_ring(p, {0.5f, 0.38f}, 0.2f, 0.06f), 0.5f - p.x));
        float stem = sd_box(p, {0, -0.36f}, {0.09f, 0.16f});
        float base = sd_box(p, {0, -0.64f}, {0.38f, 0.1f}, 0.04f);
        return join(join(cup, handles), join(stem, base));
    });
    return t;
}

Picture icon_video() {
    static const Picture t = icon([](Vec2 p) {
        float body = sd_box(p, {-0.14f, 0}, {0.52f, 0.4f}, 0.12f);
        // The lens points at the body; growing it by 0.03 closes the gap of 0.02 between its tip
        // and the body's right edge.
        float lens = sd_triangle(p, {0.4f, 0}, {0.84f, 0.34f}, {0.84f, -0.34f}) - 0.03f;
        float mark = sd_triangle(p, {-0.3f, 0.2f}, {-0.3f, -0.2f}, {0.06f, 0});
        return join(cut(body, mark), lens);
    });
    return t;
}

Picture icon_back() {
    static const Picture t = icon([](Vec2 p) {
        float shaft = sd_box(p, {0.16f, 0}, {0.5f, 0.13f}, 0.06f);
        float head = sd_triangle(p, {-0.76f, 0}, {-0.18f, 0.56f}, {-0.18f, -0.56f}) - 0.04f;
        return join(shaft, head);
    });
    return t;
}

Picture icon_lock() {
    static const Picture t = icon([](Vec2 p) {
        // Only the upper half of the ring is kept. The legs carry it down to y = 0, into the body,
        // whose top is at 0.04.
        float shackle = std::max(sd_ring(p, {0, 0.22f}, 0.34f, 0.1f), 0.22f - p.y);
        float legs = join(sd_segment(p, {-0.34f, 0.22f}, {-0.34f, 0.0f}, 0.1f),
                          sd_segment(p, {0.34f, 0.22f}, {0.34f, 0.0f}, 0.1f));
        float body = sd_box(p, {0, -0.4f}, {0.56f, 0.44f}, 0.12f);
        float hole = join(sd_circle(p, {0, -0.32f}, 0.1f), sd_box(p, {0, -0.5f}, {0.045f, 0.15f}));
        return join(join(shackle, legs), cut(body, hole));
    });
    return t;
}

Picture icon_star() {
    static const Picture t = icon([](Vec2 p) {
        return sd_star5(p - Vec2{0, -0.06f}, 0.92f, 0.45f) - 0.03f;
    });
    return t;
}

Picture icon_globe() {
    static const Picture t = icon([](Vec2 p) {
        float rim = sd_ring(p, {0, 0}, 0.8f, 0.07f);
        float inside = sd_circle(p, {0, 0}, 0.8f);
        // Dividing x by 0.42 squeezes a circle into an ellipse; multiplying the result by 0.42
        // brings it back near true distance, so the edge stays soft.
        float meridian = (std::fabs(len(Vec2{p.x / 0.42f, p.y}) - 0.8f) - 0.1f) * 0.42f;
        float axis = sd_box(p, {0, 0}, {0.05f, 0.8f});
        float lat =
            std::min({sd_box(p, {0, 0}, {0.8f, 0.05f}), sd_box(p, {0, 0.42f}, {0.8f, 0.045f}),
                      sd_box(p, {0, -0.42f}, {0.8f, 0.045f})});
        // max() with the disc trims the axis and the latitude bars at the globe's edge; the rim is
        // joined afterwards and stays whole.
        return join(rim, std::max(join(join(meridian, axis), lat), inside));
    });
    return t;
}

Picture icon_key() {
    static const Picture t = icon([](Vec2 p) {
        float bow = sd_ring(p, {-0.42f, 0}, 0.3f, 0.11f);
        float shaft = sd_box(p, {0.24f, 0}, {0.46f, 0.09f});
        float teeth = join(sd_box(p, {0.58f, -0.17f}, {0.07f, 0.14f}),
                           sd_box(p, {0.36f, -0.14f}, {0.06f, 0.11f}));
        return join(bow, join(shaft, teeth));
    });
    return t;
}

Picture icon_friends() {
    static const Picture t = icon([](Vec2 p) {
        auto person = [&](Vec2 at, float s) {
            float head = sd_circle(p, at + Vec2{0, 0.34f * s}, 0.24f * s);
            float body =
                std::max(sd_circle(p, at + Vec2{0, -0.5f * s}, 0.5f * s), at.y - 0.5f * s - p.y);
            return join(head, body);
        };
        float back = person({0.3f, 0.12f}, 0.85f);
        float front = person({-0.2f, -0.06f}, 1.0f);
        // A gap around the front figure keeps the two apart.
        return join(cut(back, front - 0.08f), front);
    });
    return t;
}

Picture icon_bolt() {
    static const Picture t = icon([](Vec2 p) {
        float a = sd_triangle(p, {0.28f, 0.95f}, {-0.5f, -0.08f}, {0.1f, -0.08f});
        // The first triangle turned by half a turn; the two overlap around the middle to form the
        // zigzag.
        float b = sd_triangle(p, {-0.1f, 0.08f}, {0.5f, 0.08f}, {-0.28f, -0.95f});
        return join(a, b) - 0.02f;
    });
    return t;
}

Picture icon_flag() {
    static const Picture t = icon([](Vec2 p) {
        float pole = sd_box(p, {-0.5f, 0}, {0.055f, 0.86f}, 0.03f);
        // The wave is zero at x = -0.45, where the cloth meets the pole, so the hoist edge stays
        // in place.
        float wave = 0.08f * std::sin((p.x + 0.45f) * 5.0f);
        float cloth = sd_box(Vec2{p.x, p.y - wave}, {0.02f, 0.48f}, {0.46f, 0.3f}, 0.04f);
        float base = sd_box(p, {-0.5f, -0.86f}, {0.28f, 0.08f}, 0.04f);
        return join(join(pole, cloth), base);
    });
    return t;
}

Picture icon_computer() {
    static const Picture t = icon([](Vec2 p) {
        float frame = cut(sd_box(p, {0, 0.18f}, {0.8f, 0.54f}, 0.1f),
                          sd_box(p, {0, 0.18f}, {0.66f, 0.4f}, 0.04f));
        Vec2 q = p - Vec2{0, 0.18f};
        float kite = std::fabs(q.x) / 0.2f + std::fabs(q.y) / (q.y > 0 ? 0.28f : 0.22f) - 1;
        float stand = sd_box(p, {0, -0.5f}, {0.09f, 0.16f});
        float base = sd_box(p, {0, -0.7f}, {0.38f, 0.07f}, 0.03f);
        // The diamond's value rises by up to 5 per unit across its width of 0.2, so 0.2 scales it
        // back to about a distance for icon()'s soft edge.
        return join(join(frame, kite * 0.2f), join(stand, base));
    });
    return t;
}

Picture icon_kite() {
    static const Picture t = icon([](Vec2 p) {
        Vec2 q = p - Vec2{0, 0.22f};
        float sail =
            (std::fabs(q.x) / 0.56f + std::fabs(q.y) / (q.y > 0 ? 0.68f : 0.52f) - 1) * 0.4f;
        // Starts farther out than any edge that matters, so the first bow always replaces it where
        // it shows.
        float tail = 1;
        for (int i = 1; i <= 3; ++i) {
            Vec2 c{std::sin(i * 1.4f) * 0.1f, -0.3f - i * 0.2f};
            tail = std::min(tail, sd_circle(Vec2{(p.x - c.x) * 1.6f, p.y - c.y}, {0, 0}, 0.07f));
        }
        float line = sd_segment(p, {0, -0.3f}, {0.05f, -0.95f}, 0.018f);
        return join(sail, join(tail, line));
    });
    return t;
}

Picture icon_exit() {
    static const Picture t = icon([](Vec2 p) {
        float door =
            cut(sd_box(p, {-0.3f, 0}, {0.44f, 0.8f}, 0.06f), sd_box(p, {-0.3f, 0}, {0.3f, 0.66f}));
        float gap = sd_box(p, {0.14f, 0}, {0.1f, 0.3f});
        float shaft = sd_box(p, {0.22f, 0}, {0.4f, 0.1f});
        float head = sd_triangle(p, {0.92f, 0}, {0.52f, 0.4f}, {0.52f, -0.4f});
        // The gap bites into the door's right post around the arrow. The arrow is joined after the
        // cut, so it isn't cut itself.
        return join(cut(door, gap), join(shaft, head));
    });
    return t;
}

Picture icon_wifi_off() {
    static const Picture t = icon([](Vec2 p) {
        Vec2 c{0, -0.55f};
        float d = sd_circle(p, c, 0.12f);
        for (float r : {0.45f, 0.8f, 1.15f}) {
            float arc = sd_ring(p, c, r, 0.075f);
            // The angle from straight up, as x is passed before y. Arcs reach 0.75 radians to
            // either side, and multiplying by r turns the excess angle into a length that can be
            // compared with the ring's distance.
            float ang = std::fabs(std::atan2(p.x - c.x, p.y - c.y));
            d = join(d, std::max(arc, (ang - 0.75f) * r));
        }
        float slash = sd_segment(p, {-0.7f, 0.7f}, {0.7f, -0.7f}, 0.08f);
        // Cuts a strip 0.08 wider on each side than the slash, then draws the slash in it, so a
        // clear gap separates it from the arcs.
        return join(cut(d, slash - 0.08f), slash);
    });
    return t;
}

}  // namespace home_art
