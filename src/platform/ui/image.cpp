#include "platform/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/convex_clip.h"
#include "platform/core/object.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace eng {

namespace {

constexpr int kCornerSegments = 8;

// Emits one triangle given in the image's rect space.
using TriangleSink = std::function<void(Vec2, Vec2, Vec2)>;

Rect fit_aspect(Rect r, float aspect) {
    Vec2 s = r.size(), c = r.center();
    if (s.x > s.y * aspect)
        s.x = s.y * aspect;
    else
        s.y = s.x / aspect;
    return {c - s * 0.5f, c + s * 0.5f};
}

// The quarter circles of a rounded rect, counter-clockwise from the right, each from
// its first point to its last; false when the radius is too small to round at all.
using Arcs = std::array<std::array<Vec2, kCornerSegments + 1>, 4>;
bool corner_arcs(const Rect& r, float radius, Arcs& arc) {
    Vec2 s = r.size();
    float rad = std::min({radius, s.x * 0.5f, s.y * 0.5f});
    if (rad < 0.5f) return false;
    const Vec2 centres[4] = {{r.max.x - rad, r.max.y - rad},
                             {r.min.x + rad, r.max.y - rad},
                             {r.min.x + rad, r.min.y + rad},
                             {r.max.x - rad, r.min.y + rad}};
    for (int q = 0; q < 4; ++q)
        for (int i = 0; i <= kCornerSegments; ++i) {
            float a = (90.0f * q + 90.0f * i / kCornerSegments) * kDegToRad;
            arc[q][i] = centres[q] + Vec2{std::cos(a), std::sin(a)} * rad;
        }
    return true;
}

void rounded_rect(const Rect& r, float radius, const TriangleSink& tri) {
    Arcs arc;
    if (!corner_arcs(r, radius, arc)) {
        tri(r.min, {r.max.x, r.min.y}, r.max);
        tri(r.min, r.max, {r.min.x, r.max.y});
        return;
    }
    // The body between the arcs' ends is a few large triangles and each corner a small
    // fan from its first point: a fan of the whole outline from the centre would cut
    // the shape into long slivers, and a rasteriser shades the blocks along every
    // sliver's edges once per side.
    for (int q = 0; q < 4; ++q)
        for (int i = 1; i < kCornerSegments; ++i) tri(arc[q][0], arc[q][i], arc[q][i + 1]);
    // The body: the octagon of the arcs' ends, in the outline's turning order.
    const Vec2 body[8] = {arc[0][0], arc[0][kCornerSegments], arc[1][0], arc[1][kCornerSegments],
                          arc[2][0], arc[2][kCornerSegments], arc[3][0], arc[3][kCornerSegments]};
    tri(body[0], body[1], body[2]);
    tri(body[0], body[2], body[3]);
    tri(body[0], body[3], body[4]);
    tri(body[4], body[5], body[6]);
    tri(body[4], body[6], body[7]);
    tri(body[4], body[7], body[0]);
}

// A rounded rect with the rectangle `hole` left out: four convex pieces (above, below,
// left and right of the hole), each a fan. Together they tile the shape less the hole.
void rounded_rect_around(const Rect& r, float radius, const Rect& hole, const TriangleSink& tri) {
    std::vector<Vec2> outline;
    Arcs arc;
    if (corner_arcs(r, radius, arc)) {
        for (const auto& q : arc) outline.insert(outline.end(), q.begin(), q.end());
    } else {
        outline = {{r.max.x, r.max.y}, {r.min.x, r.max.y}, r.min, {r.max.x, r.min.y}};
    }
    std::vector<Vec2> middle =
        clip_side(clip_side(outline, 1, hole.min.y, true), 1, hole.max.y, false);
    const std::vector<Vec2> pieces[4] = {
        clip_side(outline, 1, hole.max.y, true), clip_side(outline, 1, hole.min.y, false),
        clip_side(middle, 0, hole.min.x, false), clip_side(middle, 0, hole.max.x, true)};
    for (const auto& piece : pieces)
        for (size_t i = 1; i + 1 < piece.size(); ++i) {
            Vec2 a = piece[0], b = piece[i], c = piece[i + 1];
            // Repeated points (a pill's touching arcs, a clip through a corner) add nothing.
            if (std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) > 1e-4f)
                tri(a, b, c);
        }
}

// The part of a rect with rounded corners of `radius` that the shape surely covers: the
// rect inset by r (1 - 1/sqrt 2), and one unit more, so that no pixel on the edge is
// left to neither this shape nor what leaves room for it.
Rect inside_corners(Rect r, float radius) {
    float rad = std::min({radius, r.size().x * 0.5f, r.size().y * 0.5f});
    float inset = std::max(rad, 0.0f) * (1 - 0.70710678f) + 1;
    r.min = r.min + Vec2{inset, inset};
    r.max = r.max - Vec2{inset, inset};
    return r;
}

// Whether a map keeps rectangles upright: no turn and no mirror.
bool upright(const Affine2& m) {
    return std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f && m.a > 0 && m.d > 0;
}

