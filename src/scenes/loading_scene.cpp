#include "scenes/loading_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_kit.h"
#include "scenes/sound_object.h"
#include "state/Loading_Script.h"

namespace {

const char* const kTips[] = {
    "Tap DHIL to let line out and KHECH to pull it in.",
    "Cross another kite's line to start a patch: the harder tapper cuts the other.",
    "A patch lasts two seconds. Keep tapping until it is decided!",
    "Swipe up to let line out, swipe down to pull it in.",
    "Steer with the joystick; a quick flick gives your kite a thumka.",
    "Every kite you cut pays 10 coins. Spend them on kites and reels in the shop.",
    "A new day brings a free spin of the fortune wheel.",
    "A longer line climbs higher, but the sky has its edges.",
};

float smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

eng::Color mix(eng::Color a, eng::Color b, float t) {
    return eng::lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

// Whether (u, v) lies inside the diamond kite centred at (cu, cv) of half-size r,
// and its tail of little bows hanging below.
float kite_cover(float u, float v, float cu, float cv, float r, float aspect) {
    float du = (u - cu) * aspect, dv = v - cv;
    float d = std::fabs(du) / (r * 0.8f) + std::fabs(dv) / r;
    float body = 1 - smooth(0.96f, 1.04f, d);
    float tail = 0;
    for (int k = 1; k <= 4; ++k) {
        float tu = cu + std::sin(k * 1.3f) * r * 0.25f / aspect, tv = cv + r * (1 + k * 0.55f);
        float dd = std::hypot((u - tu) * aspect, v - tv);
        tail = std::max(tail, 1 - smooth(r * 0.12f, r * 0.18f, dd));
    }
    return std::max(body, tail);
}

// The background: a dusk sky, a low sun, kites, and the roofs of the old city.
std::shared_ptr<eng::Texture> dusk_texture() {
    const int w = 640, h = 360;
    const float aspect = static_cast<float>(w) / h;
    // Roof heights of the skyline, with water tanks and a dome or two.
    eng::Random rng(1947);
    std::vector<float> roof(w);
    for (int x = 0; x < w;) {
        int width = rng.range(18, 60);
        float top = rng.range(0.68f, 0.84f);
        for (int i = 0; i < width && x < w; ++i, ++x) roof[static_cast<size_t>(x)] = top;
    }
    struct Kite {
        float u, v, r;
        eng::Color c;
    };
    // Kept clear of the title in the upper middle.
    const Kite kites[] = {{0.16f, 0.34f, 0.045f, {0.95f, 0.25f, 0.3f, 1}},
                          {0.85f, 0.14f, 0.035f, {1.0f, 0.82f, 0.2f, 1}},
                          {0.9f, 0.44f, 0.026f, {0.25f, 0.75f, 0.55f, 1}},
                          {0.07f, 0.1f, 0.022f, {0.55f, 0.4f, 0.95f, 1}}};
    return eng::Texture::make(w, h, [&](float u, float v) {
        // Sky: deep blue at the top to saffron at the horizon.
        eng::Color top{0.11f, 0.12f, 0.33f, 1}, mid{0.55f, 0.3f, 0.48f, 1},
            low{0.98f, 0.6f, 0.3f, 1};
        eng::Color c = v < 0.45f ? mix(top, mid, v / 0.45f) : mix(mid, low, (v - 0.45f) / 0.35f);
        // The low sun and its glow.
        float sd = std::hypot((u - 0.62f) * aspect, v - 0.7f);
        c = mix(c, {1.0f, 0.85f, 0.55f, 1}, (1 - smooth(0.0f, 0.35f, sd)) * 0.5f);
        c = mix(c, {1.0f, 0.93f, 0.7f, 1}, 1 - smooth(0.085f, 0.095f, sd));
        // Kites and their lines down to the roofs.
        for (const Kite& k : kites) {
            float line_u = k.u + (v - k.v) * 0.35f;
            if (v > k.v && v < 0.8f && std::fabs((u - line_u) * w) < 0.6f)
                c = mix(c, {0.2f, 0.15f, 0.25f, 1}, 0.55f);
            c = mix(c, k.c, kite_cover(u, v, k.u, k.v, k.r, aspect));
        }
        // The skyline.
        int x = std::clamp(static_cast<int>(u * w), 0, w - 1);
        float r = roof[static_cast<size_t>(x)];
        float tank = (x % 97 > 80 && x % 97 < 92) ? 0.025f : 0.0f;
        float dome = std::max(0.0f, 0.05f - std::fabs(u - 0.33f) * 0.9f);
        float edge = std::min({r - tank, r, 0.8f - dome});
        if (v > edge) {
            eng::Color roofc =
                mix({0.22f, 0.12f, 0.2f, 1}, {0.1f, 0.06f, 0.12f, 1}, (v - edge) * 3);
            // A few lit windows.
            unsigned wx = static_cast<unsigned>(u * 160), wy = static_cast<unsigned>(v * 90);
            unsigned hash = (wx * 73856093u) ^ (wy * 19349663u);
            if (v > edge + 0.04f && wx % 2 == 0 && wy % 2 == 0 && (hash >> 7) % 5 == 0)
                roofc = {1.0f, 0.75f, 0.4f, 1};
            c = roofc;
        }
        return c;
    });
}

// The loading screen's labels: shadowed and wrapping, in its own sizes and colours.
eng::Text& label(eng::Scene& s, eng::Object& parent, const std::string& name,
                 const std::string& text, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                 float font, eng::Color c, bool bold) {
    return eng::ui::label(s, parent, name, text, anchor, pos, size,
                          {.font = font, .color = c, .bold = bold, .shadow = true, .wrap = true});
}

}  // namespace

void build_loading(eng::Scene& s) {
    eng::Object& router = s.create("Loading_Script");
    auto& ls = router.add<Loading_Script>();

    eng::Object& canvas = s.create("Loading_Can");
    canvas.add<eng::Canvas>(0);
    eng::Object& bg = s.create("Loading_BG", &canvas);
    bg.add<eng::RectTransform>().stretch();
    auto& bgi = bg.add<eng::Image>(eng::Color{1, 1, 1, 1});
    static std::shared_ptr<eng::Texture> sky = dusk_texture();
    bgi.texture = sky;
    bgi.raycast_target = false;

    label(s, canvas, "Title_TXT", "KITE FIGHT", {0.5f, 1}, {0, -230}, {1400, 200}, 150,
          {1, 0.95f, 0.85f, 1}, true);
    label(s, canvas, "Subtitle_TXT", "rooftop kite fighting", {0.5f, 1}, {0, -345}, {1200, 70}, 46,
          {1, 0.85f, 0.65f, 0.95f}, false);

    // The bar: a dark rounded track with a saffron fill. It stands clear of the banner
    // a level's end leaves showing along the bottom edge, so the tip is never under it.
    constexpr float kPanelHeight = 190;
    eng::Object& panel =
        eng::ui::placed(s, canvas, "Loading_Panel", {0.5f, 0},
                        {0, eng::kBannerStripHeight + 30 + kPanelHeight / 2}, {1180, kPanelHeight});
    auto& pi = panel.add<eng::Image>(eng::Color{0.05f, 0.04f, 0.1f, 0.55f});
    pi.corner_radius = 30;
    pi.raycast_target = false;
    label(s, panel, "Loading_TXT", "LOADING", {0.5f, 1}, {0, -38}, {600, 50}, 36, {1, 1, 1, 0.9f},
          true);
    eng::Object& track =
        eng::ui::placed(s, panel, "Fill_Bar_Track", {0.5f, 0.5f}, {0, -10}, {1060, 44});
    auto& ti = track.add<eng::Image>(eng::Color{0, 0, 0, 0.5f});
    ti.corner_radius = 22;
    ti.raycast_target = false;
    eng::Object& fill = s.create("Fill_Bar", &track);
    fill.add<eng::RectTransform>().stretch(5);
    auto& fi = fill.add<eng::Image>(eng::Color{1.0f, 0.62f, 0.18f, 1});
    fi.fill_method = eng::Image::FillMethod::Horizontal;
    fi.fill_amount = 0;
    fi.corner_radius = 17;
    fi.raycast_target = false;
    ls.Fill_Bar = &fi;

    const size_t tip =
        static_cast<size_t>(eng::random().range(0, static_cast<int>(std::size(kTips))));
    label(s, panel, "Tip_TXT", std::string("TIP: ") + kTips[tip], {0.5f, 0}, {0, 36}, {1120, 50},
          30, {1, 0.9f, 0.75f, 0.95f}, false);

    // Last: the sound manager moves itself out of the scene when it wakes.
    build_sound_object(s);
}
