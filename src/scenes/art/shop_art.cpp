/*
 * Turns meshes and formulas into small textures on the CPU. A mesh is projected and depth-tested
 * into a float buffer, item pictures then get a shadow in that buffer, and the buffer is finally
 * copied into a texture. The buttons and icons are computed texel by texel instead: signed
 * distances are joined with min, cut with max and turned into alpha by cover. Apart from
 * render_mesh, which draws anew on each call, the public functions keep their pictures in
 * function-level statics, so the first call pays for the drawing and later calls share the result.
 */
#include "scenes/art/shop_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <utility>

#include "scenes/art/kite_art.h"
#include "scenes/art/mesh_tools.h"
#include "scenes/art/reel_art.h"

namespace shop_art {

namespace {

// Samples per pixel along each axis: edges come out smooth at card size.
constexpr int kSupersample = 2;
// Edge length of an item picture.
constexpr int kItemSize = 192;
// The share of the picture the item fills.
constexpr float kFill = 0.86f;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Coverage of a shape at signed distance d (negative inside), antialiased over `soft`.
float cover(float d, float soft) {
    // The outline itself gets 0.5, and the ramp runs soft / 2 to each side: with soft = 1.2, d =
    // -0.6 gives 1 and d = 0.6 gives 0. soft must be above zero.
    return clamp01(0.5f - d / soft);
}

// Signed distance to a rounded rectangle centred at (cx, cy), half extents (hx, hy).
float rounded_box(float x, float y, float cx, float cy, float hx, float hy, float r) {
    // The box is shrunk by r here and the distance reduced by r at the end, so the rounding stays
    // inside the half extents. r must not exceed hx or hy.
    float dx = std::fabs(x - cx) - (hx - r), dy = std::fabs(y - cy) - (hy - r);
    float ox = std::max(dx, 0.0f), oy = std::max(dy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(dx, dy), 0.0f) - r;
}

// Signed distance to a round-ended stroke of half width w from a to b. The two ends must differ,
// because the squared length is the divisor for t.
float segment(float x, float y, float ax, float ay, float bx, float by, float w) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - w;
}

// Clamping t lets callers pass a raw falloff without overshooting either colour. Alpha is blended
// as well, which matters to callers that mix into a translucent colour.
eng::Color mix(eng::Color a, eng::Color b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// "Over" compositing of straight-alpha colours.
eng::Color over(eng::Color top, eng::Color under) {
    float a = top.a + under.a * (1 - top.a);
    // Two fully transparent colours would otherwise divide by zero below.
    if (a <= 0) return {0, 0, 0, 0};
    // Each colour is weighted by the alpha it contributes, then divided by the total to be
    // straight alpha again. Top alpha 0.5 over alpha 0.4 gives a = 0.7, with weights 0.5 and 0.2.
    auto ch = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), a};
}

// Straight-alpha RGBA floats, row by row from the top.
using Pixels = std::vector<float>;

