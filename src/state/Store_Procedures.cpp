/*
 * Fills, resets and migrates the player's stored values. The one-time procedures test a marker
 * key, which reads 0 until they have run, and return without a write once it is set. The migration
 * spans two calls: Capture_Old_Save empties the store, markers included, so First_Run_Defaults
 * runs again, and Restore_Old_Save then lays the kept values over those defaults. Calling the
 * restore before the defaults would let them overwrite what it brought back.
 */
#include "state/Store_Procedures.h"

#include "platform/prefs/pref_store.h"

namespace {

// Any nonzero value stops the one-time guards, but Restore_Old_Save compares with exactly this
// one.
constexpr int kDone = 100;

// Kite 1 and reel 1 in use in both countries.
void select_first_kite_and_reel(eng::PrefStore& p) {
    for (int m = 1; m <= 2; ++m) {
        p.set_int(keys::Selected_Kite_MODE(m), 1);
        p.set_int(keys::Selected_Reel_MODE(m), 1);
    }
}

// Level 1 chosen and the only one unlocked.
void back_to_level_one(eng::PrefStore& p) {
    p.set_int(keys::LVL_NO, 1);
    p.set_int(keys::LVL_COMPLETED, 1);
}

}  // namespace

bool First_Run_Defaults(eng::PrefStore& p) {
    if (p.get_int(keys::OneTIME_Value_SET) != 0) return false;
    p.set_int(keys::IND_PAK_MODE_SELECT, 1);
    for (int m = 1; m <= 2; ++m) {
        p.set_int(keys::KITE_BUY(1, m), 1);
        p.set_int(keys::REEL_BUY(1, m), 1);
    }
    select_first_kite_and_reel(p);
    back_to_level_one(p);
    p.set_int(keys::WEEKLY_HighScore, 0);
    p.set_int(keys::DAILY_HighScore, 0);
    p.set_int(keys::TOTAL_COIN, 500);
    // Written last, so a run cut short before this line starts over at the next call.
    p.set_int(keys::OneTIME_Value_SET, kDone);
    return true;
}

bool Second_Defaults(eng::PrefStore& p) {
    if (p.get_int(keys::NEW_UPDATE_OneTIME_Value_SET) != 0) return false;
    p.set_float(keys::MUSIC_VOLUME, 0.5f);
    p.set_float(keys::TAP_SOUND_VOLUME, 0.5f);
    p.set_float(keys::SOUND_VOLUME, 0.5f);
    back_to_level_one(p);
    p.set_int(keys::NEW_UPDATE_OneTIME_Value_SET, kDone);
    return true;
}

void Home_Start_Reward_Markers(eng::PrefStore& p) {
    p.set_int(keys::RATE_REWARD_ONETIME, kDone);
    p.set_int(keys::SHARE_REWARD_ONETIME, kDone);
}

void Home_Start_Mode_Writes(eng::PrefStore& p) {
    p.set_int(keys::ONLINE_MODE, 0);
    p.set_int(keys::OFFLINE_ROOM_JOIN, 0);
    p.set_int(keys::FIRST_TIME_SELECT_COUNTRY, kDone);
}

void Data_Reset(eng::PrefStore& p) {
    // Clears ownership of items 2 to 15 in both countries. The one-time markers are left alone, so
    // First_Run_Defaults does not run again after a reset.
    for (int n = 1; n <= keys::kItemCount; ++n)
        for (int m = 1; m <= 2; ++m) {
            p.set_int(keys::KITE_BUY(n, m), n == 1 ? 1 : 0);
            p.set_int(keys::REEL_BUY(n, m), n == 1 ? 1 : 0);
        }
    select_first_kite_and_reel(p);
    back_to_level_one(p);
    p.set_int(keys::WEEKLY_HighScore, 0);
    p.set_int(keys::DAILY_HighScore, 0);
    p.set_int(keys::Mode_1_HighScore, 0);
    p.set_int(keys::TOTAL_SPIN, 1);
    p.set_float(keys::FREECOIN_ENABLE_TIME, 0.0f);
    p.set_float(keys::FREECOIN_ENABLE_TIME_2, 0.0f);
    p.set_float(keys::FREECOIN_ENABLE_TIME_3, 0.0f);
    p.set_int(keys::TOTAL_COIN, 500);
}

