// The store-wide procedures the home scene runs when it starts, and the data reset.
// Each takes the store to work on (the run's store is eng::prefs()).
//
// Home scene start order: reward markers, first-run defaults, the restore half of
// the migration, second defaults, the mode writes, ... the daily roll-over
// (Daily_Rollover.h). The capture half of the migration runs earlier, when the
// chat-status behaviour is created, and hands its values to the restore.
#pragma once

#include <array>
#include <optional>

#include "state/PrefKeys.h"

namespace eng {
class PrefStore;
}

// When "OneTIME_Value_SET" is 0: country 1, kite 1 and reel 1 owned and selected in
// both countries, level 1, weekly and daily bests 0, 500 coins; then the marker. True when it ran.
bool First_Run_Defaults(eng::PrefStore& p);
// When "NEW_UPDATE_OneTIME_Value_SET" is 0: the three volumes 0.5, level 1; then the marker.
bool Second_Defaults(eng::PrefStore& p);
// Every start, first of all: the rate and share rewards count as paid (100).
void Home_Start_Reward_Markers(eng::PrefStore& p);
// Every start, after the defaults: no room pending, the country choice made.
void Home_Start_Mode_Writes(eng::PrefStore& p);
// The lost-all-data confirmation: inventories, selections, levels, bests, spins,
// free-coin timers and coins back to a new player's (country and settings stay).
void Data_Reset(eng::PrefStore& p);

// What the one-time migration keeps of an older save across its full clear.
struct Old_Save_Values {
    int TOTAL_COIN = 0;
    int LVL_COMPLETED = 0;
    int Mode_1_HighScore = 0;
    // [country - 1][n - 1]
    std::array<std::array<int, keys::kItemCount>, 2> kite_buy{};
    std::array<std::array<int, keys::kItemCount>, 2> reel_buy{};
    // Selected kite and reel per country: [country - 1]
    std::array<int, 2> selected_kite{};
    std::array<int, 2> selected_reel{};
    int IND_PAK_MODE_SELECT = 0;
    int FIRST_TIME_SELECT_COUNTRY = 0;
};

// When "MULTIPLAYER_NEW_Update" is 0: reads the values above, deletes every key and
// sets the state to 100. Nothing (and no change) otherwise.
std::optional<Old_Save_Values> Capture_Old_Save(eng::PrefStore& p);
// When "MULTIPLAYER_NEW_Update" is 100 (after the first-run defaults ran again):
// writes back coins, levels, best score, country, its marker and the selections
// where the kept value is 1 or more, every purchase flag as kept (kite 1 and reel 1
// always owned), and sets the state to 101. True when it ran.
bool Restore_Old_Save(eng::PrefStore& p, const Old_Save_Values& kept);
