#include "platform/ui/shine_effect.h"

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/draw_list.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace eng {

namespace {

// A corner of the band: a point in the rect's space and how bright it is there.
struct BandPoint {
    Vec2 p;
    float light;
};

// Keeps the part of a convex polygon on one side of a vertical line (Sutherland-Hodgman).
std::vector<BandPoint> clip_x(const std::vector<BandPoint>& in, float x, bool keep_right) {
    std::vector<BandPoint> out;
    auto inside = [&](const BandPoint& v) { return keep_right ? v.p.x >= x : v.p.x <= x; };
    for (size_t i = 0; i < in.size(); ++i) {
        const BandPoint& a = in[i];
        const BandPoint& b = in[(i + 1) % in.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            const float t = (x - a.p.x) / (b.p.x - a.p.x);
            out.push_back({{x, a.p.y + (b.p.y - a.p.y) * t}, a.light + (b.light - a.light) * t});
        }
    }
    return out;
}

}  // namespace

bool ShineEffect::sweeping() const {
    return phase_ < sweep_time;
}

float ShineEffect::band_position() const {
    // From fully left of the rect (band and lean included) to fully right of it.
    const float margin = width * 0.5f + std::fabs(slant);
    const float t = sweep_time > 0 ? static_cast<float>(phase_ / sweep_time) : 1.f;
    return -margin + (1 + 2 * margin) * clamp01(t);
}

void ShineEffect::on_frame() {
    Engine* e = Engine::current();
    const double dt = e ? e->time().real_delta() : 0.0;
    const double p = period > sweep_time ? period : sweep_time;
    phase_ += dt;
    if (p > 0) phase_ = std::fmod(phase_, p);
}

void ShineEffect::draw_ui(DrawList& out) const {
    if (!sweeping() || color.a <= 0) return;
    const UiFrame f = ui_frame(object());
    const Rect r = f.rect;
    const Vec2 size = r.size();
    if (size.x <= 0 || size.y <= 0) return;

    // The band leans right toward its top: two soft halves either side of a bright line.
    const float cx = r.min.x + band_position() * size.x;
    const float half = width * size.x * 0.5f;
    const float lean = slant * size.x * 0.5f;
    auto at = [&](float dx, float y, float lean_sign) {
        return Vec2{cx + dx + lean * lean_sign, y};
    };
    const std::vector<std::vector<BandPoint>> halves = {
        {{at(-half, r.min.y, -1), 0},
         {at(0, r.min.y, -1), 1},
         {at(0, r.max.y, 1), 1},
         {at(-half, r.max.y, 1), 0}},
        {{at(0, r.min.y, -1), 1},
         {at(half, r.min.y, -1), 0},
         {at(half, r.max.y, 1), 0},
         {at(0, r.max.y, 1), 1}},
    };
    for (const auto& band : halves) {
        std::vector<BandPoint> poly = clip_x(clip_x(band, r.min.x, true), r.max.x, false);
        if (poly.size() < 3) continue;
        auto vertex = [&](const BandPoint& b) {
            DrawVertex v;
            v.pos = to_draw_space(f.to_canvas.apply(b.p));
            v.color = color.with_alpha(color.a * b.light);
            return v;
        };
        for (size_t i = 1; i + 1 < poly.size(); ++i)
            out.triangle(vertex(poly[0]), vertex(poly[i]), vertex(poly[i + 1]));
    }
}

}  // namespace eng
