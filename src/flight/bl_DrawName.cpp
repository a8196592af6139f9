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

eng::Rect merged(const eng::Rect& a, const eng::Rect& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

// The canvas rect of `o` and of everything it holds, merged into `into` (first: `any` false).
void add_drawn(const eng::Object& o, eng::Rect& into, bool& any) {
    if (const auto* rt = o.get<eng::RectTransform>()) {
        const eng::Rect r = rt->world_rect();
        into = any ? merged(into, r) : r;
        any = true;
    }
    for (const auto& child : o.children()) add_drawn(*child, into, any);
}

// The canvas rect the placed tag covers: its name as wide as it is drawn (at most its box),
// and its icon with what the icon holds.
eng::Rect covered(const eng::Text* name, const eng::Object* icon) {
    eng::Rect out{};
    bool any = false;
    if (name)
        if (const auto* rt = name->object().get<eng::RectTransform>()) {
            eng::Rect r = rt->world_rect();
            r.max.x =
                std::min(r.max.x, r.min.x + eng::estimated_ems(name->text()) * name->font_size);
            out = r;
            any = true;
        }
    if (icon) add_drawn(*icon, out, any);
    return out;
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

// The canvas rects of the active ones of `controls`, each widened by the clearance.
std::vector<eng::Rect> control_rects(const std::vector<eng::Object*>& controls) {
    std::vector<eng::Rect> out;
    const eng::Vec2 gap{kClearance, kClearance};
    for (const eng::Object* o : controls) {
        const auto* rt = o && o->active_in_hierarchy() ? o->get<eng::RectTransform>() : nullptr;
        if (!rt) continue;
        const eng::Rect r = rt->world_rect();
        out.push_back({r.min - gap, r.max + gap});
    }
    return out;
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
    const eng::Vec2 corner = Tag_Corner(at->x, at->y);
    place_corner(label, corner);
    place_corner(m_HideTexture, corner);
    const eng::Vec2 shift =
        Clear_Shift(covered(m_Skin, m_HideTexture), control_rects(Keep_Clear_Of));
    if (shift.x == 0 && shift.y == 0) return;
    place_corner(label, corner + shift);
    place_corner(m_HideTexture, corner + shift);
}
