#include "flight/bl_DrawName.h"

#include <algorithm>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/net/network_view.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_estimate.h"

namespace {

// The gap a tag keeps from a control's edge, canvas units.
constexpr float kClearance = 8;

bool overlaps(const eng::Rect& a, const eng::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool on_canvas(const eng::Rect& r) {
    return r.min.x >= 0 && r.min.y >= 0 && r.max.x <= eng::kCanvasWidth &&
           r.max.y <= eng::kCanvasHeight;
}

// The canvas rect a tag with its top-left corner at `corner` covers: the icon, and the name
// as wide as it is drawn (at most its box).
eng::Rect tag_rect(eng::Vec2 corner, const eng::Text* name, const eng::Object* icon) {
    eng::Vec2 size{0, 0};
    if (name)
        if (auto* rt = name->object().get<eng::RectTransform>())
            size = {std::min(rt->size_delta.x, eng::estimated_ems(name->text()) * name->font_size),
                    rt->size_delta.y};
    if (icon)
        if (auto* rt = icon->get<eng::RectTransform>())
            size = {std::max(size.x, rt->size_delta.x), std::max(size.y, rt->size_delta.y)};
    return {{corner.x, corner.y - size.y}, {corner.x + size.x, corner.y}};
}

void place_corner(eng::Object* o, eng::Vec2 corner) {
    if (!o) return;
    if (auto* rt = o->get<eng::RectTransform>()) {
        rt->pivot = {0, 1};
        rt->set_world_pivot(corner);
    }
}

void show(eng::Object* o, bool on) {
    if (o && o->active_self() != on) o->set_active(on);
}

}  // namespace

eng::Vec2 bl_DrawName::Tag_Corner(float x, float y_down) {
    return {x - 5, eng::kCanvasHeight - y_down + 7};
}

eng::Vec2 bl_DrawName::Clear_Shift(const eng::Rect& tag, const std::vector<eng::Rect>& controls) {
    if (std::none_of(controls.begin(), controls.end(),
                     [&](const eng::Rect& c) { return overlaps(tag, c); }))
        return {0, 0};
    auto clear = [&](eng::Vec2 shift) {
        const eng::Rect moved{tag.min + shift, tag.max + shift};
        return on_canvas(moved) &&
               std::none_of(controls.begin(), controls.end(),
                            [&](const eng::Rect& c) { return overlaps(moved, c); });
    };
    // Every edge of every control is a place the tag may move to: past a pair of stacked
    // controls is past the farther one's edge.
    std::optional<eng::Vec2> best;
    for (const eng::Rect& c : controls) {
        const eng::Vec2 moves[] = {{0, c.max.y - tag.min.y},
                                   {0, c.min.y - tag.max.y},
                                   {c.max.x - tag.min.x, 0},
                                   {c.min.x - tag.max.x, 0}};
        for (eng::Vec2 m : moves)
            if (clear(m) && (!best || m.length() < best->length())) best = m;
    }
    return best.value_or(eng::Vec2{0, 0});
}

void bl_DrawName::on_frame() {
    if (!main) return;
    if (object().name() != lastname) {
        const eng::NetworkView* v = object().root().get<eng::NetworkView>();
        m_PlayerName = v ? v->owner().nickname : std::string();
        lastname = object().name();
    }
}

void bl_DrawName::on_late_frame() {
    if (!main) return;
    eng::Object* label = m_Skin ? &m_Skin->object() : nullptr;
    // The tag is drawn for whoever looks: on another player's object its own camera is off,
    // and the camera that draws the screen takes its place.
    eng::Camera* cam = main;
    if (!cam->active_and_enabled())
        if (eng::Engine* e = eng::Engine::current()) cam = eng::Camera::drawing(*e);
    std::optional<eng::Vec3> at;
    if (m_Target && cam) at = cam->world_to_canvas(m_Target->position());
    const bool seen = at && at->z > 0;
    show(label, seen);
    show(m_HideTexture, seen);
    if (!seen) return;
    if (m_Skin && m_Skin->text() != m_PlayerName) m_Skin->set_text(m_PlayerName);
    std::vector<eng::Rect> controls;
    for (const eng::Object* o : Keep_Clear_Of) {
        const auto* rt = o && o->active_in_hierarchy() ? o->get<eng::RectTransform>() : nullptr;
        if (!rt) continue;
        const eng::Rect r = rt->world_rect();
        controls.push_back(
            {r.min - eng::Vec2{kClearance, kClearance}, r.max + eng::Vec2{kClearance, kClearance}});
    }
    eng::Vec2 corner = Tag_Corner(at->x, at->y);
    corner = corner + Clear_Shift(tag_rect(corner, m_Skin, m_HideTexture), controls);
    place_corner(label, corner);
    place_corner(m_HideTexture, corner);
}