// Draws the mesh at `size` pixels square, several samples per pixel.
Pixels rasterise(const eng::Mesh& mesh, eng::Quat view, int size, bool lit) {
    const int n = size * kSupersample;
    std::vector<eng::Vec3> p(mesh.positions.size());
    float lo_x = std::numeric_limits<float>::max(), lo_y = lo_x;
    float hi_x = std::numeric_limits<float>::lowest(), hi_y = hi_x;
    for (size_t i = 0; i < p.size(); ++i) {
        p[i] = view * mesh.positions[i];
        lo_x = std::min(lo_x, p[i].x), hi_x = std::max(hi_x, p[i].x);
        lo_y = std::min(lo_y, p[i].y), hi_y = std::max(hi_y, p[i].y);
    }
    // The larger side sets one scale for both axes, so proportions are kept; the 1e-6 floor avoids
    // dividing by zero for a mesh without width or height. At size 192, n is 384 and the item
    // spans 0.86 * 384 = 330 samples, or 165 pixels, leaving about 13 pixels free at each end.
    const float extent = std::max({hi_x - lo_x, hi_y - lo_y, 1e-6f});
    const float k = kFill * static_cast<float>(n) / extent;
    const float cx = (lo_x + hi_x) / 2, cy = (lo_y + hi_y) / 2;
    auto screen = [&](eng::Vec3 v) {
        // y is flipped here, since mesh y points up while rows count downward.
        return eng::Vec2{(v.x - cx) * k + n / 2.0f, n / 2.0f - (v.y - cy) * k};
    };

    // Per sample: depth (nearest wins; +inf where nothing was drawn) and colour.
    std::vector<float> depth(static_cast<size_t>(n) * n, std::numeric_limits<float>::infinity());
    std::vector<float> rgb(static_cast<size_t>(n) * n * 3, 0.0f);
    const eng::Vec3 light = eng::Vec3{-0.45f, 0.6f, -0.65f}.normalized();
    const eng::Color white{1, 1, 1, 1};

    for (size_t t = 0; t < mesh.triangle_count(); ++t) {
        const uint32_t ia = mesh.indices[t * 3], ib = mesh.indices[t * 3 + 1],
                       ic = mesh.indices[t * 3 + 2];
        const eng::Vec2 a = screen(p[ia]), b = screen(p[ib]), c = screen(p[ic]);
        // Twice the signed area; its sign depends on the winding. Dividing the weights by it makes
        // them positive inside for either winding, so triangles are drawn from both sides.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // A triangle seen edge-on covers nothing, and 1 / area would blow up.
        if (std::fabs(area) < 1e-9f) continue;
        float shade = 1;
        if (lit) {
            eng::Vec3 nrm = view * mesh.face_normal(t);
            if (nrm.z > 0) nrm = -nrm;  // both sides show; light the one facing us
            // The light's z is negative, toward the viewer, as are the normals after the flip
            // above. Shade runs from 0.45 for faces turned away from the light to 1 for faces
            // turned straight at it.
            shade = 0.45f + 0.55f * std::max(0.0f, eng::dot(nrm, light));
        }
        const bool coloured = !mesh.colors.empty();
        const eng::Color ca = coloured ? mesh.colors[ia] : white,
                         cb = coloured ? mesh.colors[ib] : white,
                         cc = coloured ? mesh.colors[ic] : white;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        // Each barycentric weight is linear along a row, so the row's covered span is
        // solved for directly and only covered samples are visited.
        const float inv = 1 / area;
        const float ax0 = (b.y - c.y) * inv;  // how w0 changes one sample to the right
        const float ax1 = (c.y - a.y) * inv;  // how w1 does
        // The three weights sum to 1, so their changes per sample sum to 0.
        const float ax2 = -ax0 - ax1;
        const float za = p[ia].z, zb = p[ib].z, zc = p[ic].z;
        for (int y = y0; y <= y1; ++y) {
            // Samples are taken at cell centres, hence the half; sx belongs to the first column,
            // x0, and i counts from there.
            const float py = y + 0.5f, sx = x0 + 0.5f;
            const float w0s = ((b.x - sx) * (c.y - py) - (b.y - py) * (c.x - sx)) * inv;
            const float w1s = ((c.x - sx) * (a.y - py) - (c.y - py) * (a.x - sx)) * inv;
            // Samples x0 + i with w(i) = ws + ax * i >= 0 for all three weights.
            float lo = 0, hi = static_cast<float>(x1 - x0);
            bool empty = false;
            for (auto [ws, ax] : {std::pair{w0s, ax0}, {w1s, ax1}, {1 - w0s - w1s, ax2}}) {
                // A weight that hardly changes along the row is inside or outside for the whole of
                // it, and dividing by its slope would be meaningless.
                if (std::fabs(ax) < 1e-12f) {
                    empty = empty || ws < 0;
                } else if (ax > 0) {
                    // A rising weight bounds the span from the left, a falling one from the right:
                    // ws = -3 with ax = 0.5 needs i >= 6, while ws = 2 with ax = -0.5 needs i <=
                    // 4.
                    lo = std::max(lo, -ws / ax);
                } else {
                    hi = std::min(hi, -ws / ax);
                }
            }
            if (empty || lo > hi) continue;
            float* drow = &depth[static_cast<size_t>(y) * n];
            float* crow = &rgb[static_cast<size_t>(y) * n * 3];
            // Rounding inward keeps whole samples inside the span; a span from 2.3 to 2.8 holds
            // none, and the loop does not run.
            for (int i = static_cast<int>(std::ceil(lo)); i <= static_cast<int>(std::floor(hi));
                 ++i) {
                const float w0 = w0s + ax0 * i, w1 = w1s + ax1 * i, w2 = 1 - w0 - w1;
                const float z = w0 * za + w1 * zb + w2 * zc;
                const int x = x0 + i;
                // The view runs along +z, so smaller z is nearer. On equal depth the triangle
                // drawn first stays, which makes the order of the indices matter for coplanar
                // faces.
                if (z >= drow[x]) continue;
                drow[x] = z;
                float* px = crow + x * 3;
                // Plain linear weights are correct because the projection is orthographic. Vertex
                // alpha is not used; the picture's alpha comes from coverage alone.
                px[0] = (ca.r * w0 + cb.r * w1 + cc.r * w2) * shade;
                px[1] = (ca.g * w0 + cb.g * w1 + cc.g * w2) * shade;
                px[2] = (ca.b * w0 + cb.b * w1 + cc.b * w2) * shade;
            }
        }
    }

    // Down to one pixel: the average colour of the covered samples, alpha = coverage.
    Pixels out(static_cast<size_t>(size) * size * 4, 0.0f);
    const float samples = kSupersample * kSupersample;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, bl = 0, hits = 0;
            for (int sy = 0; sy < kSupersample; ++sy) {
                const size_t row =
                    static_cast<size_t>(y * kSupersample + sy) * n + x * kSupersample;
                for (int sx = 0; sx < kSupersample; ++sx) {
                    if (depth[row + sx] == std::numeric_limits<float>::infinity()) continue;
                    const float* c = &rgb[(row + sx) * 3];
                    r += c[0], g += c[1], bl += c[2], hits += 1;
                }
            }
            // Pixels without a hit keep their zeros, and the division below is avoided.
            if (hits == 0) continue;
            float* o = &out[(static_cast<size_t>(y) * size + x) * 4];
            // Colour is divided by the hits, not by the sample count, so edges do not darken
            // toward black: three hits of four give the full average colour at alpha 0.75.
            o[0] = r / hits, o[1] = g / hits, o[2] = bl / hits, o[3] = hits / samples;
        }
    return out;
}

