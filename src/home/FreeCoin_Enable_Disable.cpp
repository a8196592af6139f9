/*
 * Polls the stored cool-downs and spin count every frame and sets buttons, countdowns and badge to
 * match. The owned-item counts are different: they are recounted only at start and when
 * Check_All_Kite_Reel_Purchased_OR_NOT is called, as the fortune wheel does after granting an
 * item. Between recounts the badge relies on the last totals.
 */
#include "home/FreeCoin_Enable_Disable.h"

#include "platform/core/object.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/tween.h"
#include "platform/ui/button.h"
#include "state/PrefKeys.h"

namespace {

// One free-coin button from its cool-down: usable with the countdown hidden when
// the timer has run out, otherwise locked with the countdown shown. Only the two
// coin buttons pulse for attention.
void Drive(eng::Button* button, eng::Object* countdown, const char* key, bool pulse) {
    const bool ready = eng::prefs().get_float(key) <= 0;
    if (button) button->set_interactable(ready);
    if (countdown) countdown->set_active(!ready);
    if (!pulse || !button) return;
    // The playing() checks make play and kill run only on a change of state, although this is
    // called every frame.
    if (auto* tween = button->object().get<eng::PulseTween>()) {
        if (ready && !tween->playing()) tween->play();
        if (!ready && tween->playing()) tween->kill();
    }
}

}  // namespace

void FreeCoin_Enable_Disable::on_start() {
    Check_All_Kite_Reel_Purchased_OR_NOT();
}

void FreeCoin_Enable_Disable::on_frame() {
    Drive(BT_FreeCoin_1, freecoinTime_obj_1, keys::FREECOIN_ENABLE_TIME, true);
    Drive(BT_FreeCoin_2, freecoinTime_obj_2, keys::FREECOIN_ENABLE_TIME_2, true);
    Drive(BT_FreeCoin_3, freecoinTime_obj_3, keys::FREECOIN_ENABLE_TIME_3, false);
    if (Spin_Notify_Obj) {
        const bool spins = eng::prefs().get_int(keys::TOTAL_SPIN) > 0;
        // Either kind reaching 15 hides the badge: 15 kites and 3 reels show none, even with spins
        // waiting.
        Spin_Notify_Obj->set_active(spins && TEMP_Kite <= 14 && TEMP_Reel <= 14);
    }
}

void FreeCoin_Enable_Disable::Check_All_Kite_Reel_Purchased_OR_NOT() {
    eng::PrefStore& p = eng::prefs();
    const int c = p.get_int(keys::IND_PAK_MODE_SELECT);
    TEMP_Kite = 0;
    TEMP_Reel = 0;
    for (int n = 1; n <= keys::kItemCount; ++n) {
        if (p.get_int(keys::KITE_BUY(n, c)) == 1) ++TEMP_Kite;
        if (p.get_int(keys::REEL_BUY(n, c)) == 1) ++TEMP_Reel;
    }
    // The counts are already updated here, so the badge works without a wheel button.
    if (!Spin_BT) return;
    if (auto* button = Spin_BT->get<eng::Button>())
        button->set_interactable(TEMP_Kite < keys::kItemCount || TEMP_Reel < keys::kItemCount);
}
