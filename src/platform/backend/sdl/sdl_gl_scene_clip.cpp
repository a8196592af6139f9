// What the scene drawer leaves out or cuts before GL sees a triangle. Mesa's software
// rasteriser takes a slow path for a whole draw when any of its vertices lies outside
// the viewport, and pays a visible triangle's setup for one that covers no pixel centre
// or that the UI paints over: a far city is thousands of such crumbs, a dialog's window
// hides most of a level, and a ground reaching to the horizon sends the rest of the
// scene down that slow path with it.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/backend/sdl/sdl_gl_scene.h"

namespace eng {

bool SdlGlScene::makes_no_fragment(const DrawVertex* tri, const CanvasMapping& m) {
    // A fragment is made only where a pixel centre lies inside, so none is when the
    // triangle's extent holds no centre's coordinate. The margin keeps any triangle
    // that the rasteriser's snapping of corners to sub-pixel steps could move onto one.
    constexpr float kMargin = 1.0f / 64;
    auto misses = [&](float a, float b, float c, float offset) {
        float lo = std::min({a, b, c}) * m.scale + offset - 0.5f - kMargin;
        float hi = std::max({a, b, c}) * m.scale + offset - 0.5f + kMargin;
        return std::ceil(lo) > std::floor(hi);
    };
    return misses(tri[0].pos.x, tri[1].pos.x, tri[2].pos.x, m.offset.x) ||
           misses(tri[0].pos.y, tri[1].pos.y, tri[2].pos.y, m.offset.y);
}

void SdlGlScene::take_occluders(const std::vector<Occluder>& occluders, size_t last) {
    // A few large ones hide nearly all there is to hide, and each costs a test per
    // triangle: keep the largest that come after the whole run.
    constexpr size_t kMost = 6;
    hiding_.clear();
    for (const Occluder& o : occluders)
        if (o.from >= last) hiding_.push_back(o);
    auto area = [](const Occluder& o) { return (o.max.x - o.min.x) * (o.max.y - o.min.y); };
    std::sort(hiding_.begin(), hiding_.end(),
              [&](const Occluder& a, const Occluder& b) { return area(a) > area(b); });
    if (hiding_.size() > kMost) hiding_.resize(kMost);
}

bool SdlGlScene::hidden(const DrawVertex* tri) const {
    for (const Occluder& o : hiding_) {
        bool inside = true;
        for (int k = 0; k < 3 && inside; ++k)
            inside = tri[k].pos.x >= o.min.x && tri[k].pos.x <= o.max.x &&
                     tri[k].pos.y >= o.min.y && tri[k].pos.y <= o.max.y;
        if (inside) return true;
    }
    return false;
}

namespace {

// A hair inside the canvas's edges, in canvas pixels: a corner exactly on the right or
// bottom edge can land a rounding step outside the viewport once mapped to clip space,
// and no pixel centre lies that close to an edge at any scale a window has.
constexpr float kInset = 1.0f / 64;
constexpr float kMinX = kInset, kMaxX = CanvasMapping::kReferenceWidth - kInset;
constexpr float kMinY = kInset, kMaxY = CanvasMapping::kReferenceHeight - kInset;

}  // namespace

void SdlGlScene::keep_inside_canvas() {
    auto inside = [](const Vertex& v) {
        return v.x >= kMinX && v.x <= kMaxX && v.y >= kMinY && v.y <= kMaxY;
    };
    if (std::all_of(vertices_.begin(), vertices_.end(), inside)) return;

    // Everything a vertex carries is interpolated along the cut edge, as GL would: the
    // positions are already on the screen, so screen-linear is what it draws.
    auto mix = [](const Vertex& a, const Vertex& b, float t) {
        Vertex v;
        v.x = a.x + (b.x - a.x) * t;
        v.y = a.y + (b.y - a.y) * t;
        v.depth = a.depth + (b.depth - a.depth) * t;
        for (int k = 0; k < 4; ++k)
            v.rgba[k] = static_cast<uint8_t>(
                std::lround(static_cast<float>(a.rgba[k]) +
                            (static_cast<float>(b.rgba[k]) - static_cast<float>(a.rgba[k])) * t));
        v.u = a.u + (b.u - a.u) * t;
        v.v = a.v + (b.v - a.v) * t;
        return v;
    };
    // A triangle cut by four half-planes has at most seven corners.
    std::array<Vertex, 8> poly{}, next{};
    size_t n = 0;
    auto cut = [&](auto distance) {
        size_t m = 0;
        for (size_t i = 0; i < n; ++i) {
            const Vertex &p = poly[i], &q = poly[(i + 1) % n];
            float dp = distance(p), dq = distance(q);
            if (dp >= 0) next[m++] = p;
            // Always from the corner inside to the one outside: the neighbour sharing
            // this edge walks it the other way, and must get the very same point, or a
            // crack of unshaded pixel centres could open between the two.
            if ((dp >= 0) != (dq >= 0))
                next[m++] = dp >= 0 ? mix(p, q, dp / (dp - dq)) : mix(q, p, dq / (dq - dp));
        }
        std::copy_n(next.begin(), m, poly.begin());
        n = m;
    };

    clipped_.clear();
    for (Batch& b : batches_) {
        const auto first = static_cast<GLint>(clipped_.size());
        for (GLint t = b.first; t + 2 < b.first + b.count; t += 3) {
            const Vertex* tri = &vertices_[static_cast<size_t>(t)];
            if (inside(tri[0]) && inside(tri[1]) && inside(tri[2])) {
                clipped_.insert(clipped_.end(), tri, tri + 3);
                continue;
            }
            ++stats_.clipped_triangles;
            std::copy_n(tri, 3, poly.begin());
            n = 3;
            cut([](const Vertex& v) { return v.x - kMinX; });
            cut([](const Vertex& v) { return kMaxX - v.x; });
            cut([](const Vertex& v) { return v.y - kMinY; });
            cut([](const Vertex& v) { return kMaxY - v.y; });
            // A fan keeps the corners' turning order, so the winding stays the triangle's.
            for (size_t i = 1; i + 1 < n; ++i) {
                clipped_.push_back(poly[0]);
                clipped_.push_back(poly[i]);
                clipped_.push_back(poly[i + 1]);
            }
        }
        b.first = first;
        b.count = static_cast<GLsizei>(clipped_.size()) - first;
    }
    vertices_.swap(clipped_);
}

}  // namespace eng
