// The online match's small rules: the clock's text, a score line's text, the result code, the
// order of the score board and the time a reckoning gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/CountdownTimer.h"
#include "online/Player_Spawner.h"
#include "online/ScoreManager.h"
#include "online/TimeManager.h"

namespace {

TEST(MatchClock, ShowsWholeSecondsRoundedUpAfterASpaceAndNothingAtTheEnd) {
    struct Case {
        float remaining;
        const char* text;
    };
    const Case cases[] = {
        {120.0f, " 02:00"},  // a two-minute room at its start
        {119.2f, " 02:00"},  // rounded up: the first second has not gone
        {119.0f, " 01:59"}, {61.0f, " 01:01"},
        {60.5f, " 01:01"},  {1.0f, " 00:01"},     // one second before the end
        {0.01f, " 00:01"},  {0.0f, ""},           // the end: empty
        {-3.0f, ""},        {3600.0f, " 00:00"},  // minutes modulo 60, as the format has two places
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountdownTimer::Clock_Text(c.remaining), c.text) << c.remaining;
}

TEST(MatchClock, FormatsMinutesAndSecondsWithTwoPlaces) {
    EXPECT_EQ(CountdownTimer::GetTimeFormat(1, 5), "01:05");
    EXPECT_EQ(CountdownTimer::GetTimeFormat(12, 59), "12:59");
    EXPECT_EQ(CountdownTimer::GetTimeFormat(0, 0), "00:00");
}

TEST(MatchClock, TheStartTimeManagerReckonsFromTheMastersReference) {
    EXPECT_FLOAT_EQ(TimeManager::Time_Left(2, 100.0f, 100.0), 2.0f);
    EXPECT_FLOAT_EQ(TimeManager::Time_Left(2, 100.0f, 101.5), 0.5f);
    EXPECT_LT(TimeManager::Time_Left(2, 100.0f, 103.0), 0.0f);
}

TEST(ScoreLine, CutsANameOfMoreThanFourteenCharactersWithAFullStop) {
    struct Case {
        const char* name;
        int score;
        const char* text;
    };
    const Case cases[] = {
        {"Ravi", 0, "Ravi : 0"},
        {"Abcdefghijklmn", 3, "Abcdefghijklmn : 3"},    // 14: kept whole
        {"Abcdefghijklmno", 3, "Abcdefghijklmn. : 3"},  // 15: cut
        {"Abcdefghijklmnopqrstu", 12, "Abcdefghijklmn. : 12"},
        {"\u0930\u0935\u093f", 1, "\u0930\u0935\u093f : 1"},  // characters, not bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreManager::Line_Text(c.name, c.score), c.text) << c.name;
}

TEST(MatchResult, AWinOrATieIsOneALossIsTwo) {
    EXPECT_EQ(Player_Spawner::Result_Code(3, 1), 1);
    EXPECT_EQ(Player_Spawner::Result_Code(2, 2), 1);
    EXPECT_EQ(Player_Spawner::Result_Code(0, 1), 2);
}

TEST(ScoreBoard, EntriesGoInAscendingScoreKeepingTheRoomsOrderOnEqualScores) {
    EXPECT_EQ(Player_Spawner::Ascending_Order({3, 1}), (std::vector<int>{1, 0}));
    EXPECT_EQ(Player_Spawner::Ascending_Order({0, 0}), (std::vector<int>{0, 1}));
    EXPECT_EQ(Player_Spawner::Ascending_Order({2, 5, 1}), (std::vector<int>{2, 0, 1}));
}

}  // namespace
