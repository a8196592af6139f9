/*
 * Builds the small pieces that the banner and the interstitial are put together from. The
 * functions keep no state: each builder takes the scene from its parent, so the parent must
 * already belong to one, makes its object there through the UI kit and returns it for further
 * setup. The overlays rely on the child names as well as on the returned objects, since they look
 * up a button's caption by name to change it after a click.
 */
#include "platform/ads/ad_widgets.h"

#include "platform/ads/ad_art.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_kit.h"

namespace eng::ad_ui {

namespace {
const Color kBadge{1.0f, 0.78f, 0.16f, 1};
const Color kBadgeInk{0.16f, 0.12f, 0.02f, 1};
}  // namespace

Button& pill_button(Object& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos,
                    Vec2 size, Color fill, const std::string& caption, float font,
                    std::function<void()> on_click) {
    Scene& s = *parent.scene();
    // A corner radius of half the height turns the short sides into half circles: a 280 by 70
    // button gets a radius of 35.
    Button& b = ui::button(s, parent, name, anchor, pos, size, fill, size.y / 2,
                           std::move(on_click), pivot);
    // The overlays find this caption with find_child under the button's name plus "_TXT". With
    // another suffix they would find nothing, and the text would no longer change on a click.
    ui::write(ui::spanning(s, b.object(), name + "_TXT", {0, 0}, {1, 1}, 8), caption,
              {.font = font, .color = {1, 1, 1, 1}, .bold = true, .wrap = false});
    return b;
}

Button& icon_button(Object& parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos,
                    float size, std::shared_ptr<const Texture> icon,
                    std::function<void()> on_click) {
    Scene& s = *parent.scene();
    Button& b = ui::button(s, parent, name, anchor, pos, {size, size}, {0.05f, 0.05f, 0.07f, 0.62f},
                           0, std::move(on_click), pivot);
    // The button itself is made with a corner radius of 0; the disc texture is what gives it its
    // round shape.
    b.object().get<Image>()->texture = ad_art::disc();
    // The icon's margin grows with the button, so its proportions hold at different sizes: at size
    // 88 it is 15.84 units.
    ui::paint(ui::spanning(s, b.object(), name + "_Icon", {0, 0}, {1, 1}, size * 0.18f),
              {1, 1, 1, 0.95f}, std::move(icon));
    return b;
}

Object& ad_badge(Object& parent, Vec2 anchor, Vec2 pivot, Vec2 pos, bool test_ad) {
    Scene& s = *parent.scene();
    // The caption does not wrap, so the longer "Test Ad" needs a wider plate at the same height.
    Vec2 size = test_ad ? Vec2{150, 44} : Vec2{70, 44};
    Object& o = ui::panel(s, parent, "Ad_Badge", anchor, pos, size, kBadge, 8, pivot);
    ui::write(ui::spanning(s, o, "Ad_Badge_TXT"), test_ad ? "Test Ad" : "Ad",
              {.font = 28, .color = kBadgeInk, .bold = true, .wrap = false});
    return o;
}

Object& brand_icon(Object& parent, Vec2 anchor, Vec2 pivot, Vec2 pos, float size,
                   const AdCreative& c) {
    Scene& s = *parent.scene();
    // A flat colour: textured fans with rounded corners are dropped at some positions by
    // SDL 2.26's software renderer (the off-screen one screenshots use).
    Object& o =
        ui::panel(s, parent, "Ad_Logo", anchor, pos, {size, size}, c.primary, size * 0.22f, pivot);
    using M = AdCreative::Motif;
    ad_art::Tex glyph;
    // There is no default case: a new motif needs its own line here, or the glyph stays as it was
    // default-constructed.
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
    ui::paint(ui::spanning(s, o, "Ad_Logo_Glyph", {0, 0}, {1, 1}, size * 0.16f), {1, 1, 1, 0.95f},
              glyph);
    return o;
}

Color darker(Color c, float amount) {
    // The target is black with the alpha of `c`, so only the colour channels move. With an amount
    // of 0.25 a red of 0.8 becomes 0.6, while the opacity stays the same.
    return lerp(c, Color{0, 0, 0, c.a}, amount);
}

}  // namespace eng::ad_ui
