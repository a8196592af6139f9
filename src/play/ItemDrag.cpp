/*
 * Moves and stores one editor copy by two separate paths. The pointer callbacks handle a drag that
 * began on this copy: down clears dragged_, drag moves the pivot, and up saves through SaveData,
 * which also has AllButtons update the HUD. on_frame instead reads the touches of the whole
 * screen, so a double tap or pinch need not be on this copy. It compares them with last_pos_ and
 * the last tap, kept from earlier frames.
 */
#include "play/ItemDrag.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "play/AllButtons.h"

eng::Vec3 ItemDrag::prevPos{};

const char* ItemDrag::Name(ButtonId id) {
    switch (id) {
        case ButtonId::Tutorial:
            return "Tutorial";
        case ButtonId::Dhil:
            return "Dhil";
        case ButtonId::Left:
            return "Left";
        case ButtonId::Right:
            return "Right";
        case ButtonId::Khecho:
            return "Khecho";
        case ButtonId::Joystick:
            return "Joystick";
        case ButtonId::Score:
            return "Score";
        case ButtonId::Reset:
            return "Reset";
        case ButtonId::Pause:
            return "Pause";
    }
    return "";
}

std::string ItemDrag::key(const char* suffix) const {
    return std::string(Name(btId)) + suffix;
}

void ItemDrag::on_created() {
    eng::PrefStore& p = eng::prefs();
    if (!p.has(key("X")) && !p.has(key("Y")) && !p.has(key("S"))) return;
    // A missing one of the two reads 0, as any missing key does.
    if (auto* rt = object().get<eng::RectTransform>())
        rt->anchored_position = {p.get_float(key("X")), p.get_float(key("Y"))};
}

void ItemDrag::on_enabled() {
    screenSize = {eng::kCanvasWidth, eng::kCanvasHeight};
    isMousePressed = false;
    // Positions from before a disabled spell must not serve as the previous frame of a new pinch.
    last_pos_.clear();
}

void ItemDrag::pointer_down(const eng::Touch&) {
    dragged_ = false;
}

void ItemDrag::pointer_drag(const eng::Touch& t) {
    if (auto* rt = object().get<eng::RectTransform>()) rt->set_world_pivot(t.position);
    dragged_ = true;
}

void ItemDrag::pointer_up(const eng::Touch& t, bool) {
    if (!dragged_) return;
    // The lift can be further on than the last drag, so its position is applied too; this sets
    // dragged_ again, hence the clearing after it.
    pointer_drag(t);
    dragged_ = false;
    SaveData();
}

void ItemDrag::SaveData() {
    eng::PrefStore& p = eng::prefs();
    if (auto* rt = object().get<eng::RectTransform>()) {
        p.set_float(key("X"), rt->anchored_position.x);
        p.set_float(key("Y"), rt->anchored_position.y);
    }
    p.set_float(key("S"), object().local_scale().x);
    if (AllButtons::Instance) AllButtons::Instance->CheckGameplayBT_POSITION();
}

void ItemDrag::ScaleTransform(float value) {
    object().set_local_scale({value, value, 0});
    SaveData();
}

void ItemDrag::reset_scale() {
    object().set_local_scale({1, 1, 1});
}

void ItemDrag::on_frame() {
    const auto& touches = eng::input().touches();
    eng::Engine* e = eng::Engine::current();
    const double now = e ? e->time().real_time() : 0;

    if (!touches.empty()) {
        const eng::Touch& primary = touches.front();
        if (primary.phase == eng::Touch::Phase::Began) isMousePressed = true;
        if (primary.phase == eng::Touch::Phase::Ended) isMousePressed = false;
    }

    // A double tap anywhere puts the copy back at its own size (not stored).
    for (const eng::Touch& t : touches) {
        if (t.phase != eng::Touch::Phase::Began) continue;
        // Touches beginning at 10.00 s and 10.30 s, 40 units apart, make a double tap (0.30 within
        // 0.35, 40 within 60). The negative initial time keeps the very first touch from matching.
        // The record is renewed even after a match, so a quick third tap is measured from the
        // second.
        if (last_tap_time_ >= 0 && now - last_tap_time_ <= kDoubleTapSeconds &&
            (t.position - last_tap_pos_).length() <= kDoubleTapDistance)
            reset_scale();
        last_tap_time_ = now;
        last_tap_pos_ = t.position;
    }

    if (touches.size() == 2) {
        const eng::Touch& a = touches[0];
        const eng::Touch& b = touches[1];
        const bool a_moved = a.phase == eng::Touch::Phase::Moved;
        const bool b_moved = b.phase == eng::Touch::Phase::Moved;
        if (a_moved && b_moved && last_pos_.count(a.id) && last_pos_.count(b.id)) {
            midPoint = (a.position + b.position) * 0.5f;
            curDist = a.position - b.position;
            prevDist = last_pos_[a.id] - last_pos_[b.id];
            const eng::Vec3 s = object().local_scale();
            // Separations of 180 and then 200 count as growing; at scale 1, below the default
            // maximum of 1.6, the midpoint is then taken.
            const bool growing = curDist.length() > prevDist.length();
            // Only pinches within the scale range count; they leave the scale as it is.
            if ((growing && s.x < maximumScale && s.y < maximumScale) ||
                (!growing && s.x > minimumScale && s.y > minimumScale))
                prevPos = {midPoint.x, midPoint.y, 0};
        }
        const bool one_ended =
            a.phase == eng::Touch::Phase::Ended || b.phase == eng::Touch::Phase::Ended;
        const eng::Vec3 s = object().local_scale();
        // A copy at 0.8 returns to 1 when either finger lifts; one at 1.3 is left.
        if (one_ended && (s.x < 1 || s.y < 1)) reset_scale();
    }

    // Rebuilt only after the pinch code has read the old positions; ended touches are left out so
    // a later touch with the same id starts fresh.
    last_pos_.clear();
    for (const eng::Touch& t : touches)
        if (t.phase != eng::Touch::Phase::Ended) last_pos_[t.id] = t.position;
}
