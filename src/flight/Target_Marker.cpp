#include "flight/Target_Marker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "flight/AI_FlyingKite.h"
#include "flight/Fight_Target.h"
#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "state/play_flags.h"

namespace {

constexpr float kW = eng::Camera::kCanvasWidth, kH = eng::Camera::kCanvasHeight;

void show(eng::Object* o, bool on) {
    if (o) o->set_active(on);
}

}  // namespace

std::string Target_Marker::Metres_Text(int m) {
    return std::to_string(m) + " M";
}

void Target_Marker::on_late_frame() {
    Player_Camera* pc = Player_Camera::instance;
    eng::Engine* e = eng::Engine::current();
    eng::Camera* cam = e ? eng::Camera::drawing(*e) : nullptr;
    target = nullptr;
    // Hidden while a fight is on: the patch bar is what to read then.
    if (!pc || !pc->LookObj || !cam || PlayFlags::CHK_ALERT_OPEN != 0 ||
        PlayFlags::CHK_GameOver != 0 || FlyingKite::KitePatch != 0) {
        show(Bracket, false);
        show(Edge_Arrow, false);
        return;
    }
    const eng::Vec3 kite = pc->LookObj->position();
    target = Fight_Target::Nearest(kite);
    if (!target) {
        show(Bracket, false);
        show(Edge_Arrow, false);
        return;
    }
    const eng::Vec3 at = target->object().position();
    metres = static_cast<int>(std::lround(eng::distance(at, kite) * 5));
    const std::string words = Metres_Text(metres);

    const eng::Vec3 view = cam->world_to_view(at);
    const auto c = cam->world_to_canvas(at);
    const bool on_screen = c && c->x > 0 && c->x < kW && c->y > 0 && c->y < kH;
    show(Bracket, on_screen);
    show(Edge_Arrow, !on_screen);
    if (on_screen) {
        if (auto* rt = Bracket->get<eng::RectTransform>()) rt->set_world_pivot({c->x, kH - c->y});
        if (Distance_TXT) Distance_TXT->set_text(words);
        return;
    }
    if (!Edge_Arrow) return;
    // The way to the target from the screen's centre, in the camera's own axes, which
    // still point the way to turn for a target behind the camera.
    eng::Vec2 dir{view.x, view.y};
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    dir = len > 1e-5f ? dir * (1 / len) : eng::Vec2{0, 1};
    // Along that way to the edge of the screen, kept inside its margin.
    const float hx = kW / 2 - kEdgeMargin, hy = kH / 2 - kEdgeMargin;
    const float reach = std::min(std::fabs(dir.x) > 1e-5f ? hx / std::fabs(dir.x) : 1e9f,
                                 std::fabs(dir.y) > 1e-5f ? hy / std::fabs(dir.y) : 1e9f);
    if (auto* rt = Edge_Arrow->get<eng::RectTransform>())
        rt->set_world_pivot({kW / 2 + dir.x * reach, kH / 2 + dir.y * reach});
    if (Edge_Pointer)
        Edge_Pointer->set_local_euler({0, 0, std::atan2(-dir.x, dir.y) * eng::kRadToDeg});
    if (Edge_TXT) Edge_TXT->set_text(words);
}
