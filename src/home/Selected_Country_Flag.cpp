/*
 * Turns the stored country into opposite active states for two flag objects, leaving out any slot
 * that is missing or null.
 */
#include "home/Selected_Country_Flag.h"

#include "platform/core/object.h"
#include "platform/prefs/pref_store.h"
#include "state/PrefKeys.h"

void Selected_Country_Flag::Apply_Flag() {
    const bool first = eng::prefs().get_int(keys::IND_PAK_MODE_SELECT) == 1;
    if (Ind_Pak_Flag.size() > 0 && Ind_Pak_Flag[0]) Ind_Pak_Flag[0]->set_active(first);
    if (Ind_Pak_Flag.size() > 1 && Ind_Pak_Flag[1]) Ind_Pak_Flag[1]->set_active(!first);
}

void Selected_Country_Flag::on_start() {
    Apply_Flag();
}