// A wedge clockwise from the top: one triangle per stretch between the edge
// midpoints and corners it passes, so a full circle is eight triangles.
void radial_fill(const Rect& r, float amount, const TriangleSink& tri) {
    Vec2 c = r.center(), h = r.size() * 0.5f;
    // Point of the border in the direction `deg` clockwise from up.
    auto border = [&](float deg) {
        Vec2 d{std::sin(deg * kDegToRad), std::cos(deg * kDegToRad)};
        float tx = std::fabs(d.x) > 1e-6f ? h.x / std::fabs(d.x) : 1e30f;
        float ty = std::fabs(d.y) > 1e-6f ? h.y / std::fabs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    float corner = std::atan2(h.x, h.y) * kRadToDeg;  // angle of the top-right corner
    struct Key {
        float deg;
        Vec2 p;
    };
    const Key keys[8] = {{corner, r.max},
                         {90, {r.max.x, c.y}},
                         {180 - corner, {r.max.x, r.min.y}},
                         {180, {c.x, r.min.y}},
                         {180 + corner, r.min},
                         {270, {r.min.x, c.y}},
                         {360 - corner, {r.min.x, r.max.y}},
                         {360, {c.x, r.max.y}}};
    float end = 360.0f * amount;
    Vec2 prev{c.x, r.max.y};
    for (const Key& k : keys) {
        if (k.deg < end - 1e-3f) {
            tri(c, prev, k.p);
            prev = k.p;
        } else {
            tri(c, prev, border(end));
            break;
        }
    }
}

}  // namespace

void Image::draw(DrawList& out) const {
    Color col = color * tint;
    if (col.a <= 0) return;
    UiFrame f = ui_frame(object());
    Rect r = f.rect;
    if (preserve_aspect && texture && texture->width() > 0 && texture->height() > 0)
        r = fit_aspect(r, static_cast<float>(texture->width()) / texture->height());
    Vec2 size = r.size();
    if (size.x <= 0 || size.y <= 0) return;
    float amount = clamp01(fill_amount);
    if (fill_method != FillMethod::None && amount <= 0) return;

    // Texture coordinates follow the full rect, so a partial fill crops the picture.
    auto vertex = [&](Vec2 p) {
        DrawVertex v;
        v.pos = to_draw_space(f.to_canvas.apply(p));
        v.color = col;
        v.uv = {(p.x - r.min.x) / size.x, 1 - (p.y - r.min.y) / size.y};
        return v;
    };
    TriangleSink tri = [&](Vec2 a, Vec2 b, Vec2 c) {
        out.triangle(vertex(a), vertex(b), vertex(c), texture);
    };

    Rect shown = r;
    switch (fill_method) {
        case FillMethod::Radial360:
            radial_fill(r, amount, tri);
            return;
        case FillMethod::Horizontal:
            shown.max.x = r.min.x + size.x * amount;
            break;
        case FillMethod::Vertical:
            shown.max.y = r.min.y + size.y * amount;
            break;
        case FillMethod::None:
            break;
    }
    if (paints_opaquely() && upright(f.to_canvas)) {
        Rect c = inside_corners(shown, corner_radius);
        if (c.size().x > 0 && c.size().y > 0)
            out.occlude(to_draw_space(f.to_canvas.apply(c.min)),
                        to_draw_space(f.to_canvas.apply(c.max)));
    }
    if (Rect hole; fill_method == FillMethod::None && covered_part(f, shown, hole))
        rounded_rect_around(shown, corner_radius, hole, tri);
    else
        rounded_rect(shown, corner_radius, tri);
}

bool Image::paints_opaquely() const {
    return fill_method == FillMethod::None && (!texture || texture->opaque()) &&
           (color * tint).a8() == 255;
}

bool Image::covered_part(const UiFrame& f, const Rect& shown, Rect& hole) const {
    const Object* parent = object().parent();
    if (!cover || !parent || !upright(f.to_canvas)) return false;
    // A later sibling, still there: drawn after this image, over it.
    const auto& kids = parent->children();
    const auto later = kids.begin() + static_cast<std::ptrdiff_t>(object().sibling_index()) + 1;
    if (std::none_of(later, kids.end(), [&](const auto& c) { return c.get() == cover; }))
        return false;
    const Image* top = cover->active_in_hierarchy() ? cover->get<Image>() : nullptr;
    if (!top || !top->enabled() || !top->paints_opaquely() || top->preserve_aspect) return false;
    UiFrame cf = ui_frame(*cover);
    if (!upright(cf.to_canvas)) return false;
    Rect c = inside_corners(cf.rect, top->corner_radius);
    if (c.size().x <= 0 || c.size().y <= 0) return false;
    const Affine2 to_local = f.to_canvas.inverse() * cf.to_canvas;
    Vec2 a = to_local.apply(c.min), b = to_local.apply(c.max);
    hole = {{std::max(std::min(a.x, b.x), shown.min.x), std::max(std::min(a.y, b.y), shown.min.y)},
            {std::min(std::max(a.x, b.x), shown.max.x), std::min(std::max(a.y, b.y), shown.max.y)}};
    return hole.size().x > 0 && hole.size().y > 0;
}

}  // namespace eng
