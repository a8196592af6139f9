/*
 * Switches two optional objects by the stored mode; the choice stays even if the mode changes
 * later.
 */
#include "state/LVL_ModeCheck.h"

#include "platform/core/object.h"
#include "platform/prefs/pref_store.h"
#include "state/PrefKeys.h"

void LVL_ModeCheck::on_enabled() {
    if (checked_) return;
    checked_ = true;
    const bool quick = eng::prefs().get_int(keys::MODE_SELECT) == 1;
    if (Highscore_Obj) Highscore_Obj->set_active(quick);
    if (Time_Obj) Time_Obj->set_active(!quick);
}