std::optional<Old_Save_Values> Capture_Old_Save(eng::PrefStore& p) {
    if (p.get_int(keys::MULTIPLAYER_NEW_Update) != 0) return std::nullopt;
    Old_Save_Values v;
    v.TOTAL_COIN = p.get_int(keys::TOTAL_COIN);
    v.LVL_COMPLETED = p.get_int(keys::LVL_COMPLETED);
    v.Mode_1_HighScore = p.get_int(keys::Mode_1_HighScore);
    for (int n = 1; n <= keys::kItemCount; ++n)
        for (int m = 1; m <= 2; ++m) {
            // Numbers count from 1 and indices from 0: kite 3 of country 2 goes to kite_buy[1][2].
            v.kite_buy[m - 1][n - 1] = p.get_int(keys::KITE_BUY(n, m));
            v.reel_buy[m - 1][n - 1] = p.get_int(keys::REEL_BUY(n, m));
        }
    for (int m = 1; m <= 2; ++m) {
        v.selected_kite[m - 1] = p.get_int(keys::Selected_Kite_MODE(m));
        v.selected_reel[m - 1] = p.get_int(keys::Selected_Reel_MODE(m));
    }
    v.IND_PAK_MODE_SELECT = p.get_int(keys::IND_PAK_MODE_SELECT);
    v.FIRST_TIME_SELECT_COUNTRY = p.get_int(keys::FIRST_TIME_SELECT_COUNTRY);
    p.delete_all();
    // Has to follow the clear, which would erase it; the next call would then capture an emptied
    // store.
    p.set_int(keys::MULTIPLAYER_NEW_Update, kDone);
    return v;
}

bool Restore_Old_Save(eng::PrefStore& p, const Old_Save_Values& v) {
    // Refuses both 0, nothing captured yet, and 101, already restored.
    if (p.get_int(keys::MULTIPLAYER_NEW_Update) != kDone) return false;
    // A kept value of 0 means the older save never had it: the fresh default stays.
    auto keep = [&p](const char* key, int value) {
        // A kept 1200 coins replaces the default 500; a kept 0 leaves the 500.
        if (value >= 1) p.set_int(key, value);
    };
    keep(keys::IND_PAK_MODE_SELECT, v.IND_PAK_MODE_SELECT);
    keep(keys::FIRST_TIME_SELECT_COUNTRY, v.FIRST_TIME_SELECT_COUNTRY);
    keep(keys::TOTAL_COIN, v.TOTAL_COIN);
    keep(keys::LVL_COMPLETED, v.LVL_COMPLETED);
    keep(keys::Mode_1_HighScore, v.Mode_1_HighScore);
    for (int n = 1; n <= keys::kItemCount; ++n)
        for (int m = 1; m <= 2; ++m) {
            // Bypasses keep, so a kept 0 is written as well.
            p.set_int(keys::KITE_BUY(n, m), n == 1 ? 1 : v.kite_buy[m - 1][n - 1]);
            p.set_int(keys::REEL_BUY(n, m), n == 1 ? 1 : v.reel_buy[m - 1][n - 1]);
        }
    for (int m = 1; m <= 2; ++m) {
        // The temporary key string lives until the call returns, so its c_str() stays valid inside
        // keep.
        keep(keys::Selected_Kite_MODE(m).c_str(), v.selected_kite[m - 1]);
        keep(keys::Selected_Reel_MODE(m).c_str(), v.selected_reel[m - 1]);
    }
    // Nonzero keeps the capture from running again, and differing from kDone does the same for
    // this restore.
    p.set_int(keys::MULTIPLAYER_NEW_Update, 101);
    return true;
}
