/*
 * Works out each frame, after the ordinary updates, how the followed kite lies against the nearest
 * target's line, and drives the marker, arrow and coloured stretch from that. World positions feed
 * the depth gap, while their projections on the canvas decide whether the kite counts as near the
 * line. A single hint value then picks the marker's words and the colours. When a precondition
 * fails, everything is hidden until a later frame passes all the checks.
 */
#include "flight/Line_Depth_Hint.h"

#include <algorithm>
#include <cmath>

#include "flight/AI_FlyingKite.h"
#include "flight/Fight_Target.h"
#include "flight/FlyingKite.h"
#include "flight/Player_Camera.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "presentation/depth_gap.h"
#include "state/play_flags.h"

namespace {

const eng::Color kDhilColour{0.97f, 0.55f, 0.1f, 1};
const eng::Color kKhechColour{0.1f, 0.78f, 0.82f, 1};
const eng::Color kLevelColour{0.45f, 0.95f, 0.35f, 1};
const eng::Color kSteerColour{1, 1, 1, 1};

// Canvas units below the kite where the marker hangs, and beside it where the arrow stands.
constexpr float kMarkerDrop = 95;
constexpr float kArrowReach = 105;

eng::Color colour_for(Line_Depth_Hint::Hint h) {
    switch (h) {
        case Line_Depth_Hint::Hint::Dhil:
            return kDhilColour;
        case Line_Depth_Hint::Hint::Khech:
            return kKhechColour;
        case Line_Depth_Hint::Hint::Level:
            return kLevelColour;
        default:
            return kSteerColour;
    }
}

// Camera canvas (top-left, y down) to UI canvas (bottom-left, y up).
eng::Vec2 to_ui(eng::Vec3 c) {
    // Differences of converted points have y up as well, which the arrow's angle relies on.
    return {c.x, eng::Camera::kCanvasHeight - c.y};
}

}  // namespace

const char* Line_Depth_Hint::Text_For(Hint h) {
    switch (h) {
        case Hint::Steer:
            return "STEER TO ITS LINE";
        case Hint::Dhil:
            return "IN FRONT \u25B2 DHIL";
        case Hint::Khech:
            return "BEHIND \u25BC KHECH";
        case Hint::Level:
            return "ON ITS DEPTH: CROSS!";
        default:
            return "";
    }
}

// The gap and beside read-outs keep their last values here, so they are current only while hint is
// not None.
void Line_Depth_Hint::hide() {
    hint = Hint::None;
    if (Marker) Marker->set_active(false);
    if (Steer_Arrow) Steer_Arrow->set_active(false);
    if (Stretch) Stretch->object().set_active(false);
}

void Line_Depth_Hint::on_late_frame() {
    Player_Camera* pc = Player_Camera::instance;
    eng::Engine* e = eng::Engine::current();
    eng::Camera* cam = e ? eng::Camera::drawing(*e) : nullptr;
    // Only a kite flying freely is hinted: not in a fight, not lost, not under a dialog.
    if (!pc || !pc->LookObj || !cam || FlyingKite::KitePatch != 0 || PlayFlags::CHK_GameOver != 0 ||
        PlayFlags::CHK_ALERT_OPEN != 0 || Player_Camera::Health <= 0) {
        hide();
        return;
    }
    const eng::Vec3 kite = pc->LookObj->position();
    AI_FlyingKite* target = Fight_Target::Nearest(kite);
    // The projection can yield nothing, and without a canvas position for the kite there is no
    // place to hang the marker.
    const auto kite_c = cam->world_to_canvas(kite);
    if (!target || !kite_c) {
        hide();
        return;
    }
    const eng::Vec3 eye = cam->object().position();
    const DepthGap g =
        depth_gap(eye, kite, target->LinePoint1->position(), target->LinePoint2->position());
    gap = g.gap;
    beside = g.beside;
    const auto point_c = cam->world_to_canvas(g.point);
    const eng::Vec2 k = to_ui(*kite_c);
    // If the line's point cannot be projected, it takes the kite's place: the distance becomes 0,
    // so the hint comes from the depth gap alone and the arrow stays hidden.
    const eng::Vec2 p = point_c ? to_ui(*point_c) : k;
    const eng::Vec2 d = p - k;
    const float on_screen = std::sqrt(d.x * d.x + d.y * d.y);

    // Screen distance is tested first, so depth counts only near the line. At 200 canvas units the
    // hint is Steer whatever the gap; at 40, a gap of 0.2 gives Level, 1.2 gives Dhil and -1.2
    // gives Khech.
    if (on_screen > kNearCanvas)
        hint = Hint::Steer;
    else if (std::fabs(gap) < kLevelGap)
        hint = Hint::Level;
    else
        hint = gap > 0 ? Hint::Dhil : Hint::Khech;

    if (Marker) {
        Marker->set_active(true);
        if (auto* rt = Marker->get<eng::RectTransform>())
            rt->set_world_pivot(k - eng::Vec2{0, kMarkerDrop});
    }
    if (Marker_TXT) Marker_TXT->set_text(Text_For(hint));
    if (Marker_Back) Marker_Back->color = colour_for(hint).with_alpha(0.85f);

    // The arrow shows which way the line lies while the kite is not on it.
    const bool show_arrow = beside > kOnLine && on_screen > 1;
    // The arrow depends on beside, not on the hint, so it can stand next to a Dhil or Khech marker
    // while the kite is near the line but still off it.
    if (Steer_Arrow) {
        Steer_Arrow->set_active(show_arrow);
        if (show_arrow) {
            // The show_arrow test keeps on_screen above 1, so this never divides by zero. A line
            // straight to the right gives dir (1, 0) and an angle of -90.
            const eng::Vec2 dir = d * (1 / on_screen);
            if (auto* rt = Steer_Arrow->get<eng::RectTransform>())
                rt->set_world_pivot(k + dir * kArrowReach);
            // 0 points up, 90 left: the joystick's own convention.
            Steer_Arrow->set_local_euler({0, 0, std::atan2(-dir.x, dir.y) * eng::kRadToDeg});
        }
    }

    // The stretch of the line beside the kite, in the hint's colour.
    if (Stretch) {
        const bool near = hint != Hint::Steer;
        Stretch->object().set_active(near);
        if (near) {
            const eng::Vec3 a = target->LinePoint1->position(), b = target->LinePoint2->position();
            const float len = eng::distance(a, b);
            // Line points that coincide have no direction; the zero vector then puts both ends of
            // the stretch at a instead of dividing by zero.
            const eng::Vec3 along = len > 1e-4f ? (b - a) * (1 / len) : eng::Vec3{};
            const float s = eng::dot(g.point - a, along);
            Stretch->set_position(0, a + along * std::max(0.0f, s - kStretchHalf));
            Stretch->set_position(1, a + along * std::min(len, s + kStretchHalf));
            Stretch->start_color = Stretch->end_color = colour_for(hint);
        }
    }
}
