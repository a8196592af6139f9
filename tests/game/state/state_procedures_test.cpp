/*
 * Tests the procedures that work on the saved settings: first defaults, migration of an older
 * save, data reset, the daily roll-over and the match history. They need no engine, only an
 * in-memory store and a date passed in, so every outcome is repeatable. Two helpers replay a
 * launch in its real order, where the capture of an old save comes before the defaults and the
 * roll-over comes last. The calendar functions are checked against known days, since the roll-over
 * cases are built from them.
 */
#include <gtest/gtest.h>

#include "platform/prefs/memory_pref_store.h"
#include "state/Daily_Rollover.h"
#include "state/Match_History.h"
#include "state/PrefKeys.h"
#include "state/Store_Procedures.h"

namespace {

constexpr Calendar_Day kMonday{2026, 11, 2};

Calendar_Day plus_days(Calendar_Day d, int n) {
    // Walk the calendar through Day_Number so month ends come out right.
    long target = Day_Number(d) + n;
    // Starting on 1 January of the year before lets n be negative, as long as the result is not
    // earlier than that. For 2026-12-30 plus 3 the year advances to 2027, the month stays 1
    // because 1 February is past the target, and the day comes out as 1 + 1 = 2.
    Calendar_Day c{d.year - 1, 1, 1};
    while (Day_Number({c.year + 1, 1, 1}) <= target) ++c.year;
    while (c.month < 12 && Day_Number({c.year, c.month + 1, 1}) <= target) ++c.month;
    c.day = static_cast<int>(target - Day_Number({c.year, c.month, 1})) + 1;
    return c;
}

// The store steps of a home scene start, in their order; `kept` is what the
// migration captured before (when it ran).
void home_start(eng::PrefStore& p, const std::optional<Old_Save_Values>& kept, Calendar_Day today) {
    Home_Start_Reward_Markers(p);
    First_Run_Defaults(p);
    // The restore has to come before the second defaults, which set the level progress afresh: a
    // save with LVL_COMPLETED 7 ends the migration at 1.
    if (kept) Restore_Old_Save(p, *kept);
    Second_Defaults(p);
    Home_Start_Mode_Writes(p);
    Daily_Rollover(p, today);
}

// A run from launch to the home scene: capture when the chat behaviour is made, then the start.
void launch(eng::PrefStore& p, Calendar_Day today = kMonday) {
    // The capture must see the store before any default is written. On an old save it takes out
    // the values worth keeping and clears the rest, so the defaults then fill a blank store.
    auto kept = Capture_Old_Save(p);
    home_start(p, kept, today);
}

}  // namespace

TEST(StoreProcedures, AFreshInstallHas500CoinsKiteAndReelOneLevelOneOneSpinAndHalfVolumes) {
    eng::MemoryPrefStore p;
    launch(p);
    EXPECT_EQ(p.get_int(keys::TOTAL_COIN), 500);
    // Both game modes have their own purchases and selections, with items numbered 1 to 15; only
    // number 1 is owned at first.
    for (int m = 1; m <= 2; ++m) {
        EXPECT_EQ(p.get_int(keys::KITE_BUY(1, m)), 1);
        EXPECT_EQ(p.get_int(keys::REEL_BUY(1, m)), 1);
        EXPECT_EQ(p.get_int(keys::Selected_Kite_MODE(m)), 1);
        EXPECT_EQ(p.get_int(keys::Selected_Reel_MODE(m)), 1);
        for (int n = 2; n <= 15; ++n) {
            EXPECT_EQ(p.get_int(keys::KITE_BUY(n, m)), 0) << n;
            EXPECT_EQ(p.get_int(keys::REEL_BUY(n, m)), 0) << n;
        }
    }
    EXPECT_EQ(p.get_int(keys::LVL_COMPLETED), 1);
    EXPECT_EQ(p.get_int(keys::LVL_NO), 1);
    EXPECT_EQ(p.get_int(keys::TOTAL_SPIN), 1);
    for (const char* v : {keys::MUSIC_VOLUME, keys::TAP_SOUND_VOLUME, keys::SOUND_VOLUME})
        EXPECT_EQ(p.get_float(v), 0.5f) << v;
    EXPECT_EQ(p.get_int(keys::IND_PAK_MODE_SELECT), 1);
    // These markers record that the one-time steps have run. They are what lets a later launch
    // leave coins, levels and volumes as they are.
    EXPECT_EQ(p.get_int(keys::OneTIME_Value_SET), 100);
    EXPECT_EQ(p.get_int(keys::NEW_UPDATE_OneTIME_Value_SET), 100);
    EXPECT_EQ(p.get_int(keys::MULTIPLAYER_NEW_Update), 101);
    EXPECT_EQ(p.get_int(keys::RATE_REWARD_ONETIME), 100);
    EXPECT_EQ(p.get_int(keys::FIRST_TIME_SELECT_COUNTRY), 100);
    // The roll-over closes the home start, so the weekday of the date passed to launch is stored
    // at the end.
    EXPECT_EQ(p.get_string(keys::ACCEPT_DAY), "Monday");
}

