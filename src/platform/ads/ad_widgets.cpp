#include "platform/ads/ad_widgets.h"

#include "platform/ads/ad_art.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace eng::ad_ui {

namespace {
const Color kBadge{1.0f, 0.78f, 0.16f, 1};
const Color kBadgeInk{0.16f, 0.12f, 0.02f, 1};
}  // namespace

Object& placed(Object& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos,
               Vec2 size) {
    Object& o = parent.scene()->create(name, &parent);
    auto& rt = o.add<RectTransform>();
    rt.anchor_min = rt.anchor_max = anchor;
    rt.pivot = pivot;
    rt.anchored_position = pos;
    rt.size_delta = size;
    return o;
}

Object& spanning(Object& parent, const std::string& name, Vec2 min, Vec2 max, float inset) {
    Object& o = parent.scene()->create(name, &parent);
    auto& rt = o.add<RectTransform>();
    rt.set_anchors(min, max);
    rt.set_offsets({inset, inset}, {-inset, -inset});
    return o;
}

Image& paint(Object& o, Color c, std::shared_ptr<const Texture> tex, float radius) {
    auto& img = o.add<Image>(c);
    img.texture = std::move(tex);
    img.corner_radius = radius;
    img.raycast_target = false;
    return img;
}

Text& write(Object& o, const std::string& text, float size, Color c, TextAlign align, bool bold) {
    auto& t = o.add<Text>(text);
    t.font_size = size;
    t.color = c;
    t.align = align;
    t.bold = bold;
    return t;
}

Button& pill_button(Object& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos,
                    Vec2 size, Color fill, const std::string& caption, float font,
                    std::function<void()> on_click) {
    Object& o = placed(parent, name, anchor, pivot, pos, size);
    o.add<Image>(fill).corner_radius = size.y / 2;
    auto& b = o.add<Button>();
    if (on_click) b.add_on_click(std::move(on_click));
    Object& label = spanning(o, name + "_TXT", {0, 0}, {1, 1}, 8);
    write(label, caption, font, {1, 1, 1, 1}, TextAlign::MiddleCenter, true).wrap = false;
    return b;
}

Button& icon_button(Object& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos,
                    float size, std::shared_ptr<const Texture> icon,
                    std::function<void()> on_click) {
    Object& o = placed(parent, name, anchor, pivot, pos, {size, size});
    auto& disc = o.add<Image>(Color{0.05f, 0.05f, 0.07f, 0.62f});
    disc.texture = ad_art::disc();
    auto& b = o.add<Button>();
    b.add_on_click(std::move(on_click));
    Object& glyph = spanning(o, name + "_Icon", {0, 0}, {1, 1}, size * 0.18f);
    paint(glyph, {1, 1, 1, 0.95f}, std::move(icon));
    return b;
}

Object& ad_badge(Object& parent, Vec2 anchor, Vec2 pivot, Vec2 pos, bool test_ad) {
    Vec2 size = test_ad ? Vec2{150, 44} : Vec2{70, 44};
    Object& o = placed(parent, "Ad_Badge", anchor, pivot, pos, size);
    paint(o, kBadge, nullptr, 8);
    Object& label = spanning(o, "Ad_Badge_TXT", {0, 0}, {1, 1});
    write(label, test_ad ? "Test Ad" : "Ad", 28, kBadgeInk, TextAlign::MiddleCenter, true).wrap =
        false;
    return o;
}

Object& brand_icon(Object& parent, Vec2 anchor, Vec2 pivot, Vec2 pos, float size,
                   const AdCreative& c) {
    Object& o = placed(parent, "Ad_Logo", anchor, pivot, pos, {size, size});
    // A flat colour: textured fans with rounded corners are dropped at some positions by
    // SDL 2.26's software renderer (the off-screen one screenshots use).
    paint(o, c.primary, nullptr, size * 0.22f);
    using M = AdCreative::Motif;
    ad_art::Tex glyph;
    switch (c.motif) {
        case M::Kites:
            glyph = ad_art::kite_paper();
            break;
        case M::Spool:
            glyph = ad_art::spool_frame();
            break;
        case M::Chai:
            glyph = ad_art::chai_glass();
            break;
        case M::Festival:
            glyph = ad_art::rays();
            break;
        case M::Sweets:
            glyph = ad_art::spiral();
            break;
    }
    paint(spanning(o, "Ad_Logo_Glyph", {0, 0}, {1, 1}, size * 0.16f), {1, 1, 1, 0.95f}, glyph);
    return o;
}

Color darker(Color c, float amount) {
    return lerp(c, Color{0, 0, 0, c.a}, amount);
}

}  // namespace eng::ad_ui
