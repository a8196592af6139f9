#include "flight/bl_DrawName.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/net/network_view.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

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
}
