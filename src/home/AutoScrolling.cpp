/*
 * Glides a strip sideways to the offset that belongs to the stored level. Unlock_Animation picks
 * the target and sets the right edge, then on_frame advances the left edge until the step function
 * clears isnextpress. The strip functions keep no state; the caller holds target, span and flag.
 */
#include "home/AutoScrolling.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/rect_transform.h"
#include "state/PrefKeys.h"

namespace {

// The badge strip's left offsets for levels 1..15.
constexpr float kBadgeTargets[15] = {0,     -65,   -625,  -1185, -1745, -2305, -2865, -3425,
                                     -3985, -4545, -5105, -5665, -6225, -6785, -6900};

// Within this many units of its target a glide ends.
constexpr float kArrived = 10;

}  // namespace

// Level 3 reads index 2 and gives -625; levels 0 and 16 give 0.
float Auto_Scroll_Target(int n) {
    return n >= 1 && n <= 15 ? kBadgeTargets[n - 1] : 0.0f;
}

void Strip_Scroll_Begin(eng::RectTransform& strip, float target, float span) {
    eng::Vec2 mx = strip.offset_max();
    strip.set_offsets(strip.offset_min(), {target + span, mx.y});
}

void Strip_Scroll_Step(eng::RectTransform& strip, float target, float span, float dt,
                       bool& running) {
    if (!running) return;
    eng::Vec2 mn = strip.offset_min();
    if (std::fabs(mn.x - target) <= kArrived) {
        running = false;
        Strip_Scroll_Begin(strip, target, span);
    }
    // The last step still eases on, so the strip settles a little closer still.
    const float t = std::clamp(dt * 10.0f, 0.0f, 1.0f);
    // A frame of 0.016 s covers 16% of the way, so from -100 towards 0 the offset becomes -84. The
    // clamp makes frames of 0.1 s or longer land on the target instead of passing it.
    eng::Vec2 to{target, 0};
    strip.set_offsets(mn + (to - mn) * t, strip.offset_max());
}

void AutoScrolling::Unlock_Animation() {
    lft_riht = Auto_Scroll_Target(eng::prefs().get_int(keys::LEVEL_NO));
    if (Level_Panel)
        Strip_Scroll_Begin(*Level_Panel, lft_riht, static_cast<float>(Scrolling_Value));
    isnextpress = true;
}

void AutoScrolling::on_start() {
    Unlock_Animation();
}

void AutoScrolling::on_frame() {
    if (!isnextpress || !Level_Panel) return;
    eng::Engine* e = eng::Engine::current();
    // Without an engine the step is 0 and the strip does not ease.
    const float dt = e ? static_cast<float>(e->time().delta()) : 0.0f;
    Strip_Scroll_Step(*Level_Panel, lft_riht, static_cast<float>(Scrolling_Value), dt, isnextpress);
}
