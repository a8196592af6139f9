#include "platform/ui/text.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"

namespace eng {

namespace {
// Shadow offset as a share of the font size, and never less than this many units.
constexpr float kShadowShare = 0.06f;
constexpr float kShadowMin = 2.0f;
constexpr float kShadowAlpha = 0.55f;
}  // namespace

std::vector<TextRun> Text::runs() const {
    if (rich_text) return parse_rich_text(text_, font_size, color, bold);
    if (text_.empty()) return {};
    return {TextRun{text_, font_size, color, bold}};
}

void Text::draw(DrawList& out) const {
    std::vector<TextRun> styled = runs();
    if (styled.empty()) return;
    UiFrame f = ui_frame(object());
    Vec2 scale = f.to_canvas.axis_scale();
    if (scale.x < 1e-4f || scale.y < 1e-4f) return;  // scaled away (a popup opening)
    for (auto& r : styled) r.size *= scale.y;

    // Backends lay text out in an upright box turned about its centre, so the
    // box keeps its own size and only the centre follows the map.
    Vec2 c = to_draw_space(f.to_canvas.apply(f.rect.center()));
    Vec2 half{f.rect.size().x * scale.x * 0.5f, f.rect.size().y * scale.y * 0.5f};
    TextItem item;
    item.min = c - half;
    item.max = c + half;
    item.align = align;
    item.wrap = wrap;
    // Our angles turn counter-clockwise on a y-up canvas; the draw list's clockwise.
    item.rotation_deg = -f.to_canvas.rotation_degrees();

    if (shadow) {
        float off = std::max(kShadowMin, font_size * scale.y * kShadowShare);
        TextItem dark = item;
        dark.runs = styled;
        for (auto& r : dark.runs) r.color = Color(0, 0, 0, r.color.a * kShadowAlpha);
        // Down and to the right on screen (the draw list's y points down).
        dark.min = dark.min + Vec2{off, off};
        dark.max = dark.max + Vec2{off, off};
        out.text(std::move(dark));
    }
    item.runs = std::move(styled);
    out.text(std::move(item));
}

}  // namespace eng