// A soft dark copy of the shape below and to the right, under the pixels: the item floats.
void add_shadow(Pixels& px, int size) {
    // At size 192 the offset is 4 right and 6 down. With the blur's 2 pixels the shadow reaches 6
    // and 8 pixels past the item, within the margin of about 13 that kFill leaves.
    const int dx = size / 40, dy = size / 28;
    // The shadow reads alpha from pixels up and to the left, which the loop has already
    // overwritten in px, so it needs an untouched copy.
    const Pixels src = px;
    auto alpha = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < size && y < size
                   ? src[(static_cast<size_t>(y) * size + x) * 4 + 3]
                   : 0.0f;
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float a = 0;
            for (int oy = -2; oy <= 2; oy += 2)
                for (int ox = -2; ox <= 2; ox += 2) a += alpha(x - dx + ox, y - dy + oy);
            // Nine taps, 2 pixels apart, are averaged for the blur, so a spot with full alpha at
            // all nine gets the maximum shadow alpha of 0.4.
            const eng::Color shadow{0.02f, 0.03f, 0.08f, 0.4f * a / 9};
            float* o = &px[(static_cast<size_t>(y) * size + x) * 4];
            const eng::Color c = over({o[0], o[1], o[2], o[3]}, shadow);
            o[0] = c.r, o[1] = c.g, o[2] = c.b, o[3] = c.a;
        }
}

// px must hold size * size * 4 floats in the row order that rasterise writes.
Picture to_texture(const Pixels& px, int size) {
    auto t = std::make_shared<eng::Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float* o = &px[(static_cast<size_t>(y) * size + x) * 4];
            t->set(x, y, {o[0], o[1], o[2], o[3]});
        }
    return t;
}

// An item picture: the mesh with a shadow.
Picture item_picture(const eng::Mesh& mesh, eng::Quat view, bool lit) {
    Pixels px = rasterise(mesh, view, kItemSize, lit);
    add_shadow(px, kItemSize);
    return to_texture(px, kItemSize);
}

}  // namespace

