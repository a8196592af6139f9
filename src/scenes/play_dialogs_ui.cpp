/*
 * Assembles dialog pieces from the kit's panels, labels, images and buttons: each builder creates
 * objects under the parent it is given and returns the one a caller is likely to wire further. No
 * state is kept here; what ties the builders together is object names. A dialog starts with modal,
 * which makes the canvas and its veil, and goes on with window, which finds that veil by name on
 * its parent. So a window has to be built after the veil, directly on the canvas modal returned,
 * for the two to be linked.
 */
#include "scenes/play_dialogs_ui.h"

#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/art/ui_art.h"

namespace dialog_ui {

namespace {

// The dialogs' labels: a drop shadow for the sky behind, one line each.
eng::ui::TextStyle dialog_text(float font, eng::Color c, eng::TextAlign align, bool bold) {
    return {.font = font, .color = c, .align = align, .bold = bold, .shadow = true, .wrap = false};
}

}  // namespace

eng::Object& veil(eng::Scene& s, eng::Object& parent, float alpha) {
    // window() searches for this same name, the parent's name plus "_Veil". Change the suffix in
    // one place alone and the lookup finds nothing, with no error.
    eng::Object& o = eng::ui::spanning(s, parent, parent.name() + "_Veil");
    // The veil catches every touch.
    eng::ui::paint(o, {0.01f, 0.02f, 0.05f, alpha}).raycast_target = true;
    return o;
}

eng::Object& modal(eng::Scene& s, const std::string& name, int order, float dim) {
    eng::Object& can = canvas(s, name, order, false);
    veil(s, can, dim);
    return can;
}

eng::Object& panel(eng::Scene& s, eng::Object& parent, const std::string& name, eng::Vec2 anchor,
                   eng::Vec2 pos, eng::Vec2 size, eng::Color c, float radius, bool catch_touches) {
    eng::Object& o = eng::ui::panel(s, parent, name, anchor, pos, size, c, radius);
    // Set in both cases, so the result does not depend on what the kit's panel chose for touches.
    o.get<eng::Image>()->raycast_target = catch_touches;
    return o;
}

// Builds back to front: shadow, body, then the band and title as children of the body. For an 800
// x 600 window the shadow is 824 x 624 and 14 lower, so it shows 12 at the sides and 26 at the
// bottom, and ends 2 short of the top edge.
eng::Object& window(eng::Scene& s, eng::Object& parent, const std::string& name,
                    const std::string& title, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                    eng::Color title_colour) {
    // A soft shadow under the body lifts it off the scene.
    eng::Object& shadow = panel(s, parent, name + "_Shadow", anchor, pos + eng::Vec2{0, -14},
                                size + eng::Vec2{24, 24}, {0, 0, 0, 0.35f}, 48);
    eng::Object& body = panel(s, parent, name, anchor, pos, size, kWindow, 40, true);
    // The shadow, and the veil of the modal the window opens on, show only round it.
    shadow.get<eng::Image>()->cover = &body;
    // A parent without a veil is simply skipped. A veil that already has a cover keeps it, so with
    // two windows on one canvas the first one built stays the cover.
    if (eng::Object* v = parent.find_child(parent.name() + "_Veil"))
        if (auto* img = v->get<eng::Image>(); img && !img->cover) img->cover = &body;
    // Leaves an even margin of 14: the width loses 28, half on each side, and the centre at 70
    // less half of 112 puts the top edge 14 below the body's.
    eng::Object& band = panel(s, body, name + "_Header", {0.5f, 1}, {0, -70}, {size.x - 28, 112},
                              kWindowHeader, 30);
    text(s, band, name + "_Title", title, {0.5f, 0.5f}, {0, 0}, {size.x - 60, 100}, 64,
         title_colour);
    return body;
}

eng::Text& text(eng::Scene& s, eng::Object& parent, const std::string& name, const std::string& str,
                eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, float font, eng::Color c,
                eng::TextAlign align, bool bold) {
    return eng::ui::label(s, parent, name, str, anchor, pos, size,
                          dialog_text(font, c, align, bold));
}

eng::Image& picture(eng::Scene& s, eng::Object& parent, const std::string& name, Picture pic,
                    eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, eng::Color tint) {
    eng::Image& img = eng::ui::image(s, parent, name, std::move(pic), anchor, pos, size, tint);
    // Makes `size` a box to fit into, not a shape to stretch to.
    img.preserve_aspect = true;
    return img;
}

eng::Button& button(eng::Scene& s, eng::Object& parent, const std::string& name,
                    const std::string& caption, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                    eng::Color c, std::function<void()> on_click, float font) {
    // A corner radius of half the height gives fully round ends. At height 100 the shine added
    // below covers 6 to 48 from the top, just short of the middle, and as a panel without
    // `catch_touches` it lets taps through to the button.
    eng::Button& b =
        eng::ui::button(s, parent, name, anchor, pos, size, c, size.y * 0.5f, std::move(on_click));
    eng::Object& o = b.object();
    // A lighter top half reads as a raised key.
    panel(s, o, name + "_Shine", {0.5f, 1}, {0, -size.y * 0.27f}, {size.x - 16, size.y * 0.42f},
          {1, 1, 1, 0.14f}, size.y * 0.21f);
    text(s, o, name + "_Label", caption, {0.5f, 0.5f}, {0, 0}, size, font);
    return b;
}

eng::Image& icon_button(eng::Scene& s, eng::Object& parent, const std::string& name,
                        const std::string& icon_name, Picture icon, eng::Vec2 anchor, eng::Vec2 pos,
                        float size, eng::Color c, std::function<void()> on_click) {
    eng::Object& o =
        eng::ui::button(s, parent, name, anchor, pos, {size, size}, c, 0, std::move(on_click))
            .object();
    // The disc texture gives the round shape, which is why the button is made with radius 0. The
    // icon's box is 0.62 of the size: at 100 its corners lie about 44 from the centre, inside the
    // disc's 50.
    o.get<eng::Image>()->texture = art::disc_texture();
    eng::ui::image(s, o, name + "_Rim", art::ring_texture(0.07f), {0.5f, 0.5f}, {0, 0},
                   {size, size}, {1, 1, 1, 0.7f});
    return picture(s, o, icon_name, std::move(icon), {0.5f, 0.5f}, {0, 0},
                   {size * 0.62f, size * 0.62f});
}

eng::Slider& slider(eng::Scene& s, eng::Object& parent, const std::string& name, eng::Vec2 anchor,
                    eng::Vec2 pos, eng::Vec2 size, eng::Color fill,
                    std::function<void()> on_change) {
    eng::Object& o = eng::ui::placed(s, parent, name, anchor, pos, size);
    // The track catches the touches; the slider is as tall as a finger, the track thin.
    eng::ui::paint(o, {1, 1, 1, 0}).raycast_target = true;
    eng::Object& track =
        panel(s, o, name + "_Track", {0.5f, 0.5f}, {0, 0}, {size.x, 22}, {0, 0, 0, 0.55f}, 11);
    eng::Image& fill_img =
        eng::ui::paint(eng::ui::spanning(s, track, name + "_Fill", {0, 0}, {1, 1}, 3), fill);
    // Hangs on the slider's object, not on the thin track, and starts at the left end. Its
    // diameter is the slider's full height.
    eng::Image& handle = eng::ui::image(s, o, name + "_Handle", art::disc_texture(), {0, 0.5f},
                                        {0, 0}, {size.y, size.y});
    auto& sl = o.add<eng::Slider>();
    sl.fill = &fill_img;
    sl.handle = &handle.object();
    // The new value is dropped, so a caller that needs it reads it from the returned slider.
    // `on_change` must hold a callable, as calling an empty std::function throws.
    sl.add_on_value_changed([fn = std::move(on_change)](float) { fn(); });
    return sl;
}

}  // namespace dialog_ui
