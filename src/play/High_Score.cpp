#include "play/High_Score.h"

#include "platform/prefs/pref_store.h"
#include "state/PrefKeys.h"

void Record_High_Scores(int cuts) {
    eng::PrefStore& p = eng::prefs();
    if (cuts >= p.get_int(keys::Mode_1_HighScore)) p.set_int(keys::Mode_1_HighScore, cuts);
    // The weekly total is the week's total at the start of the day plus today's best,
    // so it changes only when the daily best does.
    if (cuts >= p.get_int(keys::DAILY_HighScore)) {
        p.set_int(keys::DAILY_HighScore, cuts);
        p.set_int(keys::WEEKLY_HighScore, p.get_int(keys::TEMP_WEEKLY_HighScore) + cuts);
    }
}
