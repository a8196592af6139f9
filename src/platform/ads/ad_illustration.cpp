/*
 * Paints an ad's picture once, from back to front, and then moves its parts every frame. Building
 * creates the UI objects and records those that move as movers, and each kite's string as a line.
 * Each frame adds real time to one clock and works out every position afresh from that clock and
 * the recorded base, so nothing drifts through rounding and a pause resumes where it stopped.
 * Movers are placed before lines, because a line is stretched to where its kite has just been put.
 */
#include "platform/ads/ad_illustration.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/ad_art.h"
#include "platform/ads/ad_widgets.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_kit.h"

namespace eng {

namespace {

const Color kNight{0.08f, 0.1f, 0.22f, 1};
const Color kSticks{0.35f, 0.22f, 0.12f, 0.9f};
const Color kLine{0.12f, 0.1f, 0.1f, 0.55f};
const Color kSun{1.0f, 0.93f, 0.62f, 1};
// Kites of the festival crowd, beside the advertiser's own colours.
const Color kCrowd[] = {{0.95f, 0.2f, 0.3f, 1},  {0.2f, 0.6f, 0.95f, 1}, {0.98f, 0.8f, 0.15f, 1},
                        {0.3f, 0.75f, 0.35f, 1}, {0.65f, 0.3f, 0.8f, 1}, {1.0f, 0.5f, 0.15f, 1},
                        {0.1f, 0.75f, 0.7f, 1}};

// A child placed by its centre in the area's own units (origin lower-left).
Object& at(Object& parent, const std::string& name, Vec2 centre, Vec2 size) {
    // The centre pivot matters later: movers write these same centre positions back, and parts
    // turn about their middle.
    Scene& s = *parent.scene();
    return ui::placed(s, parent, name, {0, 0}, centre, size, {0.5f, 0.5f});
}

}  // namespace

AdIllustration& AdIllustration::build(Object& area, const AdCreative& c) {
    Scene& scene = *area.scene();
    AdIllustration& ill = area.add<AdIllustration>();
    auto* art = area.get<RectTransform>();
    // Measured once. All positions below are computed from this size, so the picture does not lay
    // itself out again if the area is resized later. An area without a rect is painted as 1920 by
    // 1080.
    Vec2 s = art ? art->rect().size() : Vec2{1920, 1080};
    ill.size_ = s;
    const float w = s.x, h = s.y;
    using M = AdCreative::Motif;

    // Created first so that everything else is drawn over it. The white tint leaves the gradient's
    // own colours unchanged.
    ui::paint(ui::spanning(scene, area, "Ad_Sky", {0, 0}, {1, 1}), {1, 1, 1, 1},
              ad_art::gradient(c.sky_top, c.sky_bottom));

    // The sun: low and large for a sunrise, small in a corner otherwise.
    bool sunrise = c.motif == M::Festival;
    // In a 1920 by 1080 area the sunrise is 454 units across at (960, 367); the ordinary sun is
    // 162 across at (1613, 864).
    Vec2 sun_at = sunrise ? Vec2{0.5f * w, 0.34f * h} : Vec2{0.84f * w, 0.8f * h};
    float sun = sunrise ? 0.42f * h : 0.15f * h;
    Object& rays = at(area, "Ad_Rays", sun_at, {sun * 2.3f, sun * 2.3f});
    ui::paint(rays, kSun.with_alpha(sunrise ? 0.55f : 0.4f), ad_art::rays());
    // Six degrees per second, so the rays take a minute for a full turn.
    ill.movers_.push_back({Mover::Kind::Turn, rays.get<RectTransform>(), sun_at, {}, 6});
    ui::paint(at(area, "Ad_Sun", sun_at, {sun, sun}), kSun, ad_art::disc());

    // Each further cloud is smaller, fainter, lower and faster. The third is 0.18 of the height
    // wide with alpha 0.55 and drifts 0.028 of the height per second, against 0.012 for the first.
    for (int i = 0; i < 3; ++i) {
        Vec2 cs{0.3f * h * (1 - 0.2f * i), 0.15f * h * (1 - 0.2f * i)};
        Vec2 pos{w * (0.15f + 0.33f * i), h * (0.9f - 0.09f * i)};
        Object& cl = at(area, "Ad_Cloud", pos, cs);
        ui::paint(cl, {1, 1, 1, 0.85f - 0.15f * i}, ad_art::cloud());
        ill.movers_.push_back(
            {Mover::Kind::Drift, cl.get<RectTransform>(), pos, {h * (0.012f + 0.008f * i), 0}});
    }

    // Two rows of roofs, the far one paler.
    float roofs = std::max(0.22f * h, w / 6.4f);
    Color near = ad_ui::darker(lerp(c.sky_top, kNight, 0.55f), 0.45f);
    Color far = lerp(near, c.sky_bottom, 0.55f);
    // The far row is wider than the area and starts left of it, so its buildings don't line up
    // with the near ones. At 1920 by 1080 roofs is max(237.6, 300) = 300: the far row reaches up
    // to 54 + 345 = 399 and the near one to 278, which leaves a paler strip showing above.
    ui::image(scene, area, "Ad_Roofs_Far", ad_art::skyline(), {0, 0}, {-0.12f * w, 0.05f * h},
              {1.3f * w, roofs * 1.15f}, far, {0, 0});
    ui::image(scene, area, "Ad_Roofs", ad_art::skyline(), {0, 0}, {0, -0.02f * h}, {w, roofs}, near,
              {0, 0});

    // Positions and hands are shares of the width and height, but size is a share of the height
    // alone, which keeps kites square in an area of any shape.
    auto kite = [&](float x, float y, float size, Color paper, Color trim, float phase, float hx,
                    float hy) {
        ill.add_kite(area, {x * w, y * h}, size * h, paper, trim, phase, {hx * w, hy * h});
    };
    switch (c.motif) {
        case M::Kites:
            kite(0.24f, 0.7f, 0.2f, c.secondary, c.primary, 0.3f, 0.18f, 0.16f);
            kite(0.78f, 0.6f, 0.17f, c.button, c.secondary, 0.7f, 0.85f, 0.2f);
            // The largest kite comes last so that it is drawn in front of the other two.
            kite(0.5f, 0.55f, 0.38f, c.primary, c.secondary, 0.0f, 0.44f, 0.12f);
            break;
        case M::Festival:
            // The count must match kCrowd, which is indexed directly and also wrapped by the 7
            // below.
            for (int i = 0; i < 7; ++i) {
                const Color& paper = kCrowd[i];
                // Three places further on, so paper and trim never share an entry: kite 5 takes
                // trim (5 + 3) % 7 = 1.
                const Color& trim = kCrowd[(i + 3) % 7];
                float x = 0.1f + 0.13f * i, y = 0.55f + 0.3f * std::fabs(std::sin(i * 1.7f));
                // Sizes repeat as 0.1, 0.14, 0.18, and heights stay between 0.55 and 0.85. The
                // hands are drawn in towards the middle: a kite at x 0.1 is held from 0.18, one at
                // 0.88 from about 0.8.
                kite(x, y, 0.1f + 0.04f * (i % 3), paper, trim, 0.13f * i, x * 0.8f + 0.1f, 0.15f);
            }
            break;
        case M::Spool: {
            kite(0.8f, 0.76f, 0.16f, c.button, c.secondary, 0.4f, 0.48f, 0.5f);
            Object& spool = at(area, "Ad_Spool", {0.46f * w, 0.4f * h}, {0.55f * h, 0.55f * h});
            ui::paint(ui::spanning(scene, spool, "Ad_Spool_Frame", {0, 0}, {1, 1}), c.primary,
                      ad_art::spool_frame());
            ui::paint(ui::spanning(scene, spool, "Ad_Spool_Line", {0, 0}, {1, 1}), c.secondary,
                      ad_art::spool_line());
            // Moves the parent, so frame and line rock together by up to 7 degrees. With no
            // sideways swing the spool only bobs and tilts.
            ill.movers_.push_back({Mover::Kind::Sway,
                                   spool.get<RectTransform>(),
                                   {0.46f * w, 0.4f * h},
                                   {0, 0.01f * h},
                                   0.35f,
                                   0,
                                   7});
            break;
        }
        case M::Chai: {
            kite(0.2f, 0.74f, 0.13f, c.button, c.secondary, 0.2f, 0.12f, 0.2f);
            kite(0.78f, 0.66f, 0.11f, c.secondary, c.button, 0.6f, 0.86f, 0.2f);
            Vec2 glass_at{0.5f * w, 0.36f * h};
            Vec2 glass{0.36f * h, 0.45f * h};
            for (int i = 0; i < 3; ++i) {
                Vec2 pos = glass_at + Vec2{(i - 1) * 0.07f * h, 0.36f * h};
                Object& st = at(area, "Ad_Steam", pos, {0.1f * h, 0.26f * h});
                ui::paint(st, {1, 1, 1, 0.8f}, ad_art::steam());
                // Phases 0, 1/3 and 2/3 spread the wisps over the cycle, so that they don't all
                // fade at the same moment.
                ill.movers_.push_back({Mover::Kind::Rise,
                                       st.get<RectTransform>(),
                                       pos,
                                       {0, 0.08f * h},
                                       0.45f,
                                       i / 3.0f});
            }
            Object& g = at(area, "Ad_Glass", glass_at, glass);
            // The tea goes in before the glass, whose shine has to lie over it.
            ui::paint(ui::spanning(scene, g, "Ad_Tea", {0, 0}, {1, 1}), c.primary, ad_art::chai_tea());
            ui::paint(ui::spanning(scene, g, "Ad_Glass_Shine", {0, 0}, {1, 1}), {1, 1, 1, 0.9f},
                      ad_art::chai_glass());
            break;
        }
        case M::Sweets: {
            kite(0.18f, 0.74f, 0.12f, c.button, c.secondary, 0.5f, 0.1f, 0.2f);
            kite(0.82f, 0.7f, 0.12f, c.secondary, c.button, 0.1f, 0.9f, 0.2f);
            // A plate: its shadow, its white face and a rim line.
            ui::paint(at(area, "Ad_Plate_Shadow", {0.5f * w, 0.245f * h}, {0.78f * h, 0.21f * h}),
                      {0, 0, 0, 0.25f}, ad_art::disc());
            // The round disc is squashed into an ellipse to look like a plate seen at an angle.
            // The shadow is slightly larger and lower, so its edge shows beneath.
            ui::paint(at(area, "Ad_Plate", {0.5f * w, 0.26f * h}, {0.75f * h, 0.2f * h}),
                      {1, 1, 1, 1}, ad_art::disc());
            ui::paint(at(area, "Ad_Plate_Rim", {0.5f * w, 0.265f * h}, {0.6f * h, 0.14f * h}),
                      {0.85f, 0.85f, 0.88f, 1}, ad_art::ring(0.06f));
            Vec2 pos{0.5f * w, 0.4f * h};
            Object& sweet = at(area, "Ad_Sweet", pos, {0.42f * h, 0.42f * h});
            ui::paint(sweet, c.primary, ad_art::spiral());
            // A negative speed turns clockwise, once in 30 seconds; the smaller sweet turns the
            // other way in 40.
            ill.movers_.push_back({Mover::Kind::Turn, sweet.get<RectTransform>(), pos, {}, -12});
            Vec2 pos2{0.62f * w, 0.34f * h};
            Object& second = at(area, "Ad_Sweet", pos2, {0.26f * h, 0.26f * h});
            ui::paint(second, c.secondary, ad_art::spiral());
            ill.movers_.push_back({Mover::Kind::Turn, second.get<RectTransform>(), pos2, {}, 9});
            break;
        }
    }
    // Lays everything out for time zero. Until this runs the kite lines are still 3 by 10 stubs,
    // and they would stay so if the picture were paused before its first frame.
    ill.place_parts();
    return ill;
}

Object& AdIllustration::add_kite(Object& area, Vec2 pos, float size, Color paper, Color trim,
                                 float phase, Vec2 hand) {
    Scene& s = *area.scene();
    // The line first, so the kite is drawn over its end.
    Object& line = ui::placed(s, area, "Ad_Kite_Line", {0, 0}, pos, {3, 10}, {0.5f, 0.5f});
    ui::paint(line, kLine);
    // An empty parent for the three layers, so that moving or turning it carries paper, trim and
    // sticks together.
    Object& k = at(area, "Ad_Kite", pos, {size, size});
    ui::paint(ui::spanning(s, k, "Ad_Kite_Paper", {0, 0}, {1, 1}), paper, ad_art::kite_paper());
    ui::paint(ui::spanning(s, k, "Ad_Kite_Trim", {0, 0}, {1, 1}), trim, ad_art::kite_trim());
    ui::paint(ui::spanning(s, k, "Ad_Kite_Sticks", {0, 0}, {1, 1}), kSticks, ad_art::kite_sticks());
    // The swing grows with the kite, and the phase also changes the speed a little: phase 0.7
    // gives 0.255 cycles per second, so kites don't stay in step.
    movers_.push_back({Mover::Kind::Sway,
                       k.get<RectTransform>(),
                       pos,
                       {size * 0.12f, size * 0.08f},
                       0.22f + 0.05f * phase,
                       phase,
                       9});
    lines_.push_back({line.get<RectTransform>(), k.get<RectTransform>(), hand});
    return k;
}

void AdIllustration::on_frame() {
    // Returning before the clock is advanced means the paused time is not made up later.
    if (paused) return;
    if (Engine* e = Engine::current()) t_ += e->time().real_delta();
    place_parts();
}

void AdIllustration::place_parts() {
    const float t = static_cast<float>(t_);
    for (Mover& m : movers_) {
        if (!m.rt) continue;
        Object& o = m.rt->object();
        switch (m.kind) {
            case Mover::Kind::Sway: {
                // The height swings twice for each sideways swing, which draws a skewed figure of
                // eight. The tilt follows with its own offset, so the kite doesn't lean exactly in
                // time with its movement.
                float a = 2 * kPi * (m.speed * t + m.phase);
                m.rt->anchored_position =
                    m.base + Vec2{m.swing.x * std::sin(a), m.swing.y * std::sin(2 * a + 0.7f)};
                o.set_local_euler({0, 0, m.tilt * std::sin(a + 0.9f)});
                break;
            }
            case Mover::Kind::Drift: {
                // Clouds cross the area and come back in from the left.
                float half = m.rt->size_delta.x * 0.5f;
                // The path is one cloud width longer than the area, so the jump back happens out
                // of sight. A 324 wide cloud in a 1920 area runs from centre -162 to 2082. The
                // drift speed must not be negative, since fmod would then give negative results.
                float span = size_.x + 2 * half;
                float x = std::fmod(m.base.x + half + m.swing.x * t, span);
                m.rt->anchored_position = {x - half, m.base.y};
                break;
            }
            case Mover::Kind::Rise: {
                float f = std::fmod(m.speed * t + m.phase, 1.0f);
                m.rt->anchored_position = m.base + Vec2{0, m.swing.y * f};
                // Replaces the alpha set when building. It is 0 at both ends of the rise and 0.8
                // halfway, which hides the jump from top to bottom.
                if (auto* img = o.get<Image>()) img->color.a = 0.8f * std::sin(kPi * f);
                break;
            }
            case Mover::Kind::Turn:
                o.set_local_euler({0, 0, wrap_degrees(m.speed * t)});
                break;
        }
    }
    for (Line& l : lines_) {
        // From the kite's lower corner (it turns with the kite) down to the hand.
        float size = l.kite->size_delta.y;
        float turn = l.kite->object().local_euler().z * kDegToRad;
        // Turns the point 0.36 of the size below the centre: at 0 degrees it is straight down, at
        // 90 degrees it is straight to the right.
        Vec2 corner = l.kite->anchored_position +
                      Vec2{std::sin(turn) * size * 0.36f, -std::cos(turn) * size * 0.36f};
        Vec2 d = corner - l.hand;
        float len = d.length();
        // The line's pivot is its centre, so it sits midway between hand and corner and is as tall
        // as the distance between them.
        l.line->anchored_position = (corner + l.hand) * 0.5f;
        l.line->size_delta = {3, len};
        // The rect stands along +y; turn it onto the line (counter-clockwise positive).
        l.line->object().set_local_euler({0, 0, wrap_degrees(-std::atan2(d.x, d.y) * kRadToDeg)});
    }
}

}  // namespace eng
