#include "social/LeaderBoad_Achievement_Manage.h"

#include "platform/prefs/pref_store.h"
#include "state/PrefKeys.h"

void LeaderBoad_Achievement_Manage::Showleaderbord() {}

void LeaderBoad_Achievement_Manage::ShowAchievement() {
    // The values an achievements service would be sent; there is none to send them to.
    [[maybe_unused]] int high_score = eng::prefs().get_int(keys::Mode_1_HighScore);
    [[maybe_unused]] int levels = eng::prefs().get_int(keys::LVL_COMPLETED);
}