TEST(StoreProcedures, LaterStartsKeepProgressAndClearTheRoomRequest) {
    eng::MemoryPrefStore p;
    launch(p);
    p.set_int(keys::TOTAL_COIN, 910);
    p.set_int(keys::LVL_COMPLETED, 6);
    p.set_float(keys::MUSIC_VOLUME, 0.2f);
    // These two are requests, not progress. If a home start kept them, the next trip through the
    // "Loading" scene would open a room.
    p.set_int(keys::ONLINE_MODE, 1);
    p.set_int(keys::OFFLINE_ROOM_JOIN, 1);
    launch(p);
    EXPECT_EQ(p.get_int(keys::TOTAL_COIN), 910);
    EXPECT_EQ(p.get_int(keys::LVL_COMPLETED), 6);
    EXPECT_EQ(p.get_float(keys::MUSIC_VOLUME), 0.2f);
    EXPECT_EQ(p.get_int(keys::ONLINE_MODE), 0);
    EXPECT_EQ(p.get_int(keys::OFFLINE_ROOM_JOIN), 0);
}

TEST(StoreProcedures, MigrationKeepsCoinsLevelsAndPurchasesButNotSettingsOrMarkers) {
    eng::MemoryPrefStore p;
    // An older save: played a while, with its own settings and one-time markers.
    p.set_int(keys::OneTIME_Value_SET, 100);
    // The save carries both earlier markers but not MULTIPLAYER_NEW_Update, so it counts as not
    // yet migrated; the launch leaves that key at 101.
    p.set_int(keys::NEW_UPDATE_OneTIME_Value_SET, 100);
    p.set_int(keys::TOTAL_COIN, 1234);
    p.set_int(keys::LVL_COMPLETED, 7);
    p.set_int(keys::Mode_1_HighScore, 12);
    p.set_int(keys::IND_PAK_MODE_SELECT, 2);
    p.set_int(keys::FIRST_TIME_SELECT_COUNTRY, 100);
    p.set_int(keys::KITE_BUY(1, 1), 1);
    p.set_int(keys::KITE_BUY(3, 1), 1);
    // Purchases and selections differ between the two modes, so a restore that mixed up item and
    // mode numbers would fail below.
    p.set_int(keys::REEL_BUY(5, 2), 1);
    p.set_int(keys::Selected_Kite_MODE(1), 3);
    p.set_int(keys::Selected_Reel_MODE(2), 5);
    p.set_float(keys::MUSIC_VOLUME, 0.2f);
    p.set_int(keys::SOUND, 1);
    p.set_int(keys::RATE_CLICK, 1);
    p.set_int(keys::FirstTime_Tutorial_Open, 100);
    p.set_int(keys::FirstTimeButton, 100);
    p.set_string(keys::MAIN_Player_NAME, "Veeru");

    launch(p);

    EXPECT_EQ(p.get_int(keys::TOTAL_COIN), 1234);
    EXPECT_EQ(p.get_int(keys::LVL_COMPLETED), 1) << "the second defaults run again after the clear";
    EXPECT_EQ(p.get_int(keys::Mode_1_HighScore), 12);
    EXPECT_EQ(p.get_int(keys::IND_PAK_MODE_SELECT), 2);
    EXPECT_EQ(p.get_int(keys::KITE_BUY(3, 1)), 1);
    EXPECT_EQ(p.get_int(keys::REEL_BUY(5, 2)), 1);
    EXPECT_EQ(p.get_int(keys::KITE_BUY(1, 2)), 1) << "kite 1 is always owned";
    EXPECT_EQ(p.get_int(keys::REEL_BUY(1, 1)), 1);
    EXPECT_EQ(p.get_int(keys::KITE_BUY(4, 1)), 0);
    EXPECT_EQ(p.get_int(keys::Selected_Kite_MODE(1)), 3);
    EXPECT_EQ(p.get_int(keys::Selected_Reel_MODE(2)), 5);
    EXPECT_EQ(p.get_int(keys::Selected_Kite_MODE(2)), 1) << "an unset selection keeps the default";
    // Settings and markers start over.
    EXPECT_EQ(p.get_float(keys::MUSIC_VOLUME), 0.5f);
    // `has` is needed here because get_int would also give 0 for a key that was stored as 0; the
    // old value 1 must be gone altogether.
    EXPECT_FALSE(p.has(keys::SOUND));
    EXPECT_EQ(p.get_int(keys::RATE_CLICK), 0);
    EXPECT_EQ(p.get_int(keys::FirstTime_Tutorial_Open), 0);
    EXPECT_EQ(p.get_int(keys::FirstTimeButton), 0);
    EXPECT_EQ(p.get_string(keys::MAIN_Player_NAME), "");
    EXPECT_EQ(p.get_int(keys::MULTIPLAYER_NEW_Update), 101);

    // It happens once: a later launch captures nothing and clears nothing.
    p.set_int(keys::SOUND, 1);
    EXPECT_FALSE(Capture_Old_Save(p).has_value());
    EXPECT_EQ(p.get_int(keys::SOUND), 1);
}

