// The makers every screen is built with: a UI object with its rect and the
// component that shows it, in one call. They carry no look of their own: colours,
// fonts and sizes come from the caller, so each screen keeps its palette.
//
// Rects are anchored at one point of the parent rect (`anchor`); `pos` is the
// pivot's offset from that point and `size` the rect's size, in canvas units. The
// pivot defaults to the rect's middle. Images made here let touches through,
// except a button's, which catches them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"

namespace eng {

class Button;
class Image;
class Object;
class RectTransform;
class Scene;
class Text;
class Texture;

namespace ui {

inline constexpr Vec2 kMiddle{0.5f, 0.5f};

// How a label reads. The defaults are a bare Text's.
struct TextStyle {
    float font = 40;
    Color color{};
    TextAlign align = TextAlign::MiddleCenter;
    bool bold = false;
    bool shadow = false;
    bool wrap = true;
};

// Gives `o` a rect anchored at `anchor` of its parent.
RectTransform& place(Object& o, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = kMiddle);
// A child of `parent` with such a rect and nothing else.
Object& placed(Scene& s, Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
               Vec2 pivot = kMiddle);
// A child filling the parent rect between the fractions `min` and `max`, inset by `inset`.
Object& spanning(Scene& s, Object& parent, const std::string& name, Vec2 min = {0, 0},
                 Vec2 max = {1, 1}, float inset = 0);
// A root canvas drawn at `order` among the others (higher on top).
Object& canvas(Scene& s, const std::string& name, int order, bool active = true);

// An image on `o`: colour `c`, optionally textured and rounded; it lets touches through.
Image& paint(Object& o, Color c, std::shared_ptr<const Texture> tex = nullptr, float radius = 0);
// A Text on `o` showing `str` in `style`.
Text& write(Object& o, const std::string& str, const TextStyle& style);

// A flat panel of colour `c` with corners rounded by `radius`.
Object& panel(Scene& s, Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
              Color c, float radius = 0, Vec2 pivot = kMiddle);
// A label.
Text& label(Scene& s, Object& parent, const std::string& name, const std::string& str, Vec2 anchor,
            Vec2 pos, Vec2 size, const TextStyle& style, Vec2 pivot = kMiddle);
// A picture `tex` tinted by `tint`.
Image& image(Scene& s, Object& parent, const std::string& name, std::shared_ptr<const Texture> tex,
             Vec2 anchor, Vec2 pos, Vec2 size, Color tint = {1, 1, 1, 1}, Vec2 pivot = kMiddle);
// A button on a rounded image of colour `c`, calling `on_click` (if set) on every click.
// Its caption and decorations are the caller's: children added to the returned object.
Button& button(Scene& s, Object& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
               Color c, float radius, std::function<void()> on_click, Vec2 pivot = kMiddle);

}  // namespace ui
}  // namespace eng
