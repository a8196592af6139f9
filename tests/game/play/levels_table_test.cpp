// The level table and the high-score rule.
#include <gtest/gtest.h>

#include "platform/core/services.h"
#include "platform/prefs/memory_pref_store.h"
#include "play/High_Score.h"
#include "play/Level_Table.h"
#include "state/PrefKeys.h"

// Checks two rules through tables of cases: what each level asks for, and how one game's cuts
// change the stored records. A LevelRow pairs a level number with the time, kites and lives
// expected of it, including numbers outside 1 to 15, which share one fallback. For the score rule,
// each case first writes its records into an in-memory preference store, then records the cuts and
// reads the keys back.
struct LevelRow {
    int lvl;
    float time;
    int kites, lives;
};

class LevelTableTest : public testing::TestWithParam<LevelRow> {};

TEST_P(LevelTableTest, EveryLevelAsksItsTimeKitesAndLives) {
    const LevelRow& r = GetParam();
    const Level_Target t = Level_Table(r.lvl);
    EXPECT_FLOAT_EQ(t.time, r.time) << "level " << r.lvl;
    EXPECT_EQ(t.kites, r.kites) << "level " << r.lvl;
    EXPECT_EQ(t.lives, r.lives) << "level " << r.lvl;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelTableTest,
    testing::Values(LevelRow{1, 300, 1, 1}, LevelRow{2, 300, 2, 1}, LevelRow{3, 300, 3, 1},
                    LevelRow{4, 50, 2, 1}, LevelRow{5, 40, 2, 1}, LevelRow{6, 70, 3, 1},
                    LevelRow{7, 60, 3, 1}, LevelRow{8, 90, 4, 2}, LevelRow{9, 80, 4, 2},
                    LevelRow{10, 110, 5, 2}, LevelRow{11, 100, 5, 2}, LevelRow{12, 130, 6, 3},
                    LevelRow{13, 120, 6, 3}, LevelRow{14, 150, 7, 3}, LevelRow{15, 140, 7, 3},
                    // Outside the table: 130 s, three kites, one life.
                    LevelRow{0, 130, 3, 1}, LevelRow{16, 130, 3, 1}, LevelRow{-2, 130, 3, 1},
                    LevelRow{1000, 130, 3, 1}));

TEST(LevelTable, LevelsComeInPairsTheEvenOneGivingMoreTime) {
    // Pairs start at 4 because levels 1 to 3 all have 300 s. Levels 4 and 5, for example, both ask
    // two kites and one life, with 50 s against 40 s. Stopping below kLevelCount keeps lvl + 1
    // within the count.
    for (int lvl = 4; lvl < kLevelCount; lvl += 2) {
        const Level_Target even = Level_Table(lvl), odd = Level_Table(lvl + 1);
        EXPECT_EQ(even.kites, odd.kites) << lvl;
        EXPECT_EQ(even.lives, odd.lives) << lvl;
        EXPECT_GT(even.time, odd.time) << lvl;
    }
}

// Rows are filled by position: the cuts, four stored values, then three expected ones. temp_weekly
// is the week's sum without today, so the expected week is temp_weekly plus the day's best.
struct ScoreCase {
    const char* name;
    int cuts, best, daily, temp_weekly, weekly;
    int best_after, daily_after, weekly_after;
};

class HighScoreTest : public testing::TestWithParam<ScoreCase> {
  protected:
    // Declared before the scope that takes its address, so it is also destroyed after it.
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
};

TEST_P(HighScoreTest, RecordsTheBestOfTheGameTheDayAndTheWeeksSum) {
    const ScoreCase& c = GetParam();
    store.set_int(keys::Mode_1_HighScore, c.best);
    store.set_int(keys::DAILY_HighScore, c.daily);
    store.set_int(keys::TEMP_WEEKLY_HighScore, c.temp_weekly);
    store.set_int(keys::WEEKLY_HighScore, c.weekly);
    Record_High_Scores(c.cuts);
    EXPECT_EQ(store.get_int(keys::Mode_1_HighScore), c.best_after);
    EXPECT_EQ(store.get_int(keys::DAILY_HighScore), c.daily_after);
    EXPECT_EQ(store.get_int(keys::WEEKLY_HighScore), c.weekly_after);
}

// The first row reaches the day's best with 7, so the week becomes 20 + 7 = 27. Zero cuts on a day
// still at 0 is also a tie, which rewrites the week from 99 down to 11 + 0.
INSTANTIATE_TEST_SUITE_P(
    Scores, HighScoreTest,
    testing::Values(ScoreCase{"TieIsANewBestAndTheWeekAddsTheDay", 7, 7, 5, 20, 25, 7, 7, 27},
                    ScoreCase{"BelowEveryBestChangesNothing", 2, 9, 4, 20, 24, 9, 4, 24},
                    ScoreCase{"ADayBestBelowTheAllTimeBest", 6, 9, 4, 20, 24, 9, 6, 26},
                    ScoreCase{"ZeroOnAFreshDayCounts", 0, 3, 0, 11, 99, 3, 0, 11},
                    ScoreCase{"FirstGameEver", 4, 0, 0, 0, 0, 4, 4, 4}),
    [](const testing::TestParamInfo<ScoreCase>& i) { return std::string(i.param.name); });