TEST(StoreProcedures, MigrationOfASaveWithoutCoinsKeepsTheFreshDefault) {
    eng::MemoryPrefStore p;
    // A stored 0 counts the same as no value for coins and for the country, so the migration must
    // not put it over the defaults 500 and 1.
    p.set_int(keys::TOTAL_COIN, 0);
    p.set_int(keys::IND_PAK_MODE_SELECT, 0);
    launch(p);
    EXPECT_EQ(p.get_int(keys::TOTAL_COIN), 500);
    EXPECT_EQ(p.get_int(keys::IND_PAK_MODE_SELECT), 1);
}

TEST(StoreProcedures, RestoreWaitsForTheCapture) {
    eng::MemoryPrefStore p;
    Old_Save_Values v;
    v.TOTAL_COIN = 99;
    // With no capture behind it the store is not ready for a restore, so the call returns false
    // and writes nothing, not even the coins it was handed.
    EXPECT_FALSE(Restore_Old_Save(p, v));
    EXPECT_FALSE(p.has(keys::TOTAL_COIN));
}

TEST(StoreProcedures, DataResetGivesANewPlayersInventoryAndKeepsCountryAndSettings) {
    eng::MemoryPrefStore p;
    launch(p);
    // Everything from here to the reset is moved off its default, so that a key the reset forgets
    // shows up. The country and the volume are the two that must survive.
    p.set_int(keys::IND_PAK_MODE_SELECT, 2);
    p.set_float(keys::SOUND_VOLUME, 0.3f);
    p.set_int(keys::TOTAL_COIN, 4000);
    p.set_int(keys::KITE_BUY(7, 2), 1);
    p.set_int(keys::REEL_BUY(15, 1), 1);
    p.set_int(keys::Selected_Kite_MODE(2), 7);
    p.set_int(keys::LVL_COMPLETED, 9);
    p.set_int(keys::LVL_NO, 8);
    p.set_int(keys::WEEKLY_HighScore, 30);
    p.set_int(keys::DAILY_HighScore, 11);
    p.set_int(keys::Mode_1_HighScore, 14);
    p.set_int(keys::TOTAL_SPIN, 4);
    p.set_float(keys::FREECOIN_ENABLE_TIME_2, 3600);

    Data_Reset(p);

    EXPECT_EQ(p.get_int(keys::TOTAL_COIN), 500);
    EXPECT_EQ(p.get_int(keys::KITE_BUY(7, 2)), 0);
    EXPECT_EQ(p.get_int(keys::REEL_BUY(15, 1)), 0);
    EXPECT_EQ(p.get_int(keys::KITE_BUY(1, 2)), 1);
    EXPECT_EQ(p.get_int(keys::Selected_Kite_MODE(2)), 1);
    EXPECT_EQ(p.get_int(keys::LVL_COMPLETED), 1);
    EXPECT_EQ(p.get_int(keys::LVL_NO), 1);
    for (const char* k : {keys::WEEKLY_HighScore, keys::DAILY_HighScore, keys::Mode_1_HighScore})
        EXPECT_EQ(p.get_int(k), 0) << k;
    EXPECT_EQ(p.get_int(keys::TOTAL_SPIN), 1);
    for (const char* k :
         {keys::FREECOIN_ENABLE_TIME, keys::FREECOIN_ENABLE_TIME_2, keys::FREECOIN_ENABLE_TIME_3}) {
        // The timers must be stored as floats holding 0, not merely erased: the type check and the
        // fallback of -1 tell a missing key from a stored 0.
        EXPECT_EQ(p.type(k), eng::PrefType::Float) << k;
        EXPECT_EQ(p.get_float(k, -1), 0.0f) << k;
    }
    EXPECT_EQ(p.get_int(keys::IND_PAK_MODE_SELECT), 2);
    EXPECT_EQ(p.get_float(keys::SOUND_VOLUME), 0.3f);
}

