/*
 * Builds UI objects by layering small helpers: place or spanning sets the rect, paint or write
 * adds the visual, and panel, label, image and button combine these on one new child. The caller
 * gets back a reference to the object or component, to adjust further.
 */
#include "platform/ui/ui_kit.h"

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace eng::ui {

RectTransform& place(Object& o, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot) {
    auto& rt = o.add<RectTransform>();
    // Coinciding anchors span none of the parent, so size_delta below is the rect's full size and
    // does not stretch with the parent.
    rt.anchor_min = rt.anchor_max = anchor;
    rt.pivot = pivot;
    rt.anchored_position = pos;
    rt.size_delta = size;
    return rt;
}

Object& placed(Scene& s, Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
               Vec2 pivot) {
    Object& o = s.create(name, &parent);
    place(o, anchor, pos, size, pivot);
    return o;
}

Object& spanning(Scene& s, Object& parent, const std::string& name, Vec2 min, Vec2 max,
                 float inset) {
    Object& o = s.create(name, &parent);
    auto& rt = o.add<RectTransform>();
    rt.set_anchors(min, max);
    // The maximum corner is inset by a negative offset: between anchors 0 and 1 of a 200 by 100
    // parent, an inset of 10 leaves 180 by 80.
    rt.set_offsets({inset, inset}, {-inset, -inset});
    return o;
}

Object& canvas(Scene& s, const std::string& name, int order, bool active) {
    // Created without a parent, so UiSystem treats it as a root; while inactive it is left out of
    // both drawing and hit testing.
    Object& o = s.create(name);
    o.add<Canvas>(order);
    o.set_active(active);
    return o;
}

Image& paint(Object& o, Color c, std::shared_ptr<const Texture> tex, float radius) {
    auto& img = o.add<Image>(c);
    img.texture = std::move(tex);
    img.corner_radius = radius;
    // UiSystem counts an image with this flag as a hit area, so decoration would otherwise stop
    // touches meant for what lies beneath it.
    img.raycast_target = false;
    return img;
}

Text& write(Object& o, const std::string& str, const TextStyle& style) {
    auto& t = o.add<Text>(str);
    t.font_size = style.font;
    t.color = style.color;
    t.align = style.align;
    t.bold = style.bold;
    t.shadow = style.shadow;
    t.wrap = style.wrap;
    return t;
}

Object& panel(Scene& s, Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
              Color c, float radius, Vec2 pivot) {
    Object& o = placed(s, parent, name, anchor, pos, size, pivot);
    paint(o, c, nullptr, radius);
    return o;
}

Text& label(Scene& s, Object& parent, const std::string& name, const std::string& str, Vec2 anchor,
            Vec2 pos, Vec2 size, const TextStyle& style, Vec2 pivot) {
    return write(placed(s, parent, name, anchor, pos, size, pivot), str, style);
}

Image& image(Scene& s, Object& parent, const std::string& name, std::shared_ptr<const Texture> tex,
             Vec2 anchor, Vec2 pos, Vec2 size, Color tint, Vec2 pivot) {
    return paint(placed(s, parent, name, anchor, pos, size, pivot), tint, std::move(tex));
}

Button& button(Scene& s, Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
               Color c, float radius, std::function<void()> on_click, Vec2 pivot) {
    Object& o = placed(s, parent, name, anchor, pos, size, pivot);
    // Undoes paint's pass-through setting: the image supplies the hit area, and the Button on the
    // same object receives the touch.
    paint(o, c, nullptr, radius).raycast_target = true;
    auto& b = o.add<Button>();
    if (on_click) b.add_on_click(std::move(on_click));
    return b;
}

}  // namespace eng::ui
