#include "scenes/play_dialogs_ui.h"

#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/art/ui_art.h"

namespace dialog_ui {

eng::RectTransform& place(eng::Object& o, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                          eng::Vec2 pivot) {
    auto& rt = o.add<eng::RectTransform>();
    rt.anchor_min = rt.anchor_max = anchor;
    rt.pivot = pivot;
    rt.anchored_position = pos;
    rt.size_delta = size;
    return rt;
}

eng::Object& canvas(eng::Scene& s, const std::string& name, int order, bool active) {
    eng::Object& o = s.create(name);
    o.add<eng::Canvas>(order);
    o.set_active(active);
    return o;
}

eng::Object& veil(eng::Scene& s, eng::Object& parent, float alpha) {
    eng::Object& o = s.create(parent.name() + "_Veil", &parent);
    o.add<eng::RectTransform>().stretch();
    o.add<eng::Image>(eng::Color{0.01f, 0.02f, 0.05f, alpha});
    return o;
}

eng::Object& modal(eng::Scene& s, const std::string& name, int order, float dim) {
    eng::Object& can = canvas(s, name, order, false);
    veil(s, can, dim);
    return can;
}

eng::Object& panel(eng::Scene& s, eng::Object& parent, const std::string& name, eng::Vec2 anchor,
                   eng::Vec2 pos, eng::Vec2 size, eng::Color c, float radius, bool catch_touches) {
    eng::Object& o = s.create(name, &parent);
    place(o, anchor, pos, size);
    auto& img = o.add<eng::Image>(c);
    img.corner_radius = radius;
    img.raycast_target = catch_touches;
    return o;
}

eng::Object& window(eng::Scene& s, eng::Object& parent, const std::string& name,
                    const std::string& title, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                    eng::Color title_colour) {
    // A soft shadow under the body lifts it off the scene.
    panel(s, parent, name + "_Shadow", anchor, pos + eng::Vec2{0, -14}, size + eng::Vec2{24, 24},
          {0, 0, 0, 0.35f}, 48);
    eng::Object& body = panel(s, parent, name, anchor, pos, size, kWindow, 40, true);
    eng::Object& band = panel(s, body, name + "_Header", {0.5f, 1}, {0, -70}, {size.x - 28, 112},
                              kWindowHeader, 30);
    text(s, band, name + "_Title", title, {0.5f, 0.5f}, {0, 0}, {size.x - 60, 100}, 64,
         title_colour);
    return body;
}

eng::Text& text(eng::Scene& s, eng::Object& parent, const std::string& name, const std::string& str,
                eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, float font, eng::Color c,
                eng::TextAlign align, bool bold) {
    eng::Object& o = s.create(name, &parent);
    place(o, anchor, pos, size);
    auto& t = o.add<eng::Text>(str);
    t.font_size = font;
    t.color = c;
    t.align = align;
    t.bold = bold;
    t.shadow = true;
    t.wrap = false;
    return t;
}

eng::Image& picture(eng::Scene& s, eng::Object& parent, const std::string& name, Picture pic,
                    eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size, eng::Color tint) {
    eng::Object& o = s.create(name, &parent);
    place(o, anchor, pos, size);
    auto& img = o.add<eng::Image>(tint);
    img.texture = std::move(pic);
    img.preserve_aspect = true;
    img.raycast_target = false;
    return img;
}

eng::Button& button(eng::Scene& s, eng::Object& parent, const std::string& name,
                    const std::string& caption, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size,
                    eng::Color c, std::function<void()> on_click, float font) {
    eng::Object& o = s.create(name, &parent);
    place(o, anchor, pos, size);
    auto& img = o.add<eng::Image>(c);
    img.corner_radius = size.y * 0.5f;
    auto& b = o.add<eng::Button>();
    b.add_on_click(std::move(on_click));
    // A lighter top half reads as a raised key.
    panel(s, o, name + "_Shine", {0.5f, 1}, {0, -size.y * 0.27f}, {size.x - 16, size.y * 0.42f},
          {1, 1, 1, 0.14f}, size.y * 0.21f);
    text(s, o, name + "_Label", caption, {0.5f, 0.5f}, {0, 0}, size, font);
    return b;
}

eng::Image& icon_button(eng::Scene& s, eng::Object& parent, const std::string& name,
                        const std::string& icon_name, Picture icon, eng::Vec2 anchor, eng::Vec2 pos,
                        float size, eng::Color c, std::function<void()> on_click) {
    eng::Object& o = s.create(name, &parent);
    place(o, anchor, pos, {size, size});
    auto& img = o.add<eng::Image>(c);
    img.texture = art::disc_texture();
    o.add<eng::Button>().add_on_click(std::move(on_click));
    eng::Object& rim = s.create(name + "_Rim", &o);
    place(rim, {0.5f, 0.5f}, {0, 0}, {size, size});
    auto& ri = rim.add<eng::Image>(eng::Color{1, 1, 1, 0.7f});
    ri.texture = art::ring_texture(0.07f);
    ri.raycast_target = false;
    return picture(s, o, icon_name, std::move(icon), {0.5f, 0.5f}, {0, 0},
                   {size * 0.62f, size * 0.62f});
}

eng::Slider& slider(eng::Scene& s, eng::Object& parent, const std::string& name, eng::Vec2 anchor,
                    eng::Vec2 pos, eng::Vec2 size, eng::Color fill,
                    std::function<void()> on_change) {
    eng::Object& o = s.create(name, &parent);
    place(o, anchor, pos, size);
    // The track catches the touches; the slider is as tall as a finger, the track thin.
    auto& hit = o.add<eng::Image>(eng::Color{1, 1, 1, 0});
    hit.raycast_target = true;
    eng::Object& track =
        panel(s, o, name + "_Track", {0.5f, 0.5f}, {0, 0}, {size.x, 22}, {0, 0, 0, 0.55f}, 11);
    eng::Object& f = s.create(name + "_Fill", &track);
    f.add<eng::RectTransform>().stretch(3);
    auto& fill_img = f.add<eng::Image>(fill);
    fill_img.raycast_target = false;
    eng::Object& handle = s.create(name + "_Handle", &o);
    place(handle, {0, 0.5f}, {0, 0}, {size.y, size.y});
    auto& himg = handle.add<eng::Image>(eng::Color{1, 1, 1, 1});
    himg.texture = art::disc_texture();
    himg.raycast_target = false;
    auto& sl = o.add<eng::Slider>();
    sl.fill = &fill_img;
    sl.handle = &handle;
    sl.add_on_value_changed([fn = std::move(on_change)](float) { fn(); });
    return sl;
}

}  // namespace dialog_ui