TEST(Calendar, WeekdaysAndDatesOfKnownDays) {
    struct Case {
        Calendar_Day d;
        const char* name;
        const char* text;
    };
    // The dates include a leap day and both sides of 1970-01-01, where a weekday taken from a day
    // count that turns negative could go wrong. Each one goes to text and back, so writing and
    // parsing must agree.
    for (const Case& c :
         {Case{{2026, 11, 2}, "Monday", "2026-11-02"}, Case{{2000, 1, 1}, "Saturday", "2000-01-01"},
          Case{{2024, 2, 29}, "Thursday", "2024-02-29"},
          Case{{1970, 1, 1}, "Thursday", "1970-01-01"},
          Case{{1969, 12, 31}, "Wednesday", "1969-12-31"},
          Case{{2026, 11, 8}, "Sunday", "2026-11-08"}}) {
        EXPECT_STREQ(Day_Name(c.d), c.name) << c.text;
        EXPECT_EQ(Date_Text(c.d), c.text);
        EXPECT_EQ(Parse_Date(c.text), c.d);
    }
    EXPECT_EQ(plus_days({2026, 12, 30}, 3), (Calendar_Day{2027, 1, 2}));
    // The parser has to reject a month or day out of range and also trailing text: "2026-11-02x"
    // starts with a valid date and still gives no value.
    for (const char* bad : {"", "Monday", "2026-13-01", "2026-11-02x", "2026-11-00"})
        EXPECT_FALSE(Parse_Date(bad).has_value()) << bad;
}

// A roll-over from the last day the game rolled over to today.
struct RolloverCase {
    const char* name;
    std::optional<Calendar_Day> last;  // none: the game never rolled over with a date
    const char* last_name;             // "ACCEPT_DAY" as stored
    Calendar_Day today;
    bool rolls;
    // A new week is also a new day, so no case sets this without `rolls`.
    bool week_resets;
};

class DailyRollover : public testing::TestWithParam<RolloverCase> {};

TEST_P(DailyRollover, GrantsOneSpinAndClearsTheBestsOnANewDayOrWeek) {
    const RolloverCase& c = GetParam();
    eng::MemoryPrefStore p;
    p.set_string(keys::ACCEPT_DAY, c.last_name);
    if (c.last) p.set_string(keys::ACCEPT_DATE, Date_Text(*c.last));
    // Starting from 0 shows that a roll-over leaves exactly one spin, however many days were
    // missed.
    p.set_int(keys::TOTAL_SPIN, 0);  // yesterday's spin was used
    p.set_int(keys::DAILY_HighScore, 6);
    p.set_int(keys::WEEKLY_HighScore, 20);
    p.set_int(keys::TEMP_WEEKLY_HighScore, 14);

    EXPECT_EQ(Daily_Rollover(p, c.today), c.rolls);

    EXPECT_EQ(p.get_string(keys::ACCEPT_DAY), c.rolls ? Day_Name(c.today) : c.last_name);
    // A save without a date gets today's even when nothing rolls over, so that the next start can
    // compare dates and not just weekday names.
    EXPECT_EQ(p.get_string(keys::ACCEPT_DATE), Date_Text(c.rolls || !c.last ? c.today : *c.last));
    EXPECT_EQ(p.get_int(keys::TOTAL_SPIN), c.rolls ? 1 : 0);
    EXPECT_EQ(p.get_int(keys::DAILY_HighScore), c.rolls ? 0 : 6);
    EXPECT_EQ(p.get_int(keys::WEEKLY_HighScore), c.week_resets ? 0 : 20);
    // On a new day within the week the temporary best takes over the weekly 20, in a new week both
    // become 0, and without a roll-over it keeps its 14.
    EXPECT_EQ(p.get_int(keys::TEMP_WEEKLY_HighScore), c.week_resets ? 0 : c.rolls ? 20 : 14);
}

