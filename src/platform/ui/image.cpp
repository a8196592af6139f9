#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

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

void rounded_rect(const Rect& r, float radius, const TriangleSink& tri) {
    Vec2 s = r.size();
    float rad = std::min({radius, s.x * 0.5f, s.y * 0.5f});
    if (rad < 0.5f) {
        tri(r.min, {r.max.x, r.min.y}, r.max);
        tri(r.min, r.max, {r.min.x, r.max.y});
        return;
    }
    // Four quarter circles, counter-clockwise from the right. The body between their
    // ends is a few large triangles and each corner a small fan from its first point:
    // a fan of the whole outline from the centre would cut the shape into long slivers,
    // and a rasteriser shades the blocks along every sliver's edges once per side.
    const Vec2 centres[4] = {{r.max.x - rad, r.max.y - rad},
                             {r.min.x + rad, r.max.y - rad},
                             {r.min.x + rad, r.min.y + rad},
                             {r.max.x - rad, r.min.y + rad}};
    Vec2 arc[4][kCornerSegments + 1];
    for (int q = 0; q < 4; ++q)
        for (int i = 0; i <= kCornerSegments; ++i) {
            float a = (90.0f * q + 90.0f * i / kCornerSegments) * kDegToRad;
            arc[q][i] = centres[q] + Vec2{std::cos(a), std::sin(a)} * rad;
        }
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
    rounded_rect(shown, corner_radius, tri);
}

}  // namespace eng
