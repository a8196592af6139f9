// The line half of the 3D pass: clip the polyline in camera space, then build a
// ribbon of constant screen-facing width with a floor in pixels, so the thin kite
// string stays visible however far the kite flies.
#include <algorithm>
#include <cmath>

#include "platform/render/line_renderer.h"
#include "platform/render/render_system.h"

namespace eng {

namespace {

// A point of a visible run of the line.
struct RunPoint {
    Vec3 view;
    float along;  // 0 at the first point of the line, 1 at the last (by length)
};

// Most depth ratio one piece of a segment may span, and most pieces per segment.
constexpr float kDepthStep = 1.15f;
constexpr int kMaxPieces = 48;
// Narrowest a hazed string's floor may thin to, canvas pixels.
constexpr float kHazedFloor = 1.0f;

Vec2 unit(Vec2 v) {
    float l = v.length();
    return l > 1e-6f ? v / l : Vec2{};
}

}  // namespace

void RenderSystem::draw_line(const View& view, const LineRenderer& r) {
    size_t n = r.positions.size();
    const Haze* haze = r.hazed ? view.haze : nullptr;
    std::vector<Vec3> pts(n);
    std::vector<float> along(n, 0);
    for (size_t i = 0; i < n; ++i) pts[i] = view.to_camera(r.world_position(i));
    // Width and colour follow the line's length so unevenly spaced points blend evenly.
    float total = 0;
    for (size_t i = 1; i < n; ++i) {
        total += distance(pts[i - 1], pts[i]);
        along[i] = total;
    }
    for (size_t i = 0; i < n; ++i) along[i] = total > 0 ? along[i] / total : float(i) / (n - 1);

    std::vector<RunPoint> run, fine;
    auto flush = [&] {
        if (run.size() < 2) {
            run.clear();
            return;
        }
        // A long segment has one depth for the painter's sort, so a string running
        // from the hand to a distant kite would be drawn behind every roof it passes
        // in front of. Pieces that span a limited depth ratio sort where they are.
        fine.clear();
        fine.push_back(run[0]);
        for (size_t i = 1; i < run.size(); ++i) {
            const RunPoint& a = run[i - 1];
            const RunPoint& b = run[i];
            float ratio =
                std::max(a.view.z, b.view.z) / std::max(std::min(a.view.z, b.view.z), 1e-4f);
            int pieces = std::clamp(
                static_cast<int>(std::ceil(std::log(ratio) / std::log(kDepthStep))), 1, kMaxPieces);
            for (int k = 1; k < pieces; ++k) {
                float t = static_cast<float>(k) / pieces;
                fine.push_back({lerp(a.view, b.view, t), a.along + (b.along - a.along) * t});
            }
            fine.push_back(b);
        }
        run.swap(fine);
        size_t m = run.size();
        std::vector<Vec2> s(m);
        for (size_t i = 0; i < m; ++i) s[i] = view.to_canvas(run[i].view);
        std::vector<DrawVertex> left(m), right(m);
        Vec2 last_dir{1, 0};
        for (size_t i = 0; i < m; ++i) {
            // Tangent on screen: the mean of the neighbouring segments' directions.
            Vec2 d_in = i > 0 ? unit(s[i] - s[i - 1]) : Vec2{};
            Vec2 d_out = i + 1 < m ? unit(s[i + 1] - s[i]) : Vec2{};
            Vec2 d = unit(d_in + d_out);
            if (d.length() == 0)
                d = d_out.length() > 0 ? d_out : (d_in.length() > 0 ? d_in : last_dir);
            last_dir = d;
            Vec2 normal{-d.y, d.x};
            float t = run[i].along;
            float world_w = r.start_width + (r.end_width - r.start_width) * t;
            float floor_px = r.min_pixel_width;
            Color col = lerp(r.start_color, r.end_color, t);
            if (haze) {
                // A far string thins below its usual floor too, but never under one
                // pixel, where it would break up into dashes as it moves.
                const float a = haze->amount(run[i].view.z);
                const float k = haze->width_factor(a);
                world_w *= k;
                floor_px = std::max(std::min(floor_px, kHazedFloor), floor_px * k);
                col = haze->fade(col, a);
            }
            float px = std::max(world_w * view.ppu / run[i].view.z, floor_px);
            // Keep the ribbon's width at joints: stretch the offset by the miter
            // factor, bounded so a hairpin does not spike.
            float miter = 1;
            if (d_in.length() > 0 && d_out.length() > 0) {
                float c = std::fabs(normal.x * -d_in.y + normal.y * d_in.x);
                miter = 1.0f / std::max(c, 0.5f);
            }
            Vec2 off = normal * (px * 0.5f * miter);
            left[i] = {s[i] + off, col, {0, 0}, run[i].view.z};
            right[i] = {s[i] - off, col, {0, 1}, run[i].view.z};
        }
        for (size_t i = 0; i + 1 < m; ++i) {
            float depth = (run[i].view.z + run[i + 1].view.z) * 0.5f;
            emit(r.sort_order, depth, nullptr, left[i], left[i + 1], right[i + 1]);
            emit(r.sort_order, depth, nullptr, left[i], right[i + 1], right[i]);
        }
        run.clear();
    };

    for (size_t i = 0; i + 1 < n; ++i) {
        float t0 = 0, t1 = 1;
        if (!view.frustum.clip_segment(pts[i], pts[i + 1], t0, t1)) {
            flush();
            continue;
        }
        auto at = [&](float t) {
            return RunPoint{lerp(pts[i], pts[i + 1], t), along[i] + (along[i + 1] - along[i]) * t};
        };
        // A segment that re-enters the view starts a new ribbon.
        if (t0 > 0) flush();
        if (run.empty()) run.push_back(at(t0));
        run.push_back(at(t1));
        if (t1 < 1) flush();
    }
    flush();
}

}  // namespace eng