Picture render_mesh(const eng::Mesh& mesh, eng::Quat view, int size, bool lit) {
    return to_texture(rasterise(mesh, view, size, lit), size);
}

const std::vector<Picture>& kite_pictures(int set) {
    static std::vector<Picture> sets[2];
    std::vector<Picture>& out = sets[set == 1 ? 0 : 1];
    // An empty list means this set has not been drawn yet. The reference points into static
    // storage, so it stays valid after the call.
    if (!out.empty()) return out;
    for (const art::KiteDesign& d : art::kite_designs(set == 1 ? 1 : 2)) {
        eng::Mesh kite;
        art::append(kite, *art::make_kite_sail(d), {1, 1, 1, 1});
        // A short tail under the bottom corner reads as "kite" even at card size.
        art::append(kite, *art::make_kite_tail(0), {1, 1, 1, 1}, {0, art::kKiteBottom, 0.01f});
        // A slight lean, as a kite hangs in the wind.
        out.push_back(item_picture(kite, eng::Quat::euler(0, 0, -8), false));
    }
    return out;
}

const std::vector<Picture>& reel_pictures() {
    static std::vector<Picture> out;
    if (!out.empty()) return out;
    // Turned so that a rim and its spokes face the viewer, seen a little from above.
    const eng::Quat view =
        eng::Quat::axis_angle({1, 0, 0}, 18) * eng::Quat::axis_angle({0, 1, 0}, 58);
    for (const art::SpoolLook& look : art::spool_looks()) {
        out.push_back(item_picture(*art::make_spool(look, 28), view, true));
    }
    return out;
}

Picture card() {
    static Picture p = eng::Texture::make(124, 176, [](float u, float v) {
        const eng::Color top{0.24f, 0.32f, 0.6f, 1}, bottom{0.09f, 0.1f, 0.22f, 1};
        eng::Color c = mix(top, bottom, v);
        // Stage light behind the item.
        const float glow = std::hypot((u - 0.5f) * 1.0f, (v - 0.36f) * 1.4f);
        c = mix(c, eng::Color{0.55f, 0.7f, 1, 1}, 0.45f * clamp01(1 - glow / 0.45f));
        return c;
    });
    return p;
}

std::vector<Picture> tab_looks() {
    static std::vector<Picture> looks = [] {
        std::vector<Picture> out;
        for (int selected = 0; selected < 2; ++selected) {
            const int w = 420, h = 128;
            auto t = std::make_shared<eng::Texture>(w, h);
            const eng::Color top =
                selected ? eng::Color{1, 0.74f, 0.24f, 1} : eng::Color{0.3f, 0.35f, 0.5f, 1};
            const eng::Color low =
                selected ? eng::Color{0.92f, 0.4f, 0.06f, 1} : eng::Color{0.15f, 0.18f, 0.3f, 1};
            const eng::Color rim =
                selected ? eng::Color{1, 0.93f, 0.6f, 1} : eng::Color{0.5f, 0.56f, 0.72f, 1};
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    // Half the height, less the 2 pixel margin, is also the corner radius: half
                    // extents 208 x 62 with radius 62 make the ends half circles. The margin
                    // leaves room for the soft edge.
                    const float d = rounded_box(px, py, w / 2.0f, h / 2.0f, w / 2.0f - 2,
                                                h / 2.0f - 2, h / 2.0f - 2);
                    eng::Color c = mix(top, low, py / h);
                    // Gloss on the upper half.
                    if (py < h * 0.48f) c = mix(c, eng::Color{1, 1, 1, 1}, 0.16f);
                    // The rim is a 6 pixel band centred 4 pixels inside the outline, from d = -7
                    // to d = -1.
                    c = mix(c, rim, cover(std::fabs(d + 4) - 3, 1.2f));
                    // Alpha is set last, from the outline alone, replacing whatever the mixes left
                    // in it.
                    t->set(x, y, c.with_alpha(cover(d, 1.2f)));
                }
            out.push_back(t);
        }
        return out;
    }();
    return looks;
}

