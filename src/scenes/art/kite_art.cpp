/*
 * Builds the flat meshes of a kite: the sail with its painted pattern and bamboo spars, several
 * styles of tail, and a small tassel. A design taken from kite_designs() goes to make_kite_sail(),
 * which paints the pattern and then the spars into one new mesh. Shapes start as outlines or
 * strips, get a depth from their layer number and are appended to the mesh being built. Tails and
 * tassels use the same paint helpers but need no design. Nothing is kept between calls except the
 * constant design tables, so the builders can be called in any order.
 */
#include "scenes/art/kite_art.h"

#include <cmath>
#include <vector>

#include "platform/render/mesh_builder.h"
#include "scenes/art/mesh_tools.h"

namespace art {

namespace {

using P = KiteDesign::Pattern;

// Corners of the sail, with y pointing up. kCentre is where the two diagonals cross, at waist
// height, which need not be halfway between top and bottom. Patterns scale and place their shapes
// around it.
const eng::Vec2 kTop{0, kKiteTop}, kRight{kKiteHalfWidth, kKiteWaist}, kBottom{0, kKiteBottom},
    kLeft{-kKiteHalfWidth, kKiteWaist}, kCentre{0, kKiteWaist};
const eng::Color kWhite{1, 1, 1, 1};

// Point at fraction t of the way from a to b, so 0.5 is the true middle and 0.3 lies nearer a.
// Swapping the ends therefore moves the point unless t is 0.5. t is not clamped.
eng::Vec2 mid(eng::Vec2 a, eng::Vec2 b, float t) {
    return a + (b - a) * t;
}

// Paint layers lift toward the viewer (-z) so that the painter's sort keeps them in order.
float layer(int n) {
    // Layer 3 lies at z = -0.006 and layer 4 at -0.008. Patterns use layers 0 to 3 and the spars
    // use 4, so a pattern that needs a deeper stack must move the spars up as well.
    return -0.002f * n;
}

// The sail's outline scaled about kCentre and then moved so that its centre lands on `at`. The
// defaults give the whole sail; a scale of 0.5 puts each corner halfway between the centre and the
// sail's own corner.
std::vector<eng::Vec2> diamond(float scale = 1, eng::Vec2 at = kCentre) {
    auto p = [&](eng::Vec2 v) { return at + (v - kCentre) * scale; };
    return {p(kTop), p(kRight), p(kBottom), p(kLeft)};
}

// Half-width of the sail at height y.
float half_width(float y) {
    // Each branch is a straight line from zero at a tip to the full half-width at the waist, and
    // both agree there. Heights beyond the tips give negative widths, so y must stay between
    // kKiteBottom and kKiteTop.
    if (y >= kKiteWaist) return kKiteHalfWidth * (kKiteTop - y) / (kKiteTop - kKiteWaist);
    return kKiteHalfWidth * (y - kKiteBottom) / (kKiteWaist - kKiteBottom);
}

// The part of the sail between heights y0 < y1.
std::vector<eng::Vec2> band(float y0, float y1) {
    std::vector<float> ys{y0};
    // The sail's edge bends at the waist, so a band that spans it needs an extra point on each
    // side: six points instead of four. Without them the outline would cut straight past the side
    // corners.
    if (y0 < kKiteWaist && kKiteWaist < y1) ys.push_back(kKiteWaist);
    ys.push_back(y1);
    std::vector<eng::Vec2> out;
    for (float y : ys) out.push_back({half_width(y), y});
    // Walking the heights back down the left side closes the outline. A band that ends at a tip
    // has zero width there, so that point appears twice.
    for (auto it = ys.rbegin(); it != ys.rend(); ++it) out.push_back({-half_width(*it), *it});
    return out;
}

void paint(eng::Mesh& m, const std::vector<eng::Vec2>& outline, eng::Color c, int n) {
    append(m, *flat(outline, c, layer(n)), kWhite);
}

void paint_strip(eng::Mesh& m, eng::Vec2 a, eng::Vec2 b, float w, eng::Color c, int n) {
    append(m, *strip(a, b, w, c, layer(n)), kWhite);
}

void paint_disc(eng::Mesh& m, eng::Vec2 at, float r, eng::Color c, int n, int segments = 10) {
    paint(m, ellipse(at, r, r, segments), c, n);
}

// The painted sail, pattern by pattern.
void paint_pattern(eng::Mesh& m, const KiteDesign& d) {
    // Patterns either split the sail into pieces that tile it on layer 0, or lay a whole diamond
    // there and stack shapes above. There is no default: a new pattern without a case would give
    // bare spars. Stripes, Moon, Quarters, Chevron and Checker do not read the motif colour.
    switch (d.pattern) {
        case P::Halves:
            paint(m, {kTop, kBottom, kLeft}, d.main, 0);
            paint(m, {kTop, kRight, kBottom}, d.second, 0);
            paint_disc(m, kCentre, 0.08f, d.motif, 1);
            break;
        case P::Diagonal:
            paint(m, {kTop, kRight, kLeft}, d.main, 0);
            paint(m, {kLeft, kRight, kBottom}, d.second, 0);
            paint_disc(m, kCentre, 0.08f, d.motif, 1);
            break;
        case P::Stripes:
            paint(m, diamond(), d.main, 0);
            for (float t : {0.3f, 0.62f})
                paint_strip(m, mid(kLeft, kTop, t), mid(kBottom, kRight, t), 0.09f, d.second, 1);
            break;
        case P::Eye:
            paint(m, diamond(), d.main, 0);
            paint(m, ellipse(kCentre, 0.22f, 0.12f, 14), d.second, 1);
            paint_disc(m, kCentre, 0.085f, d.motif, 2);
            paint_disc(m, kCentre + eng::Vec2{0.03f, 0.03f}, 0.025f, kWhite, 3, 8);
            break;
        case P::Moon:
            paint(m, diamond(), d.main, 0);
            paint_disc(m, {0, 0.22f}, 0.15f, d.second, 1, 14);
            // Cuts the disc below into a crescent by covering its right side with the sail's own
            // colour. The cover reaches past the moon's edge, which does not show because the sail
            // there is d.main too.
            paint_disc(m, {0.065f, 0.25f}, 0.125f, d.main, 2, 14);
            paint_disc(m, {0, -0.17f}, 0.04f, d.second, 1, 8);
            break;
        case P::Quarters:
            paint(m, {kTop, kCentre, kLeft}, d.main, 0);
            paint(m, {kTop, kRight, kCentre}, d.second, 0);
            paint(m, {kCentre, kRight, kBottom}, d.main, 0);
            paint(m, {kLeft, kCentre, kBottom}, d.second, 0);
            break;
        case P::Border:
            // The rim colour fills the whole sail first; the main colour, at 0.68 scale above it,
            // leaves the outer part showing as a border.
            paint(m, diamond(), d.second, 0);
            paint(m, diamond(0.68f), d.main, 1);
            paint(m, diamond(0.22f), d.motif, 2);
            break;
        case P::TopCap:
            paint(m, diamond(), d.main, 0);
            paint(m, {kTop, mid(kTop, kRight, 0.48f), mid(kTop, kLeft, 0.48f)}, d.second, 1);
            paint(m, {mid(kBottom, kLeft, 0.3f), mid(kBottom, kRight, 0.3f), kBottom}, d.motif, 1);
            break;
        case P::Cross:
            paint(m, diamond(), d.main, 0);
            // Joins the middles of opposite edges, and the next strip does the same for the other
            // pair. Both have one colour, so they can share a layer where they cross.
            paint_strip(m, mid(kLeft, kTop, 0.5f), mid(kBottom, kRight, 0.5f), 0.12f, d.second, 1);
            paint_strip(m, mid(kTop, kRight, 0.5f), mid(kLeft, kBottom, 0.5f), 0.12f, d.second, 1);
            paint_disc(m, kCentre, 0.07f, d.motif, 2);
            break;
        case P::Dots:
            paint(m, diamond(), d.main, 0);
            for (float x : {-0.2f, 0.0f, 0.2f}) paint_disc(m, {x, kKiteWaist}, 0.065f, d.second, 1);
            paint_disc(m, {0, 0.3f}, 0.05f, d.motif, 1, 10);
            break;
        case P::Chevron:
            paint(m, diamond(), d.main, 0);
            for (float dy : {0.0f, -0.2f}) {
                // Each chevron is two strips meeting at this tip, 0.05 below the waist. The second
                // pass moves tip and arms down together by 0.2, keeping the shape.
                eng::Vec2 tip{0, kKiteWaist + dy - 0.05f};
                paint_strip(m, mid(kLeft, kTop, 0.45f) + eng::Vec2{0, dy}, tip, 0.08f, d.second, 1);
                paint_strip(m, tip, mid(kRight, kTop, 0.45f) + eng::Vec2{0, dy}, 0.08f, d.second,
                            1);
            }
            break;
        case P::Centre:
            paint(m, diamond(), d.main, 0);
            paint(m, diamond(0.5f), d.second, 1);
            paint(m, diamond(0.22f), d.motif, 2);
            break;
        case P::Bands: {
            const float h = kKiteTop - kKiteBottom;
            // Cuts at 36% and 64% of the sail's height. Neighbouring bands must use the same cut,
            // since no diamond lies beneath to fill a gap.
            const float a = kKiteBottom + h * 0.36f, b = kKiteBottom + h * 0.64f;
            paint(m, band(b, kKiteTop), d.main, 0);
            paint(m, band(a, b), d.second, 0);
            paint(m, band(kKiteBottom, a), d.motif, 0);
            break;
        }
        case P::Sun:
            paint(m, diamond(), d.main, 0);
            for (int i = 0; i < 8; ++i) {
                float ang = i * eng::kPi / 4;
                eng::Vec2 dir{std::cos(ang), std::sin(ang)};
                // Half the ray's base, at right angles to its direction: for i = 2 the ray points
                // straight up and side is (-0.035, 0). The base corners lie about 0.087 from the
                // centre, so the disc of radius 0.1 in the same colour hides them.
                eng::Vec2 side{-dir.y * 0.035f, dir.x * 0.035f};
                paint(m,
                      {kCentre + dir * 0.08f + side, kCentre + dir * 0.22f,
                       kCentre + dir * 0.08f - side},
                      d.second, 1);
            }
            paint_disc(m, kCentre, 0.1f, d.second, 1, 12);
            paint_disc(m, kCentre, 0.05f, d.motif, 2, 10);
            break;
        case P::Checker:
            paint(m, diamond(), d.main, 0);
            // Four small diamonds, each centred halfway along an arm of the sail. With scale 0.28
            // the upper one reaches 0.5 + 0.28 = 0.78 of the way to the top.
            for (eng::Vec2 c : {mid(kCentre, kTop, 0.5f), mid(kCentre, kRight, 0.5f),
                                mid(kCentre, kBottom, 0.5f), mid(kCentre, kLeft, 0.5f)})
                paint(m, diamond(0.28f, c), d.second, 1);
            break;
    }
}

KiteDesign design(P p, eng::Color main, eng::Color second, eng::Color motif) {
    return {p, main, second, motif};
}

eng::Color rgb(int r, int g, int b) {
    return eng::Color::rgb8(r, g, b);
}

}  // namespace

// Set 1 gives the first table and any other number the second. The tables are built on first use
// and live until the program ends, so the reference stays valid. Position in a table is what
// identifies a design to a caller that indexes it, so reordering rows changes which kite an index
// gives.
const std::array<KiteDesign, kKiteDesigns>& kite_designs(int set) {
    // Set 1: the bright saffrons, pinks and reds of the first country's kites.
    static const std::array<KiteDesign, kKiteDesigns> first = {
        design(P::Halves, rgb(220, 30, 50), rgb(255, 200, 25), rgb(25, 35, 110)),
        design(P::Eye, rgb(240, 90, 160), rgb(255, 255, 255), rgb(20, 20, 20)),
        design(P::Moon, rgb(25, 60, 170), rgb(255, 215, 40), rgb(255, 255, 255)),
        design(P::Diagonal, rgb(255, 140, 20), rgb(30, 150, 70), rgb(255, 255, 255)),
        design(P::Stripes, rgb(250, 250, 245), rgb(215, 25, 40), rgb(0, 0, 0)),
        design(P::Quarters, rgb(200, 30, 150), rgb(255, 220, 40), rgb(0, 0, 0)),
        design(P::Border, rgb(255, 225, 40), rgb(210, 30, 40), rgb(210, 30, 40)),
        design(P::TopCap, rgb(80, 180, 240), rgb(255, 255, 255), rgb(220, 40, 50)),
        design(P::Cross, rgb(255, 120, 30), rgb(110, 40, 160), rgb(255, 230, 90)),
        design(P::Sun, rgb(200, 20, 30), rgb(255, 195, 30), rgb(255, 90, 20)),
        design(P::Dots, rgb(30, 30, 35), rgb(250, 250, 250), rgb(230, 40, 60)),
        design(P::Chevron, rgb(40, 160, 60), rgb(255, 230, 50), rgb(0, 0, 0)),
        design(P::Centre, rgb(120, 40, 170), rgb(250, 120, 190), rgb(255, 255, 255)),
        design(P::Bands, rgb(245, 100, 170), rgb(255, 255, 255), rgb(40, 110, 210)),
        design(P::Checker, rgb(30, 190, 190), rgb(255, 130, 30), rgb(0, 0, 0)),
    };
    // Set 2: the greens, whites, maroons and teals of the second country's kites.
    static const std::array<KiteDesign, kKiteDesigns> second = {
        design(P::Moon, rgb(20, 110, 50), rgb(255, 255, 255), rgb(255, 255, 255)),
        design(P::Halves, rgb(250, 250, 245), rgb(25, 120, 55), rgb(140, 20, 40)),
        design(P::Eye, rgb(130, 20, 40), rgb(250, 235, 200), rgb(20, 60, 30)),
        design(P::Border, rgb(20, 40, 110), rgb(160, 220, 40), rgb(255, 255, 255)),
        design(P::Diagonal, rgb(20, 140, 140), rgb(250, 250, 245), rgb(130, 20, 40)),
        design(P::Sun, rgb(15, 85, 40), rgb(235, 190, 40), rgb(250, 250, 245)),
        design(P::Stripes, rgb(95, 40, 140), rgb(250, 235, 200), rgb(0, 0, 0)),
        design(P::Quarters, rgb(25, 25, 30), rgb(150, 215, 40), rgb(0, 0, 0)),
        design(P::TopCap, rgb(150, 210, 50), rgb(15, 85, 40), rgb(250, 250, 245)),
        design(P::Chevron, rgb(125, 20, 40), rgb(235, 190, 40), rgb(0, 0, 0)),
        design(P::Cross, rgb(250, 250, 245), rgb(20, 40, 110), rgb(130, 20, 40)),
        design(P::Dots, rgb(20, 140, 140), rgb(255, 220, 60), rgb(250, 250, 245)),
        design(P::Centre, rgb(25, 120, 55), rgb(250, 250, 245), rgb(130, 20, 40)),
        design(P::Checker, rgb(20, 40, 110), rgb(250, 250, 245), rgb(0, 0, 0)),
        design(P::Bands, rgb(130, 20, 40), rgb(250, 250, 245), rgb(20, 140, 140)),
    };
    return set == 1 ? first : second;
}

std::shared_ptr<eng::Mesh> make_kite_sail(const KiteDesign& d) {
    auto m = std::make_shared<eng::Mesh>();
    paint_pattern(*m, d);
    // Spine and bowed cross spar of thin bamboo, in front of every paint layer.
    const eng::Color bamboo{0.45f, 0.3f, 0.15f, 1};
    paint_strip(*m, kTop, kBottom, 0.025f, bamboo, 4);
    eng::Vec2 prev = kLeft;
    for (int i = 1; i <= 4; ++i) {
        float t = i / 4.0f;
        float x = -kKiteHalfWidth + 2 * kKiteHalfWidth * t;
        // A parabola that is zero at both ends, so the spar meets the side corners, and highest at
        // the spine. Its four segments rise to 0.09, 0.12, 0.09 and back to 0.
        float bow = 0.12f * (1 - (2 * t - 1) * (2 * t - 1));
        eng::Vec2 p{x, kKiteWaist + bow};
        paint_strip(*m, prev, p, 0.022f, bamboo, 4);
        prev = p;
    }
    return m;
}

// Builds a new mesh on each call. The tails start 0.13 above their origin and hang below it; an
// unknown style falls through to the small triangle of style 0.
std::shared_ptr<eng::Mesh> make_kite_tail(int style) {
    auto m = std::make_shared<eng::Mesh>();
    const float top = 0.13f;
    switch (style) {
        default:
        case 0:  // the small triangle of a fighter kite
            paint(*m, {{0, top}, {0.14f, -0.12f}, {-0.14f, -0.12f}}, rgb(255, 255, 255), 0);
            break;
        case 1:  // two triangles one under the other
            paint(*m, {{0, top}, {0.13f, -0.06f}, {-0.13f, -0.06f}}, rgb(255, 210, 40), 0);
            paint(*m, {{0, -0.02f}, {0.11f, -0.22f}, {-0.11f, -0.22f}}, rgb(230, 40, 50), 0);
            break;
        case 2: {  // a long ribbon that zigzags down
            eng::Vec2 prev{0, top};
            for (int i = 1; i <= 5; ++i) {
                // Odd steps go right and even steps left while each drops 0.13, so the fifth point
                // ends at y = 0.13 - 0.65 = -0.52.
                eng::Vec2 p{(i % 2 ? 0.06f : -0.06f), top - 0.13f * i};
                paint_strip(*m, prev, p, 0.045f, rgb(40, 170, 230), 0);
                prev = p;
            }
            break;
        }
        case 3:  // twin streamers
            for (float side : {-1.0f, 1.0f}) {
                eng::Vec2 prev{0, top};
                for (int i = 1; i <= 4; ++i) {
                    // Each streamer moves outward by 0.05 and down by 0.14 per step, ending 0.2 to
                    // its side at y = -0.43.
                    eng::Vec2 p{side * 0.05f * i, top - 0.14f * i};
                    paint_strip(*m, prev, p, 0.03f, side < 0 ? rgb(250, 120, 30) : rgb(40, 150, 70),
                                0);
                    prev = p;
                }
            }
            break;
        case 4:  // a tassel of thin strings under a knot
            // Sits one layer above the strings. At its height the outer strings are only about
            // 0.02 from the middle, so the 0.04 radius covers them where they gather.
            paint_disc(*m, {0, 0.02f}, 0.04f, rgb(200, 30, 120), 1, 8);
            for (float x : {-0.08f, -0.03f, 0.03f, 0.08f})
                paint_strip(*m, {0, top}, {x, -0.32f}, 0.02f, rgb(240, 60, 150), 0);
            break;
    }
    return m;
}

// Unlike the tails, this starts at its own origin: the knot is centred there and three strings fan
// out to 0.22 below, all in the one colour given.
std::shared_ptr<eng::Mesh> make_kite_tassel(eng::Color c) {
    auto m = std::make_shared<eng::Mesh>();
    paint_disc(*m, {0, 0}, 0.035f, c, 1, 8);
    for (float x : {-0.03f, 0.0f, 0.03f}) paint_strip(*m, {0, 0}, {x, -0.22f}, 0.018f, c, 0);
    return m;
}

}  // namespace art