// Weeks begin on Monday. With a date stored, the distance counts: 4 to 11 November is Wednesday
// both times yet a new day and a new week, and Saturday 31 October to Tuesday 3 November crosses a
// Monday on which the game was not started. Without a date only the names can be compared, so an
// equal name means the same day and the week is reset only when today is Monday.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyRollover,
    testing::Values(
        RolloverCase{"NextWeekdaySameWeek", plus_days(kMonday, 1), "Tuesday", plus_days(kMonday, 2),
                     true, false},
        RolloverCase{"SundayToMonday", plus_days(kMonday, -1), "Sunday", kMonday, true, true},
        RolloverCase{"SameDay", plus_days(kMonday, 3), "Thursday", plus_days(kMonday, 3), false,
                     false},
        RolloverCase{"AfterThreeMissedDaysOneSpin", plus_days(kMonday, 1), "Tuesday",
                     plus_days(kMonday, 5), true, false},
        // The two cases a weekday name alone gets wrong.
        RolloverCase{"SameWeekdayAWeekLater", plus_days(kMonday, 2), "Wednesday",
                     plus_days(kMonday, 9), true, true},
        RolloverCase{"MondaySkipped", plus_days(kMonday, -2), "Saturday", plus_days(kMonday, 1),
                     true, true},
        // Saves from before the date was kept.
        RolloverCase{"OldSaveSameName", std::nullopt, "Friday", plus_days(kMonday, 4), false,
                     false},
        RolloverCase{"OldSaveIntoMonday", std::nullopt, "Sunday", kMonday, true, true},
        RolloverCase{"OldSaveNewWeekday", std::nullopt, "Monday", plus_days(kMonday, 1), true,
                     false},
        RolloverCase{"NeverRolledOver", std::nullopt, "", plus_days(kMonday, 3), true, false}),
    [](const testing::TestParamInfo<RolloverCase>& i) { return std::string(i.param.name); });

TEST(MatchHistory, ResultsFillTheFiveSlotsAndASixthReplacesTheOldest) {
    eng::MemoryPrefStore p;
    // Five results fill the slots; the sixth and seventh each have to push one out. Results are 1
    // or 2, and 0 marks an empty place.
    const int results[7] = {1, 2, 2, 1, 1, 2, 1};
    // Each room start loads the history and saves one result.
    std::vector<std::array<int, 5>> shown;
    for (int r : results) {
        auto h = Load_Match_History(p);
        // The result goes into the empty place of the history just loaded, so each save relies on
        // a load before it. With 1 2 2 1 1 stored, the load gives 2 2 1 1 0 and saving a 2 stores
        // 2 2 1 1 2.
        Save_Match_Result(p, h, r);
        shown.push_back(Load_Match_History(p));
    }
    using H = std::array<int, 5>;
    EXPECT_EQ(shown[0], (H{1, 0, 0, 0, 0}));
    EXPECT_EQ(shown[3], (H{1, 2, 2, 1, 0}));
    // Full: the next start reads slots 2..6, the oldest gone and the last place empty.
    EXPECT_EQ(shown[4], (H{2, 2, 1, 1, 0}));
    EXPECT_EQ(shown[5], (H{2, 1, 1, 2, 0}));
    EXPECT_EQ(shown[6], (H{1, 1, 2, 1, 0}));
    // What is stored is always the last five, oldest first.
    H stored;
    // Reads the slots directly, because a load of a full history already drops the oldest and
    // would show only four of the five. The slot keys count from 1, the array from 0.
    for (int k = 1; k <= 5; ++k) stored[k - 1] = p.get_int(keys::MATCH_RESULT(k));
    EXPECT_EQ(stored, (H{2, 1, 1, 2, 1}));
}