Picture selection_frame() {
    static Picture p = [] {
        const int w = 170, h = 236;
        auto t = std::make_shared<eng::Texture>(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float d = rounded_box(x + 0.5f, y + 0.5f, w / 2.0f, h / 2.0f, w / 2.0f - 9,
                                            h / 2.0f - 9, 16);
                const float band = std::fabs(d + 2) - 3;
                const float line = cover(band, 1.0f);
                // The glow fades over 9 pixels from the band's centre at d = -2, so it ends at d =
                // 7, inside the 9 pixel margin of the texture.
                const float glow = 0.55f * clamp01(1 - std::fabs(d + 2) / 9);
                eng::Color c{1, 0.86f, 0.3f, std::max(line, glow)};
                // This mix raises alpha along with the colour: where line is 0.5 and above the
                // glow, opacity goes from 0.5 to 0.65.
                if (line > 0) c = mix(c, eng::Color{1, 0.97f, 0.75f, 1}, line * 0.6f);
                t->set(x, y, c);
            }
        return Picture(t);
    }();
    return p;
}

Picture video_icon() {
    static Picture p = eng::Texture::make(128, 96, [](float u, float v) {
        const float x = u * 128, y = v * 96;
        const float body = rounded_box(x, y, 56, 48, 44, 34, 12);
        // A camera's viewfinder wedge on the right.
        const float wedge = std::max({x - 122, 100 - x, std::fabs(y - 48) - (x - 94) * 0.9f});
        // The play sign cut out of the body.
        const float tri = std::max({48 - x, std::fabs(y - 48) - (74 - x) * 0.62f});
        // min joins body and wedge, and max with the negated triangle cuts the play sign out. The
        // wedge widens from 5.4 to 25.2 either side of the middle between x = 100 and 122.
        const float d = std::max(std::min(body, wedge), -tri);
        return eng::Color{1, 1, 1, cover(d, 1.2f)};
    });
    return p;
}

namespace {

// A white icon of round-ended strokes (x0, y0, x1, y1 in a 96 x 96 box, y down), 16 wide.
Picture strokes(std::initializer_list<std::array<float, 4>> lines) {
    // An initializer_list does not own its elements, so they are copied into a vector that the
    // lambda captures by value.
    std::vector<std::array<float, 4>> l(lines);
    return eng::Texture::make(96, 96, [l](float u, float v) {
        const float x = u * 96, y = v * 96;
        float d = std::numeric_limits<float>::max();
        // The nearest stroke decides, so strokes that share an end join with a round corner. With
        // no strokes d stays huge and the picture is transparent.
        for (const auto& s : l) d = std::min(d, segment(x, y, s[0], s[1], s[2], s[3], 8));
        return eng::Color{1, 1, 1, cover(d, 1.2f)};
    });
}

}  // namespace

Picture tick() {
    // Both strokes meet at (40, 72), the low corner of the tick.
    static Picture p = strokes({{18, 50, 40, 72}, {40, 72, 80, 26}});
    return p;
}

Picture arrow_right() {
    static Picture p = strokes({{20, 48, 70, 48}, {48, 22, 74, 48}, {48, 74, 74, 48}});
    return p;
}

Picture padlock() {
    static Picture p = eng::Texture::make(96, 96, [](float u, float v) {
        const float x = u * 96, y = v * 96;
        const float body = rounded_box(x, y, 48, 62, 30, 24, 6);
        // A ring from radius 11 to 23, kept where y is at most 40. The legs below it stand at x =
        // 48 - 17 and 48 + 17 with the same half width of 6, and run on into the body, whose top
        // edge is at y = 38.
        const float shackle = std::max(std::fabs(std::hypot(x - 48, y - 38) - 17) - 6, y - 40);
        const float legs =
            std::min(segment(x, y, 31, 38, 31, 46, 6), segment(x, y, 65, 38, 65, 46, 6));
        const float hole =
            std::min(std::hypot(x - 48, y - 58) - 6, segment(x, y, 48, 58, 48, 72, 3));
        // The keyhole, a circle with a slot under it, is cut out after the other parts are joined,
        // so nothing fills it again.
        const float d = std::max(std::min({body, shackle, legs}), -hole);
        return eng::Color{1, 1, 1, cover(d, 1.2f)};
    });
    return p;
}

}  // namespace shop_art
